#pragma once
// The round-result compression: the note and bar results of a round grouped
// by kind, by player and by bar, each group written once with its player id
// and bar and then as a run of compact bodies; every other result travels as
// an entry of its own (key, command id, field stream).
//
// Compressor block: player count (1 byte), then per player in ascending
// signed order its id (8 bytes), its group count (2 bytes) and per group in
// ascending signed order the group value (the low 16 bits of BarIndex, 2
// bytes), the command count (1 byte) and the compact bodies in arrival order.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <new>
#include <span>
#include <utility>
#include <vector>

#include "core/stream/stream.h"
#include "game_command/game_command.h"

namespace KOV_CLIENT {

// The limits of the form; a writer refuses to go past them, since a reader
// would take what follows out of step.
constexpr std::uint32_t kMaxRoundPlayers = 255;   // players in one compressor block
constexpr std::uint32_t kMaxRoundGroups = 32767;  // groups of one player (read as a signed count)
constexpr std::uint32_t kMaxGroupCommands = 255;  // commands in one group

// What passes a limit of the form: its name, the value past it and the
// compressor's command id.
struct CompressLimitError {
  const char* what;
  std::int64_t value;
  std::int32_t command_id;
};

// Commands of one class made in place side by side, in blocks that never
// move: a round's tens of thousands of results made without a pool block
// each, walked in the order they were made and destroyed together. What it
// makes is its own to the end: nothing releases one of them.
class CommandSlab {
 public:
  CommandSlab() = default;
  CommandSlab(CommandSlab&& other) noexcept { *this = std::move(other); }
  CommandSlab& operator=(CommandSlab&& other) noexcept;
  ~CommandSlab() { Clear(); }

  // Room for count commands of class T side by side, which the caller
  // constructs at once, before anything can throw; a slab makes one class
  // only.
  template <class T>
  T* Room(std::size_t count) {
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    if (blocks_.empty() || blocks_.back().capacity - blocks_.back().used < count)
      NewBlock(sizeof(T), std::max(count, kPerBlock), [](std::byte* objects, std::size_t made) {
        for (std::size_t i = 0; i < made; ++i) reinterpret_cast<T*>(objects)[i].T::~T();
      });
    Block& block = blocks_.back();
    T* room = reinterpret_cast<T*>(block.bytes) + block.used;
    block.used += count;
    return room;
  }
  // A default-constructed command of class T.
  template <class T>
  T* Make() {
    return new (Room<T>(1)) T();
  }

 private:
  static constexpr std::size_t kPerBlock = 512;
  using Destroy = void (*)(std::byte* objects, std::size_t made);
  struct Block {
    std::byte* bytes;
    std::size_t used, capacity;
  };

  void NewBlock(std::size_t size, std::size_t capacity, Destroy destroy);
  void Clear();

  std::vector<Block> blocks_;
  Destroy destroy_ = nullptr;
};

// One player's commands of one kind, by group. It holds them by pointer:
// their compressor owns them.
class PlayerCommandRecord {
 public:
  struct Entry {
    std::int16_t group;
    const I_GameCommand* command;
  };

  // Files command under group, after the group's earlier commands.
  void Add(std::int16_t group, const I_GameCommand* command);
  // Groups of commands of class T, each made in made for player with the
  // group as its BarIndex and read from its compact body. A stream_error
  // passes out; the commands read before it stay filed.
  template <class T>
  void Read(CIStream& in, PlayerId player, CommandSlab& made);

  // Groups in ascending order, each in arrival order.
  std::span<const Entry> Entries() const { return {entries_.data(), entries_.size()}; }
  std::uint32_t GroupCount() const;
  // The number of commands in the largest group.
  std::uint32_t LargestGroup() const;

 private:
  // The entries in one piece, a group appended at a time with no check a
  // command.
  class EntryList {
   public:
    // Room for n more, so that appending them cannot throw.
    void Reserve(std::size_t n) {
      if (capacity_ - size_ < n) Grow(size_ + n);
    }
    // n more at the end, for the caller to fill.
    Entry* Append(std::size_t n) {
      Reserve(n);
      Entry* at = data_.get() + size_;
      size_ += n;
      return at;
    }
    // Room for one at index, those after it moved up.
    Entry* Insert(std::size_t index);
    const Entry* data() const { return data_.get(); }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const Entry& back() const { return data_[size_ - 1]; }
    const Entry& operator[](std::size_t i) const { return data_[i]; }

   private:
    void Grow(std::size_t needed);
    std::unique_ptr<Entry[]> data_;
    std::size_t size_ = 0, capacity_ = 0;
  };
  EntryList entries_;
};

// The results of one kind (one command id), by player.
class CommandCompressor {
 public:
  explicit CommandCompressor(std::int32_t command_id) : command_id_(command_id) {}

  std::int32_t GetCommandId() const { return command_id_; }
  // Takes a command of its id (moved from command), filed by player and the
  // low 16 bits of its BarIndex; false, command left alone, for any other.
  bool Add(OwnedCommand& command);
  // The same for a command known to be of its id.
  void Take(OwnedCommand& command);
  void Read(CIStream& in);

  // Players in ascending signed order.
  const std::map<long long, PlayerCommandRecord>& Players() const { return players_; }

 private:
  std::int32_t command_id_;
  std::map<long long, PlayerCommandRecord> players_;
  // What it holds: the commands handed to it, and those it read.
  std::vector<OwnedCommand> taken_;
  CommandSlab read_;
};

// The round's results: seven compressors (ids 1, 14, 65, 51, 109, 2, 111)
// and the entries none of them takes.
class CommandGroups {
 public:
  using Entry = std::pair<std::int32_t, OwnedCommand>;

  CommandGroups();

  // Files command with a compressor of its id, else as an entry with key.
  void Add(std::int32_t key, OwnedCommand command);
  // The entries, then the seven blocks (through a CommandCompressView).
  void Write(COStream& out) const;

  // What is held, for the consumer to read: calls visit(key, command) for
  // each entry in order, then visit(0, command) for the compressed commands
  // per kind, per player and per group in order.
  template <class Visit>
  void ForEach(Visit&& visit) const;

  const std::vector<Entry>& Uncompressed() const { return uncompressed_; }
  const std::array<CommandCompressor, 7>& Compressors() const { return compressors_; }
  // Every command held.
  std::size_t CommandCount() const;

 protected:
  std::array<CommandCompressor, 7> compressors_;
  std::vector<Entry> uncompressed_;
};

// The commands of a read round result, owned: they go with the manager, and
// a copy holds clones of its own.
class CommandCompressMng : public CommandGroups {
 public:
  CommandCompressMng() = default;
  CommandCompressMng(const CommandCompressMng& other);
  CommandCompressMng& operator=(const CommandCompressMng& other);
  CommandCompressMng(CommandCompressMng&&) noexcept = default;
  CommandCompressMng& operator=(CommandCompressMng&&) noexcept = default;
  virtual ~CommandCompressMng() = default;

  // The entries, then the seven blocks.
  virtual void Write(COStream& out) const { CommandGroups::Write(out); }
  // Entries up to the end of the stream; false, having stopped, at the first
  // entry whose id has neither compressor nor creator, or whose field stream
  // did not read (that entry kept). A stream_error passes out; what was read
  // stays.
  [[nodiscard]] bool Read(CIStream& in);

 private:
  CommandCompressor* CompressorOf(std::int32_t command_id);
};

template <class Visit>
void CommandGroups::ForEach(Visit&& visit) const {
  for (const Entry& entry : uncompressed_) visit(entry.first, static_cast<const I_GameCommand&>(*entry.second));
  for (const CommandCompressor& compressor : compressors_)
    for (const auto& player : compressor.Players())
      for (const PlayerCommandRecord::Entry& entry : player.second.Entries()) visit(std::int32_t{0}, *entry.command);
}

}  // namespace KOV_CLIENT
