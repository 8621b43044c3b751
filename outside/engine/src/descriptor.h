#pragma once
// The engine's resource files: small text descriptors of its own. The first
// line names the kind and the version ("model 1"); every further line is one
// statement, its words separated by blanks, a word with blanks in double
// quotes; blank lines and lines starting with '#' are skipped.
//
//   model      box <min x y z> <max x y z>;
//              mesh <material file> <shader> [<min x y z> <max x y z>];
//              skeleton <file> (a skeleton model);
//              part <name> <sub-part name>... (also pieces)
//   skeleton   box ...; bone <name> <parent or -> <tx ty tz> <qx qy qz qw>;
//              action <name> <file>
//   action     length <seconds>; frames <count>
//   effect     box ...; length <seconds>; sub <name>; silhouette <sub name>
//   material   technique <name>; texture <file>
//   texture    size <width> <height>
//   piece      box ...; mesh ...            (body parts, adornments, cosmetics)
//   catalogue  skeleton <human|pet> <female|male> <file>;
//              action <name> <human|pet> <female|male> <file>
//
// A file is refused whole, with the line and the reason, when it breaks a
// limit below, has a statement its kind does not know or the wrong number of
// words, a number that does not parse (or is not finite), a bone whose
// parent is not defined before it, or a name defined twice.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/kov_types.h"

namespace headless_engine {

inline constexpr std::size_t kMaxDescriptorBytes = 1u << 20;
inline constexpr std::size_t kMaxLineBytes = 4096;
inline constexpr std::size_t kMaxBones = 256;
inline constexpr std::size_t kMaxMeshes = 64;
inline constexpr std::size_t kMaxActions = 256;
inline constexpr std::size_t kMaxSubObjects = 64;
inline constexpr std::size_t kMaxTextures = 16;
inline constexpr std::size_t kMaxCatalogueEntries = 1024;

enum class DescriptorKind { kModel, kSkeleton, kAction, kEffect, kMaterial, kTexture, kPiece, kCatalogue };

struct MeshDesc {
  std::string material;
  std::string shader;
  bool has_box = false;  // else the model's box stands for it
  float box[6] = {0, 0, 0, 0, 0, 0};
};

struct BoneDesc {
  std::string name;
  int parent = -1;  // an earlier bone's index, -1 for a root
  KOVVec3 translation;
  KOVVec4 rotation{0, 0, 0, 1};
};

// A named part and its sub-parts' names.
struct PartDesc {
  std::string name;
  std::vector<std::string> sub_parts;
};

struct NamedFile {
  std::string name;
  std::string file;
};

// A catalogue line: the base skeleton (action empty) or an action of a sex
// of humans or pets.
struct CatalogueEntry {
  std::string action;
  bool pet = false;
  bool male = false;
  std::string file;
};

struct Descriptor {
  DescriptorKind kind = DescriptorKind::kModel;
  bool has_box = false;
  float box[6] = {0, 0, 0, 0, 0, 0};  // minimum, then maximum
  std::vector<MeshDesc> meshes;
  std::string skeleton;
  std::vector<BoneDesc> bones;
  std::vector<NamedFile> actions;
  float length = 0;  // seconds
  int frames = 0;
  std::vector<std::string> sub_objects;
  std::vector<PartDesc> parts;
  std::vector<std::string> silhouettes;  // sub-objects with a silhouette
  std::string technique;
  std::vector<std::string> textures;
  int width = 0, height = 0;
  std::vector<CatalogueEntry> entries;
};

// The kind's word in a first line ("model" ...).
const char* KindName(DescriptorKind kind);

// Parses text into *out. False with *error ("line 3: unknown statement
// \"mesh\"") when the file is refused; *out is then left as it was.
bool ParseDescriptor(std::string_view text, Descriptor* out, std::string* error);

}  // namespace headless_engine
