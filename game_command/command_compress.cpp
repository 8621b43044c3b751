#include "game_command/command_compress.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <type_traits>
#include <utility>

#include "game_command/command_compress_view.h"
#include "game_command/command_registry.h"
#include "game_command/compact_bytes.h"
#include "game_command/compressed_kinds.h"
#include "game_command/note_result_commands.h"

namespace KOV_CLIENT {

namespace {

// The BarIndex a compressed command is filed by. A command answers the id of
// its class (every creator makes that class), and the compressed ids are
// note results and the bar result.
std::int32_t BarIndexOf(const I_GameCommand& command, std::int32_t command_id) {
  if (command_id == CommandInfo<NoteBarResultCmd>::id) return static_cast<const NoteBarResultCmd&>(command).BarIndex;
  return static_cast<const NoteResultCmd&>(command).BarIndex;
}

// The reader of a kind's groups, of its class.
using GroupReader = void (PlayerCommandRecord::*)(CIStream&, PlayerId, CommandSlab&);

constexpr std::array<GroupReader, compressed_kinds::kCount> kReaders = [] {
  std::array<GroupReader, compressed_kinds::kCount> readers{};
  for (std::size_t k = 0; k < readers.size(); ++k)
    readers[k] =
        compressed_kinds::WithClass(k, []<class T>(std::type_identity<T>) { return &PlayerCommandRecord::Read<T>; });
  return readers;
}();

// The groups ahead in in, from the first, that are whole (header and
// bodies, size bytes each, all there) and file at the end: each that holds
// commands not below the one filed before it (last, when there is one).
struct WholeGroups {
  std::int16_t groups = 0;
  std::size_t commands = 0;
  const std::uint8_t* bytes = nullptr;
  std::uint32_t size = 0;  // their bytes
};
WholeGroups WholeGroupsAhead(const CIStream& in, std::int16_t groups, std::uint32_t size, const std::int16_t* last) {
  WholeGroups whole;
  const std::uint32_t left = in.Remaining();
  whole.bytes = in.Buffer().At(in.Position(), left);
  if (whole.bytes == nullptr) return whole;
  bool filed = last != nullptr;
  std::int16_t previous = filed ? *last : std::int16_t{0};
  std::size_t at = 0;
  for (; whole.groups < groups && left - at >= 3; ++whole.groups) {
    // A group's value (2 bytes) and count (1 byte), then its bodies.
    std::int16_t group = 0;
    std::memcpy(&group, whole.bytes + at, 2);
    const std::size_t count = whole.bytes[at + 2];
    const std::size_t next = at + 3 + count * size;
    if (next > left || (count > 0 && filed && group < previous)) break;
    if (count > 0) {
      previous = group;
      filed = true;
    }
    whole.commands += count;
    at = next;
  }
  whole.size = static_cast<std::uint32_t>(at);
  return whole;
}

}  // namespace

// CommandSlab

CommandSlab& CommandSlab::operator=(CommandSlab&& other) noexcept {
  if (this == &other) return *this;
  Clear();
  blocks_ = std::move(other.blocks_);
  destroy_ = std::exchange(other.destroy_, nullptr);
  other.blocks_.clear();
  return *this;
}

void CommandSlab::NewBlock(std::size_t size, std::size_t capacity, Destroy destroy) {
  blocks_.push_back({static_cast<std::byte*>(::operator new(capacity* size)), 0, capacity});
  destroy_ = destroy;
}

void CommandSlab::Clear() {
  for (const Block& block : blocks_) {
    destroy_(block.bytes, block.used);
    ::operator delete(block.bytes);
  }
  blocks_.clear();
}

// PlayerCommandRecord

PlayerCommandRecord::Entry* PlayerCommandRecord::EntryList::Insert(std::size_t index) {
  Append(1);
  Entry* at = data_.get() + index;
  std::memmove(at + 1, at, (size_ - 1 - index) * sizeof(Entry));
  return at;
}

void PlayerCommandRecord::EntryList::Grow(std::size_t needed) {
  // Doubling, as a vector would.
  const std::size_t capacity = std::max({needed, 2 * capacity_, std::size_t{16}});
  std::unique_ptr<Entry[]> data(new Entry[capacity]);
  if (size_ != 0) std::memcpy(data.get(), data_.get(), size_ * sizeof(Entry));
  data_ = std::move(data);
  capacity_ = capacity;
}

void PlayerCommandRecord::Add(std::int16_t group, const I_GameCommand* command) {
  // Results mostly come in bar order: at the end, or after the group's last.
  if (entries_.empty() || entries_.back().group <= group) {
    *entries_.Append(1) = {group, command};
    return;
  }
  const Entry* const first = entries_.data();
  const Entry* const after = std::upper_bound(first, first + entries_.size(), group,
                                              [](std::int16_t g, const Entry& entry) { return g < entry.group; });
  *entries_.Insert(static_cast<std::size_t>(after - first)) = {group, command};
}

std::uint32_t PlayerCommandRecord::GroupCount() const {
  std::uint32_t groups = 0;
  for (std::size_t i = 0; i < entries_.size(); ++i) groups += i == 0 || entries_[i].group != entries_[i - 1].group;
  return groups;
}

std::uint32_t PlayerCommandRecord::LargestGroup() const {
  std::uint32_t largest = 0;
  for (std::size_t i = 0, end = 0; i < entries_.size(); i = end) {
    for (end = i; end < entries_.size() && entries_[end].group == entries_[i].group;) ++end;
    largest = std::max(largest, static_cast<std::uint32_t>(end - i));
  }
  return largest;
}

template <class T>
void PlayerCommandRecord::Read(CIStream& in, PlayerId player, CommandSlab& made) {
  std::int16_t groups = 0;
  in >> groups;
  std::int16_t g = 0;
  if constexpr (requires { CompactBytes<T>::kSize; }) {
    // The groups ahead that are whole and ascend, as groups come: their
    // commands made side by side and filed in room made once, with no check
    // or call a group or a command.
    constexpr std::uint32_t kSize = CompactBytes<T>::kSize;
    const WholeGroups whole = WholeGroupsAhead(in, groups, kSize, entries_.empty() ? nullptr : &entries_.back().group);
    if (whole.commands > 0) {
      entries_.Reserve(whole.commands);
      T* const commands = made.Room<T>(whole.commands);
      Entry* const filed = entries_.Append(whole.commands);
      std::size_t n = 0;
      for (const std::uint8_t *p = whole.bytes, *end = whole.bytes + whole.size; p != end;) {
        std::int16_t group = 0;
        std::memcpy(&group, p, 2);
        const std::uint8_t count = p[2];
        p += 3;
        for (std::uint8_t c = 0; c < count; ++c, ++n, p += kSize) {
          T* const command = new (commands + n) T();
          command->BarIndex = group;
          command->m_player_id = player;
          CompactBytes<T>::Read(*command, p);
          filed[n] = {group, command};
        }
      }
    }
    in.SetPosition(in.Position() + whole.size);
    g = whole.groups;
  }
  for (; g < groups; ++g) {
    std::int16_t group = 0;
    std::uint8_t count = 0;
    in >> group >> count;
    if constexpr (requires { CompactBytes<T>::kSize; }) {
      // The group's bodies all there: one bounds check, no call a command.
      constexpr std::uint32_t kSize = CompactBytes<T>::kSize;
      if (const std::uint8_t* bytes = in.Buffer().At(in.Position(), count * kSize)) {
        in.SetPosition(in.Position() + count * kSize);
        // Groups come in ascending order: the group's commands go at the
        // end, made side by side and filed in room made once.
        if (entries_.empty() || entries_.back().group <= group) {
          entries_.Reserve(count);
          T* const commands = made.Room<T>(count);
          Entry* const filed = entries_.Append(count);
          for (std::uint8_t c = 0; c < count; ++c, bytes += kSize) {
            T* const command = new (commands + c) T();
            command->BarIndex = group;
            command->m_player_id = player;
            CompactBytes<T>::Read(*command, bytes);
            filed[c] = {group, command};
          }
          continue;
        }
        for (std::uint8_t c = 0; c < count; ++c, bytes += kSize) {
          T& command = *made.Make<T>();
          command.BarIndex = group;
          command.m_player_id = player;
          CompactBytes<T>::Read(command, bytes);
          Add(group, &command);
        }
        continue;
      }
    }
    for (std::uint8_t c = 0; c < count; ++c) {
      // Filed once read whole; one whose body ends early is not.
      T& command = *made.Make<T>();
      command.BarIndex = group;
      command.m_player_id = player;
      command.T::ReadCompact(in);
      Add(group, &command);
    }
  }
}

// CommandCompressor

bool CommandCompressor::Add(OwnedCommand& command) {
  if (command->GetCommandId() != command_id_) return false;
  Take(command);
  return true;
}

void CommandCompressor::Take(OwnedCommand& command) {
  const std::int32_t bar = BarIndexOf(*command, command_id_);
  players_[command->GetCommandPlayerId().value].Add(static_cast<std::int16_t>(bar), command.get());
  taken_.push_back(std::move(command));
}

void CommandCompressor::Read(CIStream& in) {
  std::uint8_t players = 0;
  in >> players;
  for (std::uint8_t p = 0; p < players; ++p) {
    long long id = 0;
    in >> id;
    PlayerCommandRecord& record = players_[id];
    if (const int kind = compressed_kinds::KindIndex(command_id_); kind >= 0)
      (record.*kReaders[static_cast<std::size_t>(kind)])(in, PlayerId(id), read_);
  }
}

// CommandGroups

CommandGroups::CommandGroups()
    : compressors_{CommandCompressor(compressed_kinds::kIds[0]), CommandCompressor(compressed_kinds::kIds[1]),
                   CommandCompressor(compressed_kinds::kIds[2]), CommandCompressor(compressed_kinds::kIds[3]),
                   CommandCompressor(compressed_kinds::kIds[4]), CommandCompressor(compressed_kinds::kIds[5]),
                   CommandCompressor(compressed_kinds::kIds[6])} {}

void CommandGroups::Add(std::int32_t key, OwnedCommand command) {
  if (const int kind = compressed_kinds::KindIndex(command->GetCommandId()); kind >= 0) {
    compressors_[static_cast<std::size_t>(kind)].Take(command);
    return;
  }
  uncompressed_.emplace_back(key, std::move(command));
}

void CommandGroups::Write(COStream& out) const {
  // One writer of the form: the commands filed again, in the order held,
  // group the same.
  CommandCompressView view;
  for (const Entry& entry : uncompressed_) view.Add(entry.first, entry.second.get());
  for (const CommandCompressor& compressor : compressors_)
    for (const auto& player : compressor.Players())
      for (const PlayerCommandRecord::Entry& entry : player.second.Entries()) view.Add(0, entry.command);
  view.Write(out);
}

std::size_t CommandGroups::CommandCount() const {
  std::size_t count = 0;
  ForEach([&count](std::int32_t, const I_GameCommand&) { ++count; });
  return count;
}

// CommandCompressMng

CommandCompressMng::CommandCompressMng(const CommandCompressMng& other) : CommandGroups() { *this = other; }

CommandCompressMng& CommandCompressMng::operator=(const CommandCompressMng& other) {
  if (this == &other) return *this;
  CommandCompressMng copy;
  copy.uncompressed_.reserve(other.uncompressed_.size());
  for (const Entry& entry : other.uncompressed_) copy.uncompressed_.emplace_back(entry.first, entry.second->Clone());
  // A clone has the player id and bar of its original, so it is filed alike.
  for (std::size_t k = 0; k < compressors_.size(); ++k)
    for (const auto& player : other.compressors_[k].Players())
      for (const PlayerCommandRecord::Entry& entry : player.second.Entries()) {
        OwnedCommand clone(entry.command->Clone());
        copy.compressors_[k].Add(clone);
      }
  compressors_ = std::move(copy.compressors_);
  uncompressed_ = std::move(copy.uncompressed_);
  return *this;
}

CommandCompressor* CommandCompressMng::CompressorOf(std::int32_t command_id) {
  const int kind = compressed_kinds::KindIndex(command_id);
  return kind >= 0 ? &compressors_[static_cast<std::size_t>(kind)] : nullptr;
}

bool CommandCompressMng::Read(CIStream& in) {
  while (in.Remaining() > 0) {
    std::int32_t key = 0, command_id = 0;
    in >> key >> command_id;
    if (CommandCompressor* compressor = CompressorOf(command_id)) {
      compressor->Read(in);
      continue;
    }
    // Without its class the entry's length is unknown: nothing after it can
    // be read in step.
    OwnedCommand command(CGameCommandCreatorFactor::Instance().CreateCommand(command_id));
    if (command == nullptr) return false;
    const std::uint32_t failures = FailedFieldReads();
    command->ReadFields(in);
    uncompressed_.emplace_back(key, std::move(command));
    if (FailedFieldReads() != failures) return false;
  }
  return true;
}

}  // namespace KOV_CLIENT
