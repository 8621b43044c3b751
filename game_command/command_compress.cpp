#include "game_command/command_compress.h"

#include <algorithm>

#include "game_command/command_registry.h"
#include "game_command/note_result_commands.h"

namespace KOV_CLIENT {

namespace {

// The BarIndex a compressed command is filed by. A command answers the id of
// its class (every creator makes that class), and the compressed ids are
// note results and the bar result.
std::int32_t BarIndexOf(const I_GameCommand& command) {
  if (command.GetCommandId() == CommandInfo<NoteBarResultCmd>::id)
    return static_cast<const NoteBarResultCmd&>(command).BarIndex;
  return static_cast<const NoteResultCmd&>(command).BarIndex;
}

// The compressed kinds in the order of their blocks, each with the reader
// of its class's groups.
struct Kind {
  std::int32_t command_id;
  void (PlayerCommandRecord::*read)(CIStream&, PlayerId);
};

template <class T>
constexpr Kind KindOf() {
  return {CommandInfo<T>::id, &PlayerCommandRecord::Read<T>};
}

constexpr Kind kKinds[7] = {KindOf<NoteResultCmd>(),      KindOf<DjNoteResultCmd>(),    KindOf<ParkourNoteResultCmd>(),
                            KindOf<DrumNoteResultCmd>(),  KindOf<TrackNoteResultCmd>(), KindOf<NoteBarResultCmd>(),
                            KindOf<ImpactNoteResultCmd>()};

}  // namespace

// PlayerCommandRecord

void PlayerCommandRecord::Add(std::int16_t group, I_GameCommand* command) {
  // Results mostly come in bar order: at the end, or after the group's last.
  if (entries_.empty() || entries_.back().group <= group) {
    entries_.push_back({group, command});
    return;
  }
  const auto after = std::upper_bound(entries_.begin(), entries_.end(), group,
                                      [](std::int16_t g, const Entry& entry) { return g < entry.group; });
  entries_.insert(after, {group, command});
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

void PlayerCommandRecord::Write(COStream& out) const {
  out << static_cast<std::uint16_t>(GroupCount());
  for (std::size_t i = 0, end = 0; i < entries_.size(); i = end) {
    for (end = i; end < entries_.size() && entries_[end].group == entries_[i].group;) ++end;
    out << static_cast<std::uint16_t>(entries_[i].group) << static_cast<std::uint8_t>(end - i);
    for (std::size_t k = i; k < end; ++k) entries_[k].command->WriteCompact(out);
  }
}

template <class T>
void PlayerCommandRecord::Read(CIStream& in, PlayerId player) {
  std::int16_t groups = 0;
  in >> groups;
  for (std::int16_t g = 0; g < groups; ++g) {
    std::int16_t group = 0;
    std::uint8_t count = 0;
    in >> group >> count;
    for (std::uint8_t c = 0; c < count; ++c) {
      // Filed once read whole; one whose body ends early goes.
      OwnedCommand made(new T());
      auto& command = static_cast<T&>(*made);
      command.BarIndex = group;
      command.m_player_id = player;
      command.T::ReadCompact(in);
      Add(group, made.release());
    }
  }
}

// CommandCompressor

bool CommandCompressor::Add(I_GameCommand* command) {
  if (command->GetCommandId() != command_id_) return false;
  const std::int32_t bar = BarIndexOf(*command);
  if ((bar < INT16_MIN || bar > INT16_MAX) && !wide_bar_) {
    wide_bar_ = true;
    first_wide_bar_ = bar;
  }
  players_[command->GetCommandPlayerId().value].Add(static_cast<std::int16_t>(bar), command);
  return true;
}

bool CommandCompressor::HasWideBar(std::int32_t& bar) const {
  bar = first_wide_bar_;
  return wide_bar_;
}

void CommandCompressor::Write(COStream& out) const {
  out << static_cast<std::uint8_t>(players_.size());
  for (const auto& [player, record] : players_) {
    out << player;
    record.Write(out);
  }
}

void CommandCompressor::Read(CIStream& in) {
  std::uint8_t players = 0;
  in >> players;
  for (std::uint8_t p = 0; p < players; ++p) {
    long long id = 0;
    in >> id;
    PlayerCommandRecord& record = players_[id];
    for (const Kind& kind : kKinds)
      if (kind.command_id == command_id_) (record.*kind.read)(in, PlayerId(id));
  }
}

// CommandCompressMng

CommandCompressMng::CommandCompressMng(bool owns_commands)
    : compressors_{CommandCompressor(kKinds[0].command_id), CommandCompressor(kKinds[1].command_id),
                   CommandCompressor(kKinds[2].command_id), CommandCompressor(kKinds[3].command_id),
                   CommandCompressor(kKinds[4].command_id), CommandCompressor(kKinds[5].command_id),
                   CommandCompressor(kKinds[6].command_id)},
      owns_commands_(owns_commands) {}

CommandCompressMng::CommandCompressMng(const CommandCompressMng& other) : CommandCompressMng(true) { CopyFrom(other); }

CommandCompressMng& CommandCompressMng::operator=(const CommandCompressMng& other) {
  if (this == &other) return *this;
  ReleaseCommands();
  uncompressed_.clear();
  for (CommandCompressor& compressor : compressors_) compressor = CommandCompressor(compressor.GetCommandId());
  CopyFrom(other);
  return *this;
}

CommandCompressMng::~CommandCompressMng() { ReleaseCommands(); }

void CommandCompressMng::CopyFrom(const CommandCompressMng& other) {
  owns_commands_ = true;
  uncompressed_.reserve(other.uncompressed_.size());
  for (const Entry& entry : other.uncompressed_) uncompressed_.emplace_back(entry.first, entry.second->Clone());
  // A clone has the player id and bar of its original, so it is filed alike.
  for (std::size_t k = 0; k < compressors_.size(); ++k)
    for (const auto& player : other.compressors_[k].Players())
      for (const PlayerCommandRecord::Entry& entry : player.second.Entries())
        compressors_[k].Add(entry.command->Clone());
}

void CommandCompressMng::ReleaseCommands() {
  if (!owns_commands_) return;
  for (const Entry& entry : uncompressed_) entry.second->Release();
  for (const CommandCompressor& compressor : compressors_)
    for (const auto& player : compressor.Players())
      for (const PlayerCommandRecord::Entry& entry : player.second.Entries()) entry.command->Release();
}

CommandCompressor* CommandCompressMng::CompressorOf(std::int32_t command_id) {
  for (CommandCompressor& compressor : compressors_)
    if (compressor.GetCommandId() == command_id) return &compressor;
  return nullptr;
}

void CommandCompressMng::Add(std::int32_t key, I_GameCommand* command) {
  for (CommandCompressor& compressor : compressors_)
    if (compressor.Add(command)) return;
  uncompressed_.emplace_back(key, command);
}

bool CommandCompressMng::CheckLimits(LimitError& error) const {
  for (const CommandCompressor& compressor : compressors_) {
    std::int32_t bar = 0;
    if (compressor.HasWideBar(bar)) {
      error = {"BarIndex outside 16 bits", bar, compressor.GetCommandId()};
      return false;
    }
    if (compressor.Players().size() > kMaxRoundPlayers) {
      error = {"players", static_cast<std::int64_t>(compressor.Players().size()), compressor.GetCommandId()};
      return false;
    }
    for (const auto& player : compressor.Players()) {
      if (const std::uint32_t groups = player.second.GroupCount(); groups > kMaxRoundGroups) {
        error = {"groups of one player", groups, compressor.GetCommandId()};
        return false;
      }
      if (const std::uint32_t largest = player.second.LargestGroup(); largest > kMaxGroupCommands) {
        error = {"commands in one group", largest, compressor.GetCommandId()};
        return false;
      }
    }
  }
  return true;
}

void CommandCompressMng::Write(COStream& out) const {
  for (const Entry& entry : uncompressed_) {
    out << entry.first << entry.second->GetCommandId();
    entry.second->WriteFields(out);
  }
  for (const CommandCompressor& compressor : compressors_) {
    out << std::int32_t{0} << compressor.GetCommandId();
    compressor.Write(out);
  }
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
    I_GameCommand* command = CGameCommandCreatorFactor::Instance().CreateCommand(command_id);
    if (command == nullptr) return false;
    const std::uint32_t failures = FailedFieldReads();
    command->ReadFields(in);
    uncompressed_.emplace_back(key, command);
    if (FailedFieldReads() != failures) return false;
  }
  return true;
}

std::size_t CommandCompressMng::CommandCount() const {
  std::size_t count = 0;
  ForEach([&count](std::int32_t, const I_GameCommand&) { ++count; });
  return count;
}

}  // namespace KOV_CLIENT
