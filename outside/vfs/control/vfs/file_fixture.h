#pragma once
// Control header of the VFS stand-in for tests that load files: a packed
// store, a download server and a local folder of their own. The store's root
// is <temp>/resources, the server's <temp>/remote, the working directory
// <temp>/bin, as in the runnable tree; downloads start from their defaults.
// A plain relative name reaches a file of each, an absolute one only the
// disk, and "../resources/..." the store's file both through the store and
// on the disk.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "vfs/stand_in.h"

class FileFixture : public testing::Test {
 public:
  static std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

 protected:
  void SetUp() override {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    base_ = std::filesystem::temp_directory_path() / ("kov_xml_" + std::to_string(::getpid()) + "_" + test->name());
    std::filesystem::remove_all(base_);
    std::filesystem::create_directories(base_ / "resources");
    std::filesystem::create_directories(base_ / "bin");
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(base_ / "bin");
    VFS::SetStoreRoot((base_ / "resources").string());
    VFS::SetRemoteRoot((base_ / "remote").string());
    VFS::ResetDownloads();
  }
  void TearDown() override {
    VFS::ResetDownloads();
    VFS::SetRemoteRoot("");
    VFS::SetStoreRoot("");
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(base_);
  }

  // Written to or removed from the store behind the stand-in, which is told so.
  void InStore(const std::string& name, const std::string& bytes) const {
    Write(base_ / "resources" / name, bytes);
    VFS::RescanStore();
  }
  void OffStore(const std::string& name) const {
    std::filesystem::remove(base_ / "resources" / name);
    VFS::RescanStore();
  }
  void OnDisk(const std::string& name, const std::string& bytes) const { Write(base_ / "bin" / name, bytes); }
  void OnServer(const std::string& name, const std::string& bytes) const { Write(base_ / "remote" / name, bytes); }
  // The store's file, "(absent)" when it has none.
  std::string StoreFile(const std::string& name) const {
    return std::filesystem::exists(base_ / "resources" / name) ? Read(base_ / "resources" / name) : "(absent)";
  }
  std::string DiskPath(const std::string& name) const { return (base_ / "bin" / name).string(); }

 private:
  static void Write(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }

  std::filesystem::path base_;
  std::filesystem::path previous_;
};
