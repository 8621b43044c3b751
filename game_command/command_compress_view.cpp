/*
 * Collects commands for one write: Add sends a compressed kind to File, which encodes the body at
 * once, and keeps any other command as a pointer that must stay valid until Write. Within a
 * player, groups and bodies stay parallel and sorted by group, and counters are updated as
 * commands arrive. CheckLimits and Write rely on those counters instead of recounting. Write
 * narrows the counts without testing them, so CheckLimits has to return true first. Clear then
 * empties the view for the next round.
 */
#include "game_command/command_compress_view.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "game_command/compact_bytes.h"
#include "game_command/compressed_kinds.h"

namespace KOV_CLIENT {

namespace {

using compressed_kinds::WithClass;

// Must give the size File used when it appended the bodies, or Write would step through them out
// of line.
constexpr std::uint32_t BodySize(std::size_t kind) {
  return WithClass(kind, []<class T>(std::type_identity<T>) { return CompactBytes<T>::kSize; });
}

template <class V>
std::uint8_t* Put(std::uint8_t* at, V value) {
  // Copied bytewise because the address may be odd, as after the one-byte command count in Write.
  std::memcpy(at, &value, sizeof value);
  return at + sizeof value;
}

}  // namespace

void CommandCompressView::Bytes::Grow(std::size_t n) {
  // With 90 of 100 bytes used and 20 more wanted this gives max(110, 200) = 200; an empty store
  // gets exactly n.
  const std::size_t capacity = std::max(size_ + n, 2 * capacity_);
  auto data = std::make_unique_for_overwrite<std::uint8_t[]>(capacity);
  if (size_ > 0) std::memcpy(data.get(), data_.get(), size_);
  data_ = std::move(data);
  capacity_ = capacity;
}

std::uint8_t* CommandCompressView::Bytes::Insert(std::size_t offset, std::size_t n) {
  Append(n);
  // Taken after Append, which may have moved the storage. size_ now includes n: inserting 10 bytes
  // at offset 10 of 30 moves 40 - 10 - 10 = 20 bytes.
  std::uint8_t* at = data_.get() + offset;
  std::memmove(at + n, at, size_ - n - offset);
  return at;
}

CommandCompressView::Player& CommandCompressView::PlayerOf(Block& block, long long id) {
  const auto at = std::lower_bound(block.ids.begin(), block.ids.end(), id);
  // Kept as an index because the insertion into ids invalidates the iterator.
  const auto place = at - block.ids.begin();
  if (at == block.ids.end() || *at != id) {
    block.ids.insert(at, id);
    Player player;
    if (!block.spare.empty()) {
      player = std::move(block.spare.back());
      block.spare.pop_back();
    }
    player.id = id;
    block.players.insert(block.players.begin() + place, std::move(player));
  }
  return block.players[static_cast<std::size_t>(place)];
}

template <class T>
void CommandCompressView::File(std::size_t kind, const I_GameCommand& command) {
  // A command answering a compressed id is of that id's class.
  const auto& typed = static_cast<const T&>(command);
  Block& block = blocks_[kind];
  const std::int32_t bar = typed.BarIndex;
  // The command is still filed, under its low 16 bits (70000 becomes 4464); the flag makes
  // CheckLimits refuse the whole contents later.
  if ((bar < INT16_MIN || bar > INT16_MAX) && !block.wide_bar) {
    block.wide_bar = true;
    block.first_wide_bar = bar;
  }
  Player& player = PlayerOf(block, typed.m_player_id.value);
  const auto group = static_cast<std::int16_t>(bar);
  constexpr std::uint32_t kSize = CompactBytes<T>::kSize;
  // Results mostly come in bar order: at the end, else after the group's
  // last, so that arrival order holds within a group.
  if (player.groups.empty() || player.groups.back() <= group) {
    if (player.groups.empty() || player.groups.back() != group) {
      ++player.group_count;
      player.last_group_size = 0;
    }
    player.largest_group = std::max(player.largest_group, ++player.last_group_size);
    player.groups.push_back(group);
    CompactBytes<T>::Write(typed, player.bodies.Append(kSize));
    return;
  }
  // Here group is below the last one, so last_group_size stays right. Filing 1 into {1, 1, 3}
  // finds the range 0 to 2, makes the group's size 3 and puts the body at 2 * kSize.
  const auto [first, after] = std::equal_range(player.groups.begin(), player.groups.end(), group);
  const auto size = static_cast<std::uint32_t>(after - first) + 1;
  if (size == 1) ++player.group_count;
  player.largest_group = std::max(player.largest_group, size);
  // Computed before the insertion, which invalidates after.
  const auto place = static_cast<std::size_t>(after - player.groups.begin());
  player.groups.insert(after, group);
  CompactBytes<T>::Write(typed, player.bodies.Insert(place * kSize, kSize));
}

void CommandCompressView::Add(std::int32_t key, const I_GameCommand* command) {
  const int kind = compressed_kinds::KindIndex(command->GetCommandId());
  if (kind < 0) {
    uncompressed_.emplace_back(key, command);
    return;
  }
  const auto k = static_cast<std::size_t>(kind);
  WithClass(k, [&]<class T>(std::type_identity<T>) { File<T>(k, *command); });
}

bool CommandCompressView::CheckLimits(LimitError& error) const {
  for (std::size_t k = 0; k < blocks_.size(); ++k) {
    const Block& block = blocks_[k];
    const std::int32_t id = compressed_kinds::kIds[k];
    if (block.wide_bar) {
      error = {"BarIndex outside 16 bits", block.first_wide_bar, id};
      return false;
    }
    if (block.players.size() > kMaxRoundPlayers) {
      error = {"players", static_cast<std::int64_t>(block.players.size()), id};
      return false;
    }
    for (const Player& player : block.players) {
      if (player.group_count > kMaxRoundGroups) {
        error = {"groups of one player", player.group_count, id};
        return false;
      }
      if (player.largest_group > kMaxGroupCommands) {
        error = {"commands in one group", player.largest_group, id};
        return false;
      }
    }
  }
  return true;
}

void CommandCompressView::Write(COStream& out) const {
  for (const Entry& entry : uncompressed_) {
    out << entry.first << entry.second->GetCommandId();
    entry.second->WriteFields(out);
  }
  for (std::size_t k = 0; k < blocks_.size(); ++k) {
    const Block& block = blocks_[k];
    out << std::int32_t{0} << compressed_kinds::kIds[k] << static_cast<std::uint8_t>(block.players.size());
    const std::uint32_t size = BodySize(k);
    for (const Player& player : block.players) {
      // Ten bytes for the player id and group count, three per group for its number and command
      // count, then the bodies: two groups with five 12-byte bodies take 10 + 6 + 60 = 76. The
      // loop below must fill exactly this much.
      std::uint8_t* p = out.Claim(static_cast<std::uint32_t>(10 + 3 * player.group_count + player.bodies.Size()));
      const std::vector<std::int16_t>& groups = player.groups;
      p = Put(p, player.id);
      p = Put(p, static_cast<std::uint16_t>(player.group_count));
      const std::uint8_t* body = player.bodies.Data();
      for (std::size_t i = 0, end = 0; i < groups.size(); i = end) {
        // Finds the end of the run of equal groups: {4, 4, 7} gives the runs 0 to 2 and 2 to 3.
        for (end = i + 1; end < groups.size() && groups[end] == groups[i];) ++end;
        p = Put(p, static_cast<std::uint16_t>(groups[i]));
        *p++ = static_cast<std::uint8_t>(end - i);
        const std::size_t bytes = (end - i) * size;
        std::memcpy(p, body, bytes);
        p += bytes;
        body += bytes;
      }
    }
  }
}

void CommandCompressView::Clear() {
  for (Block& block : blocks_) {
    // Taken back last first, so that the lowest id, mostly the first to
    // come again, gets its own room.
    for (auto player = block.players.rbegin(); player != block.players.rend(); ++player) {
      player->groups.clear();
      player->bodies.Clear();
      player->group_count = player->last_group_size = player->largest_group = 0;
      // The moved-from player keeps its capacity_ beside a null data_, so it must not be filled
      // again; players.clear() below discards it.
      block.spare.push_back(std::move(*player));
    }
    block.ids.clear();
    block.players.clear();
    block.wide_bar = false;
    block.first_wide_bar = 0;
  }
  uncompressed_.clear();
}

}  // namespace KOV_CLIENT
