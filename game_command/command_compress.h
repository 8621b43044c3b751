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

// One player's commands of one kind, by group.
class PlayerCommandRecord {
 public:
  struct Entry {
    std::int16_t group;
    I_GameCommand* command;
  };

  // Files command under group, after the group's earlier commands.
  void Add(std::int16_t group, I_GameCommand* command);
  // The group count, then each group.
  void Write(COStream& out) const;
  // Groups of commands of class T, each made for player with the group as
  // its BarIndex and read from its compact body. A stream_error passes out;
  // the commands read before it stay filed.
  template <class T>
  void Read(CIStream& in, PlayerId player);

  // Groups in ascending order, each in arrival order.
  const std::vector<Entry>& Entries() const { return entries_; }
  std::uint32_t GroupCount() const;
  // The number of commands in the largest group.
  std::uint32_t LargestGroup() const;

 private:
  std::vector<Entry> entries_;
};

// The results of one kind (one command id), by player.
class CommandCompressor {
 public:
  explicit CommandCompressor(std::int32_t command_id) : command_id_(command_id) {}

  std::int32_t GetCommandId() const { return command_id_; }
  // Takes a command of its id, filed by player and the low 16 bits of its
  // BarIndex; false for any other id.
  bool Add(I_GameCommand* command);
  void Write(COStream& out) const;
  void Read(CIStream& in);

  // Players in ascending signed order.
  const std::map<long long, PlayerCommandRecord>& Players() const { return players_; }
  // The first BarIndex taken that lies outside 16 bits, if any.
  bool HasWideBar(std::int32_t& bar) const;

 private:
  std::int32_t command_id_;
  std::map<long long, PlayerCommandRecord> players_;
  bool wide_bar_ = false;
  std::int32_t first_wide_bar_ = 0;
};

// The round's results: seven compressors (ids 1, 14, 65, 51, 109, 2, 111)
// and the entries none of them takes.
class CommandCompressMng {
 public:
  using Entry = std::pair<std::int32_t, I_GameCommand*>;

  // An owning manager (a read round result's) releases its commands with
  // itself; a manager that groups somebody else's commands for one write
  // does not.
  explicit CommandCompressMng(bool owns_commands = true);
  // Copies own clones of every command.
  CommandCompressMng(const CommandCompressMng& other);
  CommandCompressMng& operator=(const CommandCompressMng& other);
  virtual ~CommandCompressMng();

  // Files command with a compressor of its id, else as an entry with key.
  void Add(std::int32_t key, I_GameCommand* command);
  // What passes a limit of the form: its name, the value past it and the
  // compressor's command id.
  struct LimitError {
    const char* what;
    std::int64_t value;
    std::int32_t command_id;
  };
  // False, with the first limit passed, when the contents do not fit.
  bool CheckLimits(LimitError& error) const;
  // The entries, then the seven blocks.
  virtual void Write(COStream& out) const;
  // Entries up to the end of the stream, into an owning manager; false,
  // having stopped, at the first entry whose id has neither compressor nor
  // creator, or whose field stream did not read (that entry kept). A
  // stream_error passes out; what was read stays.
  bool Read(CIStream& in);

  // What the manager holds, for the consumer to read: calls visit(key,
  // command) for each entry in order, then visit(0, command) for the
  // compressed commands per kind, per player and per group in order.
  template <class Visit>
  void ForEach(Visit&& visit) const;

  const std::vector<Entry>& Uncompressed() const { return uncompressed_; }
  const std::array<CommandCompressor, 7>& Compressors() const { return compressors_; }
  // Every command held.
  std::size_t CommandCount() const;

 private:
  CommandCompressor* CompressorOf(std::int32_t command_id);
  void ReleaseCommands();
  void CopyFrom(const CommandCompressMng& other);

  std::array<CommandCompressor, 7> compressors_;
  std::vector<Entry> uncompressed_;
  bool owns_commands_;
};

template <class Visit>
void CommandCompressMng::ForEach(Visit&& visit) const {
  for (const Entry& entry : uncompressed_) visit(entry.first, static_cast<const I_GameCommand&>(*entry.second));
  for (const CommandCompressor& compressor : compressors_)
    for (const auto& player : compressor.Players())
      for (const PlayerCommandRecord::Entry& entry : player.second.Entries())
        visit(std::int32_t{0}, static_cast<const I_GameCommand&>(*entry.command));
}

}  // namespace KOV_CLIENT
