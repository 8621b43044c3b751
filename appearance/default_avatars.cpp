/*
 * Turns the actor XML into two in-memory lists of outfits and answers item lookups from them.
 * Instance is the way in: it triggers Load while a list is empty, Load parses the file and has
 * ReadSex flatten each sex element into position-to-id maps, and Pick then draws from those maps.
 * A file that cannot be read leaves both lists as they were, so lookups give 0 for a sex without
 * outfits.
 */
#include "appearance/default_avatars.h"

#include <memory>

#include "core/log/log.h"
#include "core/variant/variant_getters.h"
#include "os/random.h"
#include "os/tick.h"
#include "xml/config/xml_value_tree.h"

namespace KOV_CLIENT {
namespace {

constexpr const char* kFile = "../resources/config/client/default_avatar/actor.xml";

// The outfits of one sex element, in file order; an outfit child that gives
// no entry still adds an empty outfit.
std::vector<DefaultAvatars::Outfit> ReadSex(const variant* sex) {
  std::vector<DefaultAvatars::Outfit> outfits;
  if (sex == nullptr) return outfits;
  for (unsigned i = 0; i < sex->Count(); ++i) {
    const variant* avatar = sex->ChildAt(static_cast<int>(i));
    DefaultAvatars::Outfit outfit;
    for (unsigned j = 0; avatar != nullptr && j < avatar->Count(); ++j) {
      const variant* entry = avatar->ChildAt(static_cast<int>(j));
      if (entry == nullptr) continue;
      const variant* pos = entry->ChildByName("pos");
      const variant* id = entry->ChildByName("id");
      if (pos == nullptr && id == nullptr) continue;
      int position = 0;
      long long item = 0;
      // A value that fails to parse counts as 0, whatever the parser left in the variable.
      if (ParseVariantText<int>(pos, &position) != 0) position = 0;
      if (ParseVariantText<long long>(id, &item) != 0) item = 0;
      // A repeated position keeps the last id: entries 2=10 and then 2=11 leave 11.
      outfit[position] = item;
    }
    outfits.push_back(std::move(outfit));
  }
  return outfits;
}

}  // namespace

DefaultAvatars& DefaultAvatars::Instance() {
  static DefaultAvatars store;
  if (store.male_.empty() || store.female_.empty()) store.Load();
  return store;
}

void DefaultAvatars::Load() {
  variant* read = nullptr;
  if (convert_format_from_xml(read, kFile, nullptr) != 0) return;
  // Owns the parsed tree until return; ReadSex copies plain numbers, so the lists never point into
  // it.
  const std::unique_ptr<variant> tree(read);
  // Only an empty list takes what the file holds: the other keeps its outfits.
  if (male_.empty()) male_ = ReadSex(tree->ChildByName("male"));
  if (female_.empty()) female_ = ReadSex(tree->ChildByName("female"));
  for (const std::vector<Outfit>* list : {&male_, &female_}) {
    for (const Outfit& outfit : *list) {
      for (const auto& [position, id] : outfit) {
        g_Log<LogCat::SystemLog, LogLevel::info>("$HI_CYAN$[DefaultAvatars::Load] pos=", position, " id=", id);
      }
    }
  }
}

long long DefaultAvatars::Pick(std::int32_t position, bool male) const {
  os::SeedRand15(static_cast<unsigned>(os::Time64()));
  const std::vector<Outfit>& list = male ? male_ : female_;
  const unsigned draw = static_cast<unsigned>(os::Rand15());
  // Has to come before the modulo, which would divide by zero on an empty list.
  if (list.empty()) return 0;
  // With three outfits a draw of 7 takes index 1.
  const Outfit& outfit = list[draw % list.size()];
  const auto found = outfit.find(position);
  return found == outfit.end() ? 0 : found->second;
}

void DefaultAvatars::Clear() {
  male_.clear();
  female_.clear();
}

}  // namespace KOV_CLIENT
