#pragma once
// A packed store and a local folder of their own for tests that load files:
// the store's root is <temp>/store, the working directory <temp>/disk, so a
// relative name reaches both and an absolute one only the disk.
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
    base_ = std::filesystem::temp_directory_path() /
            ("kov_xml_" + std::to_string(::getpid()) + "_" + test->name());
    std::filesystem::remove_all(base_);
    std::filesystem::create_directories(base_ / "store");
    std::filesystem::create_directories(base_ / "disk");
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(base_ / "disk");
    VFS::SetStoreRoot((base_ / "store").string());
  }
  void TearDown() override {
    VFS::SetStoreRoot("");
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(base_);
  }

  void InStore(const std::string& name, const std::string& bytes) const { Write(base_ / "store" / name, bytes); }
  void OnDisk(const std::string& name, const std::string& bytes) const { Write(base_ / "disk" / name, bytes); }
  std::string DiskPath(const std::string& name) const { return (base_ / "disk" / name).string(); }

 private:
  static void Write(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }

  std::filesystem::path base_;
  std::filesystem::path previous_;
};
