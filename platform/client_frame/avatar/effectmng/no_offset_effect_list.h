#pragma once
// NoOffsetEffectList: the name fragments of the effects a raised dancer
// does not lift. One list for the process, read from kNoOffsetEffectFile on
// first use and kept; a file that does not open leaves it empty, so nothing
// is exempt. Frame thread only.
#include <cstddef>
#include <string>
#include <vector>

namespace KOV_CLIENT {

inline constexpr const char* kNoOffsetEffectFile = "../resources/config/client/3droom/no_offeset_spe.xml";
// Past these a file's further fragments are dropped, with one warning line.
inline constexpr std::size_t kMaxNoOffsetFragments = 4096;
inline constexpr std::size_t kMaxNoOffsetFragmentBytes = 260;

class NoOffsetEffectList {
 public:
  // The process's list, loaded from kNoOffsetEffectFile on the first call.
  static NoOffsetEffectList& Instance();

  // Empties the list and takes the non-empty "name" attribute of every
  // child element of file's document element, in order, duplicates kept;
  // a file that does not open leaves it empty.
  void load(const char* file);
  // name holds a fragment of the list; never for an empty list.
  bool matches(const std::string& name) const;
  const std::vector<std::string>& fragments() const { return m_fragments; }

 private:
  std::vector<std::string> m_fragments;
};

}  // namespace KOV_CLIENT
