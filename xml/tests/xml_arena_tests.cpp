#include "xml/xml_arena.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

namespace {

// The blocks an arena gives back are taken again by the thread's next
// arenas, which find them with their bytes as they were left; no other
// thread takes them.
TEST(XmlArena, BlocksGivenBackServeTheThreadsNextArenas) {
  const std::size_t big = 3u << 20;  // a block of its own size
  char* first = nullptr;
  {
    XmlArena arena;
    first = arena.Bytes(big);
    std::memset(first, 0x5A, big);
  }
  {
    XmlArena arena;
    char* again = arena.Bytes(big);
    EXPECT_EQ(again, first);
    EXPECT_EQ(again[big - 1], 0x5A);
    // Another thread's arena maps a block of its own.
    char* elsewhere = nullptr;
    std::thread([&] {
      XmlArena other;
      elsewhere = other.Bytes(big);
      elsewhere[0] = 1;
    }).join();
    EXPECT_NE(elsewhere, again);
  }
  {  // A small request leaves the large block for the large one.
    XmlArena arena;
    char* small = static_cast<char*>(arena.Allocate(64));
    char* large = arena.Bytes(big);
    EXPECT_FALSE(small >= first && small < first + big);
    EXPECT_EQ(large, first);
  }
}

// A document larger than 32 MiB keeps its blocks for the next one of its
// size, which finds them as they were left.
TEST(XmlArena, WhatTheLargestDocumentNeededIsKept) {
  const std::size_t huge = 40u << 20;
  char* first = nullptr;
  {
    XmlArena arena;
    first = arena.Bytes(huge);
    first[huge - 1] = 1;
  }
  std::thread([&] {
    XmlArena arena;
    char* again = arena.Bytes(huge);
    again[huge - 1] = 2;
    XmlArena next;
    next.Bytes(huge)[0] = 3;
    EXPECT_NE(again, first);  // another thread's blocks are its own
  }).join();
  XmlArena arena;
  char* again = arena.Bytes(huge);
  EXPECT_EQ(again, first);
  EXPECT_EQ(again[huge - 1], 1);
}

// Past the ceiling, the blocks kept longest go back to the system first; a
// block larger than it is never kept. (A thread of its own, whose largest
// document is its own.)
TEST(XmlArena, NoMoreThanTheCeilingIsKept) {
  XmlArena::SetKeptCeiling(32u << 20);
  std::thread([] {
    const std::size_t half = 20u << 20, huge = 40u << 20;
    {
      XmlArena arena;
      arena.Bytes(huge)[huge - 1] = 1;
    }
    {
      XmlArena arena;
      char* again = arena.Bytes(huge);
      EXPECT_EQ(again[huge - 1], 0);  // mapped afresh: its old bytes are gone
    }
    // Two blocks given back one after the other would pass 32 MiB together:
    // the one given back first goes.
    char* first_back = nullptr;
    char* second_back = nullptr;
    {
      XmlArena a, b;
      first_back = a.Bytes(half);
      second_back = b.Bytes(half);
      a.Release();
      b.Release();
    }
    XmlArena arena;
    EXPECT_EQ(arena.Bytes(half), second_back);
    EXPECT_NE(second_back, first_back);
  }).join();
  XmlArena::SetKeptCeiling(XmlArena::kDefaultKeptCeiling);
}

}  // namespace
