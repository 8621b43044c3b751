#pragma once
// Somebody else's commands grouped for one write of the round-result form
// (command_compress.h): it releases none. A compressed command's compact
// body is copied when it is filed, while the command is at hand, into the
// bytes of its kind and player, kept in group order; a block is then written
// from that contiguous storage, with no call per command. Clear keeps the
// room for the next round, which brings about as many results.
#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "core/stream/stream.h"
#include "game_command/command_compress.h"
#include "game_command/game_command.h"

namespace KOV_CLIENT {

class CommandCompressView {
 public:
  using Entry = std::pair<std::int32_t, const I_GameCommand*>;
  using LimitError = CompressLimitError;

  // Files command in the block of its id (taken for that id's class), by
  // player and the low 16 bits of its BarIndex, after the group's earlier
  // commands; any other command as an entry with key.
  void Add(std::int32_t key, const I_GameCommand* command);
  // False, with the first limit passed, when the contents do not fit.
  [[nodiscard]] bool CheckLimits(LimitError& error) const;
  // The entries, then the seven blocks.
  void Write(COStream& out) const;
  // Empty again, its room kept.
  void Clear();

 private:
  // Bytes appended a body at a time without filling them first.
  class Bytes {
   public:
    std::uint8_t* Append(std::size_t n) {
      if (capacity_ - size_ < n) Grow(n);
      std::uint8_t* at = data_.get() + size_;
      size_ += n;
      return at;
    }
    // n bytes opened at offset, those after it moved up.
    std::uint8_t* Insert(std::size_t offset, std::size_t n);
    const std::uint8_t* Data() const { return data_.get(); }
    std::size_t Size() const { return size_; }
    void Clear() { size_ = 0; }

   private:
    void Grow(std::size_t n);
    std::unique_ptr<std::uint8_t[]> data_;
    std::size_t size_ = 0, capacity_ = 0;
  };
  // One player's commands of one kind: each one's group, and its body at
  // the same place in the bytes; the groups counted as they are filed, so
  // that the limits and the block's size need no pass over them.
  struct Player {
    long long id = 0;
    std::vector<std::int16_t> groups;
    Bytes bodies;
    std::uint32_t group_count = 0;
    std::uint32_t last_group_size = 0;
    std::uint32_t largest_group = 0;
  };
  struct Block {
    // Ascending signed order, ids beside the players for the search.
    std::vector<long long> ids;
    std::vector<Player> players;
    bool wide_bar = false;
    std::int32_t first_wide_bar = 0;
    // Players of earlier rounds, emptied, with their room: kept by kind,
    // whose bodies differ in size, so that a round's players need no more.
    std::vector<Player> spare;
  };

  Player& PlayerOf(Block& block, long long id);
  template <class T>
  void File(std::size_t kind, const I_GameCommand& command);

  std::array<Block, 7> blocks_;
  std::vector<Entry> uncompressed_;
};

}  // namespace KOV_CLIENT
