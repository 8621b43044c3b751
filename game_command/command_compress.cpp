#include "game_command/command_compress.h"

#include "game_command/compact_bytes.h"

#include <algorithm>
#include <utility>

#include "game_command/command_registry.h"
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

// The compressed kinds in the order of their blocks, each with the reader
// of its class's groups.
struct Kind {
  std::int32_t command_id;
  void (PlayerCommandRecord<OwnedCommand>::*read)(CIStream&, PlayerId);
};

template <class T>
constexpr Kind KindOf() {
  return {CommandInfo<T>::id, &PlayerCommandRecord<OwnedCommand>::Read<T>};
}

constexpr Kind kKinds[7] = {KindOf<NoteResultCmd>(),      KindOf<DjNoteResultCmd>(),    KindOf<ParkourNoteResultCmd>(),
                            KindOf<DrumNoteResultCmd>(),  KindOf<TrackNoteResultCmd>(), KindOf<NoteBarResultCmd>(),
                            KindOf<ImpactNoteResultCmd>()};

// The block of a command id among kKinds, or -1: a jump table where a round
// files tens of thousands of commands.
constexpr int KindIndex(std::int32_t command_id) {
  switch (command_id) {
    case CommandInfo<NoteResultCmd>::id: return 0;
    case CommandInfo<DjNoteResultCmd>::id: return 1;
    case CommandInfo<ParkourNoteResultCmd>::id: return 2;
    case CommandInfo<DrumNoteResultCmd>::id: return 3;
    case CommandInfo<TrackNoteResultCmd>::id: return 4;
    case CommandInfo<NoteBarResultCmd>::id: return 5;
    case CommandInfo<ImpactNoteResultCmd>::id: return 6;
    default: return -1;
  }
}

constexpr bool KindIndexMatchesKinds() {
  for (int k = 0; k < 7; ++k)
    if (KindIndex(kKinds[k].command_id) != k) return false;
  return KindIndex(0) == -1;
}
static_assert(KindIndexMatchesKinds());

}  // namespace

// PlayerCommandRecord

// How many commands ahead of the one written the next is fetched.
constexpr std::size_t kWriteAhead = 8;

template <class Handle>
void PlayerCommandRecord<Handle>::Add(std::int16_t group, Handle command) {
  // Results mostly come in bar order: at the end, or after the group's last.
  if (entries_.empty() || entries_.back().group <= group) {
    entries_.push_back({group, std::move(command)});
    return;
  }
  const auto after = std::upper_bound(entries_.begin(), entries_.end(), group,
                                      [](std::int16_t g, const Entry& entry) { return g < entry.group; });
  entries_.insert(after, {group, std::move(command)});
}

template <class Handle>
std::uint32_t PlayerCommandRecord<Handle>::GroupCount() const {
  std::uint32_t groups = 0;
  for (std::size_t i = 0; i < entries_.size(); ++i) groups += i == 0 || entries_[i].group != entries_[i - 1].group;
  return groups;
}

template <class Handle>
std::uint32_t PlayerCommandRecord<Handle>::LargestGroup() const {
  std::uint32_t largest = 0;
  for (std::size_t i = 0, end = 0; i < entries_.size(); i = end) {
    for (end = i; end < entries_.size() && entries_[end].group == entries_[i].group;) ++end;
    largest = std::max(largest, static_cast<std::uint32_t>(end - i));
  }
  return largest;
}

template <class Handle>
void PlayerCommandRecord<Handle>::Write(COStream& out) const {
  out << static_cast<std::uint16_t>(GroupCount());
  for (std::size_t i = 0, end = 0; i < entries_.size(); i = end) {
    for (end = i; end < entries_.size() && entries_[end].group == entries_[i].group;) ++end;
    out << static_cast<std::uint16_t>(entries_[i].group) << static_cast<std::uint8_t>(end - i);
    for (std::size_t k = i; k < end; ++k) {
      // The commands lie apart on the heap: a round's do not stay in the
      // cache, and each is asked for ahead of its turn.
      if (k + kWriteAhead < entries_.size()) __builtin_prefetch(&*entries_[k + kWriteAhead].command);
      entries_[k].command->WriteCompact(out);
    }
  }
}

template <class Handle>
template <class T>
void PlayerCommandRecord<Handle>::Read(CIStream& in, PlayerId player) requires std::same_as<Handle, OwnedCommand> {
  std::int16_t groups = 0;
  in >> groups;
  for (std::int16_t g = 0; g < groups; ++g) {
    std::int16_t group = 0;
    std::uint8_t count = 0;
    in >> group >> count;
    if constexpr (requires { CompactBytes<T>::kSize; }) {
      // The group's bodies all there: one bounds check, no call a command.
      constexpr std::uint32_t kSize = CompactBytes<T>::kSize;
      if (const std::uint8_t* bytes = in.Buffer().At(in.Position(), count * kSize)) {
        // Groups come in ascending order: the group's commands go at the
        // end, in room made once (doubling, as the vector would).
        const bool at_end = entries_.empty() || entries_.back().group <= group;
        if (at_end && entries_.capacity() - entries_.size() < count)
          entries_.reserve(std::max(entries_.size() + count, 2 * entries_.capacity()));
        for (std::uint8_t c = 0; c < count; ++c, bytes += kSize) {
          OwnedCommand made(new T());
          auto& command = static_cast<T&>(*made);
          command.BarIndex = group;
          command.m_player_id = player;
          CompactBytes<T>::Read(command, bytes);
          in.SetPosition(in.Position() + kSize);
          if (at_end) {
            entries_.push_back({group, std::move(made)});
          } else {
            Add(group, std::move(made));
          }
        }
        continue;
      }
    }
    for (std::uint8_t c = 0; c < count; ++c) {
      // Filed once read whole; one whose body ends early goes.
      OwnedCommand made(new T());
      auto& command = static_cast<T&>(*made);
      command.BarIndex = group;
      command.m_player_id = player;
      command.T::ReadCompact(in);
      Add(group, std::move(made));
    }
  }
}

// CommandCompressor

template <class Handle>
bool CommandCompressor<Handle>::Add(Handle& command) {
  if (command->GetCommandId() != command_id_) return false;
  Take(command);
  return true;
}

template <class Handle>
void CommandCompressor<Handle>::Take(Handle& command) {
  const std::int32_t bar = BarIndexOf(*command, command_id_);
  if ((bar < INT16_MIN || bar > INT16_MAX) && !wide_bar_) {
    wide_bar_ = true;
    first_wide_bar_ = bar;
  }
  players_[command->GetCommandPlayerId().value].Add(static_cast<std::int16_t>(bar), std::move(command));
}

template <class Handle>
bool CommandCompressor<Handle>::HasWideBar(std::int32_t& bar) const {
  bar = first_wide_bar_;
  return wide_bar_;
}

template <class Handle>
void CommandCompressor<Handle>::Write(COStream& out) const {
  out << static_cast<std::uint8_t>(players_.size());
  for (const auto& [player, record] : players_) {
    out << player;
    record.Write(out);
  }
}

template <class Handle>
template <class H>
requires std::same_as<H, OwnedCommand>
void CommandCompressor<Handle>::Read(CIStream& in) {
  std::uint8_t players = 0;
  in >> players;
  for (std::uint8_t p = 0; p < players; ++p) {
    long long id = 0;
    in >> id;
    PlayerCommandRecord<Handle>& record = players_[id];
    if (const int kind = KindIndex(command_id_); kind >= 0)
      (record.*kKinds[static_cast<std::size_t>(kind)].read)(in, PlayerId(id));
  }
}

// CommandGroups

template <class Handle>
CommandGroups<Handle>::CommandGroups()
    : compressors_{CommandCompressor<Handle>(kKinds[0].command_id), CommandCompressor<Handle>(kKinds[1].command_id),
                   CommandCompressor<Handle>(kKinds[2].command_id), CommandCompressor<Handle>(kKinds[3].command_id),
                   CommandCompressor<Handle>(kKinds[4].command_id), CommandCompressor<Handle>(kKinds[5].command_id),
                   CommandCompressor<Handle>(kKinds[6].command_id)} {}

template <class Handle>
void CommandGroups<Handle>::Add(std::int32_t key, Handle command) {
  if (const int kind = KindIndex(command->GetCommandId()); kind >= 0) {
    compressors_[static_cast<std::size_t>(kind)].Take(command);
    return;
  }
  uncompressed_.emplace_back(key, std::move(command));
}

template <class Handle>
bool CommandGroups<Handle>::CheckLimits(LimitError& error) const {
  for (const CommandCompressor<Handle>& compressor : compressors_) {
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

template <class Handle>
void CommandGroups<Handle>::Write(COStream& out) const {
  for (const Entry& entry : uncompressed_) {
    out << entry.first << entry.second->GetCommandId();
    entry.second->WriteFields(out);
  }
  for (const CommandCompressor<Handle>& compressor : compressors_) {
    out << std::int32_t{0} << compressor.GetCommandId();
    compressor.Write(out);
  }
}

template <class Handle>
std::size_t CommandGroups<Handle>::CommandCount() const {
  std::size_t count = 0;
  ForEach([&count](std::int32_t, const I_GameCommand&) { ++count; });
  return count;
}

template class PlayerCommandRecord<OwnedCommand>;
template class PlayerCommandRecord<ViewedCommand>;
template class CommandCompressor<OwnedCommand>;
template class CommandCompressor<ViewedCommand>;
template class CommandGroups<OwnedCommand>;
template class CommandGroups<ViewedCommand>;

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
      for (const PlayerCommandRecord<OwnedCommand>::Entry& entry : player.second.Entries()) {
        OwnedCommand clone(entry.command->Clone());
        copy.compressors_[k].Add(clone);
      }
  compressors_ = std::move(copy.compressors_);
  uncompressed_ = std::move(copy.uncompressed_);
  return *this;
}

CommandCompressor<OwnedCommand>* CommandCompressMng::CompressorOf(std::int32_t command_id) {
  const int kind = KindIndex(command_id);
  return kind >= 0 ? &compressors_[static_cast<std::size_t>(kind)] : nullptr;
}

bool CommandCompressMng::Read(CIStream& in) {
  while (in.Remaining() > 0) {
    std::int32_t key = 0, command_id = 0;
    in >> key >> command_id;
    if (CommandCompressor<OwnedCommand>* compressor = CompressorOf(command_id)) {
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
