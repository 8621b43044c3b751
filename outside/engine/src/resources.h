#pragma once
// Where the engine's files come from: the packed store (the VFS stand-in).
// "../resources/..." is read as the store takes it, the engine's own data
// "../data/..." from the store's data/ folder, anything else ("./config/...")
// as the store takes it; a name the store refuses is not read.
#include <string>

#include "descriptor.h"

namespace headless_engine {

// The avatar catalogue of the engine's data: base skeletons and actions of
// humans and pets by sex.
inline constexpr const char* kAvatarCatalogue = "../data/universal/avatar/avatar.cat";

// The store name that name stands for; "" when the store refuses it.
std::string StoreNameOf(const char* name);

// Reads and parses a descriptor of the expected kind. False with *error
// ("not found", "refused by the store", "over 1048576 bytes", "a material,
// not a model", or the parser's reason).
bool LoadDescriptor(const std::string& name, DescriptorKind kind, Descriptor* out, std::string* error);

// Whether the store has a file of that name.
bool ResourceExists(const std::string& name);

}  // namespace headless_engine
