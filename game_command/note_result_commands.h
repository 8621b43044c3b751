/*
 * Defines the scoring commands as plain value classes whose own members, where they have any, are
 * tied to names by a VariantKeys() table. The named form is built from the root class down, base
 * keys before own keys, while the field stream runs the other way, own fields before base fields.
 * Results that extend a single note derive from NoteResultCmd and inherit its delivery flags; the
 * others derive from NoteBarResultCmd or directly from GameCommandBase. Classes that override
 * WriteCompact and ReadCompact do so as a pair, and the rest use the nearest base's pair, which
 * for GameCommandBase writes and reads nothing.
 */
#pragma once
// The note, bar and beat results of every play style, and the other scoring
// commands of the styles. Members are named after the keys of their
// named-field form and declared in its order, unless noted.
#include <cstdint>
#include <map>
#include <vector>

#include "game_command/game_command.h"

namespace KOV_CLIENT {

// The macro below needs just the name of the type, at global scope, so it is declared here and
// defined further down.
struct AINoteBarResult;

}  // namespace KOV_CLIENT

KOV_REFLECTED_CLASS(KOV_CLIENT::AINoteBarResult, 4000, 1000);

namespace KOV_CLIENT {

// The result of one note. Its two flags answer IsNeedToNet and
// IsNeedToLocal; they and the key-note flag's place between them and
// ScoreFlipCount are part of its field stream, not of its named form.
class NoteResultCmd : public GameCommandImpl<NoteResultCmd, GameCommandBase> {
 public:
  // Answered per object, not per class: clearing the flag changes the answer for this one command.
  // The derived note results inherit this, as none of them overrides it.
  bool IsNeedToNet() const override { return m_need_to_net; }
  bool IsNeedToLocal() const override { return m_need_to_local; }
  // Slot 21: the key-note flag ("IsKeyNote").
  virtual bool IsKeyNote() const { return m_IsKeyNote; }
  // Slots 8 and 9: its compact form (compact_forms.cpp).
  void WriteCompact(COStream& out) const override;
  // Has to consume exactly what WriteCompact produced. Of m_extra_value just the low 24 bits
  // travel in a compact form, so 16777221 (2^24 + 5) is sent as 5.
  void ReadCompact(CIStream& in) override;

  // Compares the base part too: two results with equal members but a different player id or
  // m_extra_value are not equal.
  bool operator==(const NoteResultCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = NoteResultCmd;
    // The two delivery flags have no key, so ReadFromVariant leaves them as they were; on a newly
    // made command both stay true.
    return Keys<C>(Key("Result", &C::Result), Key("BarIndex", &C::BarIndex), Key("NoteIndex", &C::NoteIndex),
                   Key("TrackIndex", &C::TrackIndex), Key("ScoreFlipCount", &C::ScoreFlipCount),
                   Key("IsKeyNote", &C::m_IsKeyNote));
  }

  std::int32_t Result = 0;
  std::int32_t BarIndex = 0;
  // Starts at -1 while the other ints start at 0, so a command that was never filled in does not
  // pass for note 0.
  std::int32_t NoteIndex = -1;
  std::int32_t TrackIndex = 0;
  std::int32_t ScoreFlipCount = 0;
  bool m_need_to_net = true;
  bool m_need_to_local = true;
  bool m_IsKeyNote = false;
};

// The result of one bar.
class NoteBarResultCmd : public GameCommandImpl<NoteBarResultCmd, GameCommandBase> {
 public:
  // Slots 8 and 9: its compact form (compact_forms.cpp).
  void WriteCompact(COStream& out) const override;
  // A class derived from this one without its own pair, such as CoupleBarResultCmd, is read
  // through this function.
  void ReadCompact(CIStream& in) override;

  bool operator==(const NoteBarResultCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = NoteBarResultCmd;
    return Keys<C>(Key("Result", &C::Result), Key("BarIndex", &C::BarIndex), Key("ScoreFlipCount", &C::ScoreFlipCount));
  }

  std::int32_t Result = 0;
  // Starts at -1 here, but at 0 in NoteResultCmd; do not test both classes for "no bar" in the
  // same way.
  std::int32_t BarIndex = -1;
  std::int32_t ScoreFlipCount = 0;
};

// Adds two fields to a note result. In the stream they come before the inherited ones, from Result
// to m_IsKeyNote; in the named form they come last, after CommandId, PlayerId and the six note
// keys.
class DjNoteResultCmd : public GameCommandImpl<DjNoteResultCmd, NoteResultCmd> {
 public:
  // Slots 8 and 9: its compact form (compact_forms.cpp).
  void WriteCompact(COStream& out) const override;
  void ReadCompact(CIStream& in) override;

  bool operator==(const DjNoteResultCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = DjNoteResultCmd;
    return Keys<C>(Key("LocalTime", &C::LocalTime), Key("DJRType", &C::DJRType));
  }

  std::int32_t LocalTime = 0;
  std::int32_t DJRType = 0;
};

// The result of one beat of a bar.
class DynamicBeatResultCmd : public GameCommandImpl<DynamicBeatResultCmd, GameCommandBase> {
 public:
  bool operator==(const DynamicBeatResultCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = DynamicBeatResultCmd;
    return Keys<C>(Key("BarIndex", &C::BarIndex), Key("BeatIndex", &C::BeatIndex), Key("Result", &C::Result));
  }

  std::int32_t BarIndex = -1;
  std::int32_t BeatIndex = -1;
  // All three members start at -1, so 0 is distinguishable from a value that was never set.
  std::int32_t Result = -1;
};

// Has no compact pair of its own, so WriteCompact and ReadCompact are those of NoteBarResultCmd;
// dir is declared for the field stream and the named form.
class CoupleBarResultCmd : public GameCommandImpl<CoupleBarResultCmd, NoteBarResultCmd> {
 public:
  bool operator==(const CoupleBarResultCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = CoupleBarResultCmd;
    return Keys<C>(Key("dir", &C::dir));
  }

  std::int32_t dir = 0;
};

// Same shape as DjNoteResultCmd, but a separate class with its own id and a DrumRType key, so
// neither form can stand in for the other.
class DrumNoteResultCmd : public GameCommandImpl<DrumNoteResultCmd, NoteResultCmd> {
 public:
  // Slots 8 and 9: its compact form (compact_forms.cpp).
  void WriteCompact(COStream& out) const override;
  void ReadCompact(CIStream& in) override;

  bool operator==(const DrumNoteResultCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = DrumNoteResultCmd;
    return Keys<C>(Key("LocalTime", &C::LocalTime), Key("DrumRType", &C::DrumRType));
  }

  std::int32_t LocalTime = 0;
  std::int32_t DrumRType = 0;
};

// Without a compact pair of its own it uses NoteResultCmd's, whose class does not know DrumCount.
// Send it as a field stream or in the named form when the count matters.
class DrumContinuousNoteResultCmd : public GameCommandImpl<DrumContinuousNoteResultCmd, NoteResultCmd> {
 public:
  bool operator==(const DrumContinuousNoteResultCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = DrumContinuousNoteResultCmd;
    return Keys<C>(Key("DrumCount", &C::DrumCount));
  }

  std::int32_t DrumCount = 0;
};

class TouchNoteResultCmd : public GameCommandImpl<TouchNoteResultCmd, NoteResultCmd> {
 public:
  bool operator==(const TouchNoteResultCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = TouchNoteResultCmd;
    return Keys<C>(Key("FirstResult", &C::FirstResult), Key("stNote", &C::stNote));
  }

  // -1 until set, whereas the inherited Result starts at 0; the two results are independent fields
  // and nothing here keeps them in step.
  std::int32_t FirstResult = -1;
  bool stNote = false;
};

// Carries nothing but the inherited player id and extra value; the command id alone tells what
// happened. With no key table, its named form ends after CommandId and PlayerId, and comparison
// falls to the inherited operator.
class TouchEnterMissCmd : public GameCommandImpl<TouchEnterMissCmd, GameCommandBase> {};

// The outcome of a combo segment of the touch style.
class TouchSegComboCmd : public GameCommandImpl<TouchSegComboCmd, GameCommandBase> {
 public:
  bool operator==(const TouchSegComboCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = TouchSegComboCmd;
    return Keys<C>(Key("SegIndex", &C::SegIndex), Key("Succ", &C::Succ));
  }

  std::int32_t SegIndex = 0;
  // Starts as true, so a failed segment has to be set explicitly.
  bool Succ = true;
};

class TouchStSuccCmd : public GameCommandImpl<TouchStSuccCmd, GameCommandBase> {
 public:
  bool operator==(const TouchStSuccCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = TouchStSuccCmd;
    return Keys<C>(Key("StIndex", &C::StIndex));
  }

  std::int32_t StIndex = 0;
};

// A bool sits between two ints. The stream has neither tags nor padding, so writer and reader must
// agree on this order.
class GuitarNoteResultCmd : public GameCommandImpl<GuitarNoteResultCmd, NoteResultCmd> {
 public:
  bool operator==(const GuitarNoteResultCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = GuitarNoteResultCmd;
    return Keys<C>(Key("GuitarComboCnt", &C::GuitarComboCnt), Key("GuitarContPlunk", &C::GuitarContPlunk),
                   Key("GuitarPluckOverCnt", &C::GuitarPluckOverCnt));
  }

  std::int32_t GuitarComboCnt = 0;
  bool GuitarContPlunk = false;
  std::int32_t GuitarPluckOverCnt = 0;
};

// Like TouchEnterMissCmd, a command without members of its own; it differs from it by command id
// and name.
class PveEnterMissCmd : public GameCommandImpl<PveEnterMissCmd, GameCommandBase> {};

class PveNoteResultCmd : public GameCommandImpl<PveNoteResultCmd, NoteResultCmd> {
 public:
  bool operator==(const PveNoteResultCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = PveNoteResultCmd;
    return Keys<C>(Key("FirstResult", &C::FirstResult));
  }

  std::int32_t FirstResult = -1;
};

// Overrides the compact pair, so a field added here has to be considered in three places: the key
// table, the record and the compact form.
class ParkourNoteResultCmd : public GameCommandImpl<ParkourNoteResultCmd, NoteResultCmd> {
 public:
  // Slots 8 and 9: its compact form (compact_forms.cpp).
  void WriteCompact(COStream& out) const override;
  void ReadCompact(CIStream& in) override;

  bool operator==(const ParkourNoteResultCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = ParkourNoteResultCmd;
    // Five own keys follow the inherited ones. The names are matched as written, including the
    // capitals of "PARKOURRType".
    return Keys<C>(Key("PARKOURRType", &C::PARKOURRType), Key("ComboHitCount", &C::ComboHitCount),
                   Key("ComboHitNeedCount", &C::ComboHitNeedCount), Key("ComboHitMinCount", &C::ComboHitMinCount),
                   Key("FireMusicTime", &C::FireMusicTime));
  }

  std::int32_t PARKOURRType = 0;
  std::int32_t ComboHitCount = 0;
  std::int32_t ComboHitNeedCount = 0;
  std::int32_t ComboHitMinCount = 0;
  std::int32_t FireMusicTime = 0;
};

class FreeFlipCmd : public GameCommandImpl<FreeFlipCmd, GameCommandBase> {
 public:
  bool operator==(const FreeFlipCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = FreeFlipCmd;
    return Keys<C>(Key("Freeflip", &C::Freeflip));
  }

  std::int32_t Freeflip = 0;
};

// Its type and time keys are NoteResultType and CmdLocalTime, unlike the LocalTime used by the DJ,
// drum, track and impact results.
class R2BeatNoteResultCmd : public GameCommandImpl<R2BeatNoteResultCmd, NoteResultCmd> {
 public:
  // Slots 8 and 9: its compact form (compact_forms.cpp).
  void WriteCompact(COStream& out) const override;
  void ReadCompact(CIStream& in) override;

  bool operator==(const R2BeatNoteResultCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = R2BeatNoteResultCmd;
    return Keys<C>(Key("NoteResultType", &C::NoteResultType), Key("CmdLocalTime", &C::CmdLocalTime));
  }

  std::int32_t NoteResultType = 0;
  std::int32_t CmdLocalTime = 0;
};

// Score added by a long note of the track style.
class TrackLongNoteAddSorceCmd : public GameCommandImpl<TrackLongNoteAddSorceCmd, GameCommandBase> {
 public:
  bool operator==(const TrackLongNoteAddSorceCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = TrackLongNoteAddSorceCmd;
    return Keys<C>(Key("notelevelresult", &C::notelevelresult));
  }

  // Starts at -1, so a level result of 0 remains distinct from an unset one.
  std::int32_t notelevelresult = -1;
};

// One bar result of the AI player.
struct AINoteBarResult {
  friend bool operator==(const AINoteBarResult&, const AINoteBarResult&) = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = AINoteBarResult;
    // The bar index is named before the result although the members are declared the other way
    // round; the hand-written record follows the declaration, not this table.
    return Keys<C>(Key("m_playerid", &C::m_playerid), Key("m_bar_index", &C::m_bar_index),
                   Key("m_result", &C::m_result), Key("m_scoreflipcount", &C::m_scoreflipcount));
  }

  PlayerId m_playerid;
  std::int32_t m_result = 0;
  std::int32_t m_bar_index = 0;
  std::int32_t m_scoreflipcount = 0;
};

// The AI player's bar results by bar index.
class AINoteBarResultCmd : public GameCommandImpl<AINoteBarResultCmd, GameCommandBase> {
 public:
  bool operator==(const AINoteBarResultCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = AINoteBarResultCmd;
    // Nested form: bar 9 with two results gives one "pair" with barIdx 9 and a result_vec of two
    // "result" elements, each written by AINoteBarResult's own keys.
    return Keys<C>(Key("m_AI_notebar_results", &C::m_AI_notebar_results,
                       MapOf("pair", Key("barIdx"), Key("result_vec", ListOf("result")))));
  }

  // The bar index occurs twice, as the map key and as m_bar_index in each result. Nothing here
  // makes them agree, so whoever fills the map must set both.
  std::map<std::int32_t, std::vector<AINoteBarResult>> m_AI_notebar_results;
};

// Derives from NoteResultCmd, so it also has a TrackIndex; TrackRType is a separate field with its
// own key.
class TrackNoteResultCmd : public GameCommandImpl<TrackNoteResultCmd, NoteResultCmd> {
 public:
  // Slots 8 and 9: its compact form (compact_forms.cpp).
  void WriteCompact(COStream& out) const override;
  void ReadCompact(CIStream& in) override;

  bool operator==(const TrackNoteResultCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = TrackNoteResultCmd;
    return Keys<C>(Key("LocalTime", &C::LocalTime), Key("TrackRType", &C::TrackRType));
  }

  std::int32_t LocalTime = 0;
  std::int32_t TrackRType = 0;
};

// The start or end of the impact style's show time.
class ImpactShowTimeCmd : public GameCommandImpl<ImpactShowTimeCmd, GameCommandBase> {
 public:
  bool operator==(const ImpactShowTimeCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = ImpactShowTimeCmd;
    // One command serves both the start and the end; m_begin_or_end tells them apart and is true
    // unless set.
    return Keys<C>(Key("m_acctime", &C::m_acctime), Key("m_begin_or_end", &C::m_begin_or_end));
  }

  std::int32_t m_acctime = 0;
  bool m_begin_or_end = true;
};

// Has a third field, ComboCount, beyond the time and type pair of the DJ, drum and track results,
// so their compact code cannot simply be reused for it.
class ImpactNoteResultCmd : public GameCommandImpl<ImpactNoteResultCmd, NoteResultCmd> {
 public:
  // Slots 8 and 9: its compact form (compact_forms.cpp).
  void WriteCompact(COStream& out) const override;
  void ReadCompact(CIStream& in) override;

  bool operator==(const ImpactNoteResultCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = ImpactNoteResultCmd;
    return Keys<C>(Key("LocalTime", &C::LocalTime), Key("ImpactRType", &C::ImpactRType),
                   Key("ComboCount", &C::ComboCount));
  }

  std::int32_t LocalTime = 0;
  std::int32_t ImpactRType = 0;
  std::int32_t ComboCount = 0;
};

// Derives from GameCommandBase, not from NoteResultCmd: it has no note index and no delivery
// flags, and both delivery questions are answered with true.
class ImpactNoteCountCmd : public GameCommandImpl<ImpactNoteCountCmd, GameCommandBase> {
 public:
  bool operator==(const ImpactNoteCountCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = ImpactNoteCountCmd;
    return Keys<C>(Key("m_note_count", &C::m_note_count), Key("m_st_score", &C::m_st_score),
                   Key("m_combo_count", &C::m_combo_count));
  }

  std::int32_t m_note_count = 0;
  std::int32_t m_st_score = 0;
  std::int32_t m_combo_count = 0;
};

// The score a player added on one note of the impact style.
class ImpactSyncScoreCmd : public GameCommandImpl<ImpactSyncScoreCmd, GameCommandBase> {
 public:
  bool operator==(const ImpactSyncScoreCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = ImpactSyncScoreCmd;
    return Keys<C>(Key("m_playerId", &C::m_playerId), Key("m_barIndex", &C::m_barIndex),
                   Key("m_noteIndex", &C::m_noteIndex), Key("m_trackIndex", &C::m_trackIndex),
                   Key("m_addScore", &C::m_addScore));
  }

  // Not the inherited m_player_id: SetPlayerId leaves this one unchanged and GetPlayerId does not
  // return it. The named form holds both, as "PlayerId" and "m_playerId".
  PlayerId m_playerId;
  std::int32_t m_barIndex = 0;
  std::int32_t m_noteIndex = 0;
  std::int32_t m_trackIndex = 0;
  std::int32_t m_addScore = 0;
};

// A result at one bar of the H5 mode, with the score and combo.
class H5NoteResultCmd : public GameCommandImpl<H5NoteResultCmd, GameCommandBase> {
 public:
  bool operator==(const H5NoteResultCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = H5NoteResultCmd;
    // Reads in the order of the members. The added and the current score are carried side by side;
    // this class derives neither from the other.
    return Keys<C>(Key("m_barIndex", &C::m_barIndex), Key("m_result", &C::m_result), Key("m_addscore", &C::m_addscore),
                   Key("m_curscore", &C::m_curscore), Key("m_mul_per", &C::m_mul_per),
                   Key("m_cur_combo", &C::m_cur_combo));
  }

  // Starts at 0, not -1 as in NoteBarResultCmd, so an unfilled command looks like one for bar 0.
  std::int32_t m_barIndex = 0;
  std::int32_t m_result = 0;
  std::int32_t m_addscore = 0;
  std::int32_t m_curscore = 0;
  std::int32_t m_mul_per = 0;
  std::int32_t m_cur_combo = 0;
};

}  // namespace KOV_CLIENT
