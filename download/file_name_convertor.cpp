/*
 * Converts resource names between two spellings by swapping one extension, with one search serving
 * both directions. FindCut walks the direction's table and yields how much of the name to keep and
 * what to append; Convert builds a string from that, and ConvertInto writes the same result into
 * the caller's buffer. Only ".ase" depends on state: the set that LoadAt6List fills from an XML
 * list, so the list has to be loaded before such names are converted. Entries and lookups both go
 * through normalise_path, which is what lets them match.
 */
#include "download/file_name_convertor.h"

#include <cstring>
#include <memory>
#include <span>

#include "core/log/log.h"
#include "core/text/path_text.h"
#include "core/variant/variant.h"
#include "core/variant/variant_getters.h"
#include "xml/config/xml_value_tree.h"

namespace KOV_CLIENT {
namespace {

constexpr std::string_view kAse = ".ase";
constexpr std::string_view kAt6 = ".at6";
constexpr std::string_view kAc6 = ".ac6";

struct Row {
  std::string_view from;
  std::string_view to;  // empty: the ".ase" row, resolved through the at6 set
};

// Searched in this order; the first row the name holds wins.
constexpr Row kToPacked[] = {
    {".bpt", ".bp6"}, {".chr", ".ch6"}, {".dml", ".dm6"}, {".rml", ".rm6"}, {kAse, {}},
    {".spe", ".sp6"}, {".mat", ".ma6"}, {".eff", ".ef6"}, {".tpl", ".tp6"}, {".xml", ".xm6"},
    {".tga", ".dds"}, {".png", ".dds"}, {".jpg", ".dds"},
};
// The image rows have no counterpart here: three extensions pack to ".dds", so the original one
// cannot be told from it.
constexpr Row kFromPacked[] = {
    {".tp6", ".tpl"}, {".ef6", ".eff"}, {".ma6", ".mat"}, {".bp6", ".bpt"}, {".ch6", ".chr"},
    {".dm6", ".dml"}, {".rm6", ".rml"}, {kAse, {}},       {".sp6", ".spe"}, {".xm6", ".xml"},
};

// Names this long or longer are normalised on the heap.
constexpr std::size_t kStackName = 256;

// Every extension of the table is a dot and three bytes: a compare of that
// fixed size is a few instructions, where a general search calls memcmp at
// every position.
constexpr std::size_t kExtension = 4;

std::size_t LastOccurrence(std::string_view name, std::string_view extension) {
  // Starts one past the last position where four bytes fit, because at-- steps down before the
  // body runs: for "a.xml" it starts at 2 and tries 1, then 0. A name under four bytes starts at 0
  // and is not searched.
  for (std::size_t at = name.size() < kExtension ? 0 : name.size() - kExtension + 1; at-- > 0;)
    if (name[at] == '.' && std::memcmp(name.data() + at, extension.data(), kExtension) == 0) return at;
  return std::string_view::npos;
}

}  // namespace

CGameGraphicFileNameConvertor::Cut CGameGraphicFileNameConvertor::FindCut(std::string_view name, bool to_packed) const {
  const std::span<const Row> table = to_packed ? std::span<const Row>(kToPacked) : std::span<const Row>(kFromPacked);
  // Table order beats position in the name: packing "a.chr.xml" stops at the ".chr" row and gives
  // "a.ch6", dropping ".xml".
  for (const Row& row : table) {
    const std::size_t at = LastOccurrence(name, row.from);
    if (at == std::string_view::npos) continue;
    if (!row.to.empty()) return {at, row.to};
    // The set holds normalised names; the name keeps its own spelling.
    const std::string_view base = name.substr(0, at);
    bool at6 = false;
    if (base.size() < kStackName) {
      char normalised[kStackName];
      std::memcpy(normalised, base.data(), base.size());
      normalise_path(normalised, base.size());
      at6 = m_at6Set.find(std::string_view(normalised, base.size())) != m_at6Set.end();
    } else {
      std::string normalised(base);
      normalise_path(normalised);
      at6 = m_at6Set.find(normalised) != m_at6Set.end();
    }
    return {at, at6 ? kAt6 : kAc6};
  }
  // Keeping the whole length with an empty extension lets the callers copy an unmatched name
  // through the same steps.
  return {name.size(), {}};
}

std::string CGameGraphicFileNameConvertor::Convert(const char* name, bool to_packed) const {
  if (name == nullptr) return {};
  const std::string_view text(name);
  const Cut cut = FindCut(text, to_packed);
  std::string out(text.substr(0, cut.kept));
  out += cut.extension;
  return out;
}

std::string CGameGraphicFileNameConvertor::ConvertToPacked(const char* name) { return Convert(name, true); }

std::string CGameGraphicFileNameConvertor::ConvertFromPacked(const char* name) { return Convert(name, false); }

int CGameGraphicFileNameConvertor::ConvertInto(const char* name, char* out, int size, bool to_packed) const {
  if (name == nullptr || out == nullptr) return -1;
  const std::string_view text(name);
  const Cut cut = FindCut(text, to_packed);
  const std::size_t length = cut.kept + cut.extension.size();
  // length leaves out the terminator, so "a.xml" needs a size of 6. Testing size <= 0 first
  // matters, as a negative size would turn into a huge one in the cast.
  if (size <= 0 || length >= static_cast<std::size_t>(size)) return -1;
  // memmove because out may be name itself. The extension views a constant table and not name, so
  // it is still intact after this step.
  std::memmove(out, name, cut.kept);
  if (!cut.extension.empty()) std::memcpy(out + cut.kept, cut.extension.data(), cut.extension.size());
  out[length] = '\0';
  return 0;
}

void CGameGraphicFileNameConvertor::LoadAt6List() {
  variant* read = nullptr;
  if (convert_format_from_xml(read, kAt6ListFile, nullptr) != 0) {
    g_Log<LogCat::SystemLog, LogLevel::error>("找不到at6资源列表");
    return;
  }
  // Takes ownership of the tree, so it is freed on leaving the function.
  const std::unique_ptr<variant> tree(read);
  for (unsigned i = 0; i < tree->Count(); ++i) {
    std::string entry;
    converter_helper<std::string>::FromVariant(tree->ChildAt(static_cast<int>(i)), &entry);
    const std::size_t at = entry.rfind(kAt6);
    if (at == std::string::npos) {
      g_Log<LogCat::SystemLog, LogLevel::error>("at6动作名字不包含.at6，动作为：", entry);
      continue;
    }
    // Cut first, then normalise, in the same order as FindCut, so that both sides normalise the
    // same text.
    entry.resize(at);
    normalise_path(entry);
    m_at6Set.insert(std::move(entry));
  }
}

int FileNameConvertor::ToPackedName(const char* name, char* out, int size) {
  return m_convertor.ConvertInto(name, out, size, true);
}

int FileNameConvertor::ToOriginalName(const char* name, char* out, int size) {
  return m_convertor.ConvertInto(name, out, size, false);
}

void FileNameConvertor::Init() { m_convertor.LoadAt6List(); }

}  // namespace KOV_CLIENT
