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
#include <array>
#include <concepts>
#include <cstdint>
#include <map>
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

// Who holds the grouped commands is in the handle: OwnedCommand in the
// manager that owns them (a read round result's), a plain pointer in a view
// that groups somebody else's for one write. The grouping is the same.
using ViewedCommand = const I_GameCommand*;

// One player's commands of one kind, by group.
template <class Handle>
class PlayerCommandRecord {
 public:
  struct Entry {
    std::int16_t group;
    Handle command;
  };

  // Files command under group, after the group's earlier commands.
  void Add(std::int16_t group, Handle command);
  // The group count, then each group.
  void Write(COStream& out) const;
  // Groups of commands of class T, each made for player with the group as
  // its BarIndex and read from its compact body. A stream_error passes out;
  // the commands read before it stay filed.
  template <class T>
  void Read(CIStream& in, PlayerId player) requires std::same_as<Handle, OwnedCommand>;

  // Groups in ascending order, each in arrival order.
  const std::vector<Entry>& Entries() const { return entries_; }
  std::uint32_t GroupCount() const;
  // The number of commands in the largest group.
  std::uint32_t LargestGroup() const;

 private:
  std::vector<Entry> entries_;
};

// The results of one kind (one command id), by player.
template <class Handle>
class CommandCompressor {
 public:
  explicit CommandCompressor(std::int32_t command_id) : command_id_(command_id) {}

  std::int32_t GetCommandId() const { return command_id_; }
  // Takes a command of its id (moved from command), filed by player and the
  // low 16 bits of its BarIndex; false, command left alone, for any other.
  bool Add(Handle& command);
  // The same for a command known to be of its id.
  void Take(Handle& command);
  void Write(COStream& out) const;
  // (A template, so that the view's instantiation leaves it out.)
  template <class H = Handle>
  requires std::same_as<H, OwnedCommand>
  void Read(CIStream& in);

  // Players in ascending signed order.
  const std::map<long long, PlayerCommandRecord<Handle>>& Players() const { return players_; }
  // The first BarIndex taken that lies outside 16 bits, if any.
  bool HasWideBar(std::int32_t& bar) const;

 private:
  std::int32_t command_id_;
  std::map<long long, PlayerCommandRecord<Handle>> players_;
  bool wide_bar_ = false;
  std::int32_t first_wide_bar_ = 0;
};

// The round's results: seven compressors (ids 1, 14, 65, 51, 109, 2, 111)
// and the entries none of them takes.
template <class Handle>
class CommandGroups {
 public:
  using Entry = std::pair<std::int32_t, Handle>;
  using LimitError = CompressLimitError;

  CommandGroups();

  // Files command with a compressor of its id, else as an entry with key.
  void Add(std::int32_t key, Handle command);
  // False, with the first limit passed, when the contents do not fit.
  [[nodiscard]] bool CheckLimits(LimitError& error) const;
  // The entries, then the seven blocks.
  void Write(COStream& out) const;

  // What is held, for the consumer to read: calls visit(key, command) for
  // each entry in order, then visit(0, command) for the compressed commands
  // per kind, per player and per group in order.
  template <class Visit>
  void ForEach(Visit&& visit) const;

  const std::vector<Entry>& Uncompressed() const { return uncompressed_; }
  const std::array<CommandCompressor<Handle>, 7>& Compressors() const { return compressors_; }
  // Every command held.
  std::size_t CommandCount() const;

 protected:
  std::array<CommandCompressor<Handle>, 7> compressors_;
  std::vector<Entry> uncompressed_;
};

// Somebody else's commands grouped for one write; it releases none.
using CommandCompressView = CommandGroups<ViewedCommand>;

// The commands of a read round result, owned: they go with the manager, and
// a copy holds clones of its own.
class CommandCompressMng : public CommandGroups<OwnedCommand> {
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
  CommandCompressor<OwnedCommand>* CompressorOf(std::int32_t command_id);
};

template <class Handle>
template <class Visit>
void CommandGroups<Handle>::ForEach(Visit&& visit) const {
  for (const Entry& entry : uncompressed_) visit(entry.first, static_cast<const I_GameCommand&>(*entry.second));
  for (const CommandCompressor<Handle>& compressor : compressors_)
    for (const auto& player : compressor.Players())
      for (const typename PlayerCommandRecord<Handle>::Entry& entry : player.second.Entries())
        visit(std::int32_t{0}, static_cast<const I_GameCommand&>(*entry.command));
}

extern template class PlayerCommandRecord<OwnedCommand>;
extern template class PlayerCommandRecord<ViewedCommand>;
extern template class CommandCompressor<OwnedCommand>;
extern template class CommandCompressor<ViewedCommand>;
extern template class CommandGroups<OwnedCommand>;
extern template class CommandGroups<ViewedCommand>;

}  // namespace KOV_CLIENT
