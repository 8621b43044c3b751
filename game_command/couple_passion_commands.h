/*
 * Defines value classes that carry couple dance data in two forms, the field stream and the named
 * variant form. GameCommandImpl supplies id, name, cloning and both forms; a class here adds its
 * members, an equality and a VariantKeys() table tying members to names. In the named form the
 * inherited CommandId and PlayerId come first and the class's own keys follow. Renaming a key
 * string therefore changes the data format, while the member behind it can be renamed freely as
 * long as table and record follow.
 */
#pragma once
// The couple dance's note status, passion and hearts: the status of a note,
// the heart and 520 activity configurations, and passion results and
// changes. Members are named after the keys of their named-field form and
// declared in its order, unless noted.
#include <cstdint>
#include <map>
#include <vector>

#include "game_command/couple_commands.h"

namespace KOV_CLIENT {

// Declared ahead so that the macro below can name the type at global scope before its definition.
struct PassionHeartData;

}  // namespace KOV_CLIENT

KOV_REFLECTED_CLASS(KOV_CLIENT::PassionHeartData, 4000, 1080);

namespace KOV_CLIENT {

class CoupleNoteStatusCmd : public GameCommandImpl<CoupleNoteStatusCmd, GameCommandBase> {
 public:
  // Replaces the inherited answer of true; IsNeedToNet is left alone, so this command answers true
  // for net and false for local.
  bool IsNeedToLocal() const override { return false; }

  bool operator==(const CoupleNoteStatusCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = CoupleNoteStatusCmd;
    return Keys<C>(Key("barIndex", &C::barIndex), Key("noteIndex", &C::noteIndex));
  }

  std::int32_t barIndex = 0;
  std::int32_t noteIndex = 0;
};

// The heart configuration (declared in this order; the named form writes
// the four ints first).
class CoupleSendHeartCfgCmd : public GameCommandImpl<CoupleSendHeartCfgCmd, GameCommandBase> {
 public:
  bool operator==(const CoupleSendHeartCfgCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = CoupleSendHeartCfgCmd;
    // Each map entry becomes one named element: {3: 5} in barHitHeartMap gives a "pair" with
    // barHit 3 and heart 5. The mirror map uses pair1, barHit1 and heart1 instead, so the two sets
    // of names are not interchangeable.
    return Keys<C>(
        Key("questionAddHeart", &C::questionAddHeart), Key("coupleDancePerNoteHeart", &C::coupleDancePerNoteHeart),
        Key("perNumHeart", &C::perNumHeart), Key("couppleMinSameNote", &C::couppleMinSameNote),
        Key("barHitHeartMap", &C::barHitHeartMap, MapOf("pair", Key("barHit"), Key("heart"))),
        Key("mirrorBarRstHeartMap", &C::mirrorBarRstHeartMap, MapOf("pair1", Key("barHit1"), Key("heart1"))));
  }

  std::int32_t questionAddHeart = 0;
  std::map<std::int32_t, std::int32_t> barHitHeartMap;
  std::int32_t coupleDancePerNoteHeart = 0;
  std::int32_t perNumHeart = 0;
  std::map<std::int32_t, std::int32_t> mirrorBarRstHeartMap;
  // The spelling with a double p is also that of the key and of the Field name.
  std::int32_t couppleMinSameNote = 0;
};

// An element of passionHeartVec, not a command: it has no player id, no command id and no Release,
// and lives and dies with the vector holding it.
struct PassionHeartData {
  friend bool operator==(const PassionHeartData&, const PassionHeartData&) = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = PassionHeartData;
    return Keys<C>(Key("passion", &C::passion), Key("addHeart", &C::addHeart));
  }

  std::int32_t passion = 0;
  std::int32_t addHeart = 0;
};

// The 520 activity: a question, the passion per key and its limit, and the
// hearts per passion level.
class CoupleSend520ActivityCfgCmd : public GameCommandImpl<CoupleSend520ActivityCfgCmd, GameCommandBase> {
 public:
  bool operator==(const CoupleSend520ActivityCfgCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = CoupleSend520ActivityCfgCmd;
    return Keys<C>(Key("question", &C::question), Key("perKeyAddPassion", &C::perKeyAddPassion),
                   Key("maxPassion", &C::maxPassion),
                   Key("passionHeartVec", &C::passionHeartVec, ListOf("passionHeart")));
  }

  CoupleQuestionData question;
  std::int32_t perKeyAddPassion = 0;
  std::int32_t maxPassion = 0;
  // Order and duplicates are kept, and equality is order-sensitive: the same levels listed
  // differently compare unequal.
  std::vector<PassionHeartData> passionHeartVec;
};

class CouplePassionResultCmd : public GameCommandImpl<CouplePassionResultCmd, GameCommandBase> {
 public:
  bool operator==(const CouplePassionResultCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = CouplePassionResultCmd;
    return Keys<C>(Key("passionMap", &C::passionMap, MapOf("pair", Key("id"), Key("passion"))));
  }

  // Holds one passion value per player, in ascending id order. These ids are separate from the
  // inherited m_player_id, which the named form writes as "PlayerId" next to the map.
  std::map<PlayerId, std::int32_t> passionMap;
};

class CoupleAddPassionCmd : public GameCommandImpl<CoupleAddPassionCmd, GameCommandBase> {
 public:
  bool operator==(const CoupleAddPassionCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = CoupleAddPassionCmd;
    return Keys<C>(Key("m_addPassion", &C::m_addPassion));
  }

  // The player concerned is the inherited m_player_id; the command has no id field of its own.
  std::int32_t m_addPassion = 0;
};

class CoupleSyncPlayerPassionCmd : public GameCommandImpl<CoupleSyncPlayerPassionCmd, GameCommandBase> {
 public:
  bool operator==(const CoupleSyncPlayerPassionCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = CoupleSyncPlayerPassionCmd;
    return Keys<C>(Key("m_passion", &C::m_passion));
  }

  std::int32_t m_passion = 0;
};

}  // namespace KOV_CLIENT
