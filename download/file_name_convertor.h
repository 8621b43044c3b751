#pragma once
// Resource names as the client spells them and as the packed store keeps
// them: ".xml" is stored as ".xm6", images as ".dds", actions (".ase") as
// ".at6" or ".ac6" and so on. The store is given FileNameConvertor so that
// it converts every name it is given; download code that only needs the
// action names keeps a CGameGraphicFileNameConvertor of its own.
#include <cstddef>
#include <set>
#include <string>
#include <string_view>

#include "vfs/vfs.h"

namespace KOV_CLIENT {

class I_FileNameConvertor {
 public:
  virtual std::string ConvertToPacked(const char* name) = 0;
  virtual std::string ConvertFromPacked(const char* name) = 0;
  virtual ~I_FileNameConvertor() = default;
};

// The list of the actions stored as ".at6"; the others are ".ac6".
constexpr const char* kAt6ListFile = "../resources/config/client/at6_resources_list.xml";

// A name converts at the last occurrence, anywhere in it, of the first
// extension of its direction's table that it holds (bytes compared as they
// are, so "A.XML" stays): the text before it, then the new extension;
// everything from the occurrence on is dropped. A name without one stays as
// it is; so do ".dds", ".at6" and ".ac6", which have no way back. ".ase"
// converts in both directions, to ".at6" when the normalised text before
// it is in the at6 set, else ".ac6". A null name gives "".
class CGameGraphicFileNameConvertor : public I_FileNameConvertor {
 public:
  std::string ConvertToPacked(const char* name) override;
  std::string ConvertFromPacked(const char* name) override;
  ~CGameGraphicFileNameConvertor() override = default;

  // Adds the base names (before ".at6", normalised) of kAt6ListFile's
  // entries to the at6 set: every child element and every attribute of its
  // root counts, whatever its name. Logs a missing or unreadable file and
  // each entry without ".at6" (which is passed over). Run it before ".ase"
  // names are converted; it is read once per convertor.
  void LoadAt6List();

  // The conversion written into out with its terminating 0: 0, or -1 with
  // out untouched for a null pointer or a result of size bytes or more.
  // Allocates nothing for names under 256 bytes; out may be name itself.
  int ConvertInto(const char* name, char* out, int size, bool to_packed) const;

  const std::set<std::string, std::less<>>& at6_set() const { return m_at6Set; }

 private:
  // Where name converts: the length kept and the extension that follows.
  struct Cut {
    std::size_t kept;
    std::string_view extension;
  };
  Cut FindCut(std::string_view name, bool to_packed) const;
  std::string Convert(const char* name, bool to_packed) const;

  std::set<std::string, std::less<>> m_at6Set;
};

// The store's convertor: the client's names to the packed ones and back
// (VFS::IFileNameConvertor's contract), through the convertor it owns.
// Init before installing it with VFS::SetFileNameConvertor; install null
// before deleting it.
class FileNameConvertor final : public VFS::IFileNameConvertor {
 public:
  FileNameConvertor() = default;
  FileNameConvertor(const FileNameConvertor&) = delete;
  FileNameConvertor& operator=(const FileNameConvertor&) = delete;
  ~FileNameConvertor() = default;

  int ToPackedName(const char* name, char* out, int size) override;
  int ToOriginalName(const char* name, char* out, int size) override;

  // Reads the at6 list (CGameGraphicFileNameConvertor::LoadAt6List).
  void Init();

  CGameGraphicFileNameConvertor& convertor() { return m_convertor; }

 private:
  CGameGraphicFileNameConvertor m_convertor;
};

}  // namespace KOV_CLIENT
