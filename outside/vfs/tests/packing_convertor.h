#pragma once
// A name convertor for the store's tests: a trailing ".xml" becomes ".xm6"
// and back, "fail.xml" fails, and "leave.xml" packs to a name above the
// store. Installed while it lives.
#include <cstring>
#include <string>

#include "vfs/vfs.h"

class PackingConvertor final : public VFS::IFileNameConvertor {
 public:
  PackingConvertor() { VFS::SetFileNameConvertor(this); }
  ~PackingConvertor() { VFS::SetFileNameConvertor(nullptr); }
  PackingConvertor(const PackingConvertor&) = delete;
  PackingConvertor& operator=(const PackingConvertor&) = delete;

  int ToPackedName(const char* name, char* out, int size) override { return Convert(name, out, size, ".xml", ".xm6"); }
  int ToOriginalName(const char* name, char* out, int size) override {
    return Convert(name, out, size, ".xm6", ".xml");
  }

 private:
  static int Convert(const char* name, char* out, int size, const char* from, const char* to) {
    if (name == nullptr || out == nullptr || std::strcmp(name, "fail.xml") == 0) return -1;
    std::string text = std::strcmp(name, "leave.xml") == 0 ? "../leave.xml" : name;
    if (text.size() >= 4 && text.compare(text.size() - 4, 4, from) == 0) text.replace(text.size() - 4, 4, to);
    if (static_cast<int>(text.size()) >= size) return -1;
    std::memcpy(out, text.c_str(), text.size() + 1);
    return 0;
  }
};
