// Random names and buffer sizes through the store's name convertor, both
// ways, after a random at6 list file. The input is the list's bytes, a 0
// byte, then records of one control byte (bit 0: the direction; the rest, a
// signed offset from the name's length to the buffer's size) and a name up
// to the next newline. Names and buffers are heap blocks of exactly their
// size, so that a read or write past either is a sanitizer report; a -1
// leaves the buffer as it was, and a 0 leaves there the converted name and
// its terminator.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "core/registry/rumo_registry_access.h"
#include "core/text/path_text.h"
#include "download/file_name_convertor.h"
#include "vfs/stand_in.h"

namespace {

namespace fs = std::filesystem;

void Check(bool ok) {
  if (!ok) std::abort();
}

constexpr unsigned char kCanary = 0xA5;

struct Setup {
  Setup() : root(fs::temp_directory_path() / ("fuzz_packed_names_" + std::to_string(::getpid()))) {
    // Every list read logs a line; the fuzzer would spend its time writing them.
    g_GetRumoRegistry()->ObtainLogger()->SetLevel(10, 300);
    fs::create_directories(root / "config" / "client");
    VFS::SetStoreRoot(root.string());
  }
  ~Setup() {
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
  fs::path list() const { return root / "config" / "client" / "at6_resources_list.xml"; }
  fs::path root;
};

void Convert(KOV_CLIENT::FileNameConvertor& convertor, bool to_packed, std::string_view name_bytes, int offset) {
  const std::size_t name_length = name_bytes.size();
  const std::unique_ptr<char[]> name(new char[name_length + 1]);
  std::memcpy(name.get(), name_bytes.data(), name_length);
  name[name_length] = '\0';
  const int size = static_cast<int>(name_length) + offset;
  const std::size_t room = size > 0 ? static_cast<std::size_t>(size) : 0;
  // A buffer of no bytes is a pointer that must not be written through.
  const std::unique_ptr<unsigned char[]> out(new unsigned char[room > 0 ? room : 1]);
  std::memset(out.get(), kCanary, room > 0 ? room : 1);
  char* buffer = reinterpret_cast<char*>(out.get());
  const int result =
      to_packed ? convertor.ToPackedName(name.get(), buffer, size) : convertor.ToOriginalName(name.get(), buffer, size);
  const std::string expected = to_packed ? convertor.convertor().ConvertToPacked(name.get())
                                         : convertor.convertor().ConvertFromPacked(name.get());
  Check(result == 0 || result == -1);
  Check((result == 0) == (expected.size() < room));
  if (result == 0) {
    Check(std::memcmp(buffer, expected.c_str(), expected.size() + 1) == 0);
  } else {
    for (std::size_t i = 0; i < (room > 0 ? room : 1); ++i) Check(out[i] == kCanary);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Setup setup;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t end_of_list = input.find('\0');
  const std::string_view list = input.substr(0, end_of_list);
  std::ofstream(setup.list(), std::ios::binary | std::ios::trunc)
      .write(list.data(), static_cast<std::streamsize>(list.size()));
  KOV_CLIENT::FileNameConvertor convertor;
  convertor.Init();
  // The set holds names in their normal form.
  for (const std::string& entry : convertor.convertor().at6_set()) {
    std::string again = entry;
    normalise_path(again);
    Check(again == entry);
  }

  std::size_t at = end_of_list == std::string_view::npos ? input.size() : end_of_list + 1;
  while (at < input.size()) {
    const auto control = static_cast<unsigned char>(input[at++]);
    const std::size_t end = std::min(input.find('\n', at), input.size());
    const std::string_view name = input.substr(at, end - at);
    at = end + 1;
    Convert(convertor, (control & 1) != 0, name, static_cast<int>(static_cast<std::int8_t>(control)) >> 1);
  }
  // The null pointers.
  char spare[4] = "abc";
  Check(convertor.ToPackedName(nullptr, spare, sizeof spare) == -1);
  Check(convertor.ToOriginalName("a.xml", nullptr, 16) == -1);
  Check(std::strcmp(spare, "abc") == 0);
  return 0;
}
