#pragma once
// The survival mode (survivors, losers and ghosts, the reply, the tasks),
// the elimination mode (scores, attacks, the winning team) and the bomberman
// mode (a player's move). Members are named after the keys of their
// named-field form, declared in the order given.
#include <cstdint>
#include <string>
#include <vector>

#include "game_command/game_command.h"

namespace KOV_CLIENT {

struct SurvivalPlayerScore;
struct EliminationPlayerSyncInfo;
struct EliminationAttackInfo;
struct SurvivalTaskEntry;

}  // namespace KOV_CLIENT

KOV_REFLECTED_CLASS(KOV_CLIENT::SurvivalPlayerScore, 4000, 1170);
KOV_REFLECTED_CLASS(KOV_CLIENT::EliminationPlayerSyncInfo, 4000, 1180);
KOV_REFLECTED_CLASS(KOV_CLIENT::EliminationAttackInfo, 4000, 1190);
KOV_REFLECTED_CLASS(KOV_CLIENT::SurvivalTaskEntry, 4000, 1200);

namespace KOV_CLIENT {

struct SurvivalPlayerScore {
  friend bool operator==(const SurvivalPlayerScore&, const SurvivalPlayerScore&) = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = SurvivalPlayerScore;
    return Keys<C>(Key("ID", &C::ID), Key("Score", &C::Score));
  }

  PlayerId ID;
  std::int32_t Score = 0;
};

// The state of a survival match at a bar.
class CSurvivalSyncCmd : public GameCommandImpl<CSurvivalSyncCmd, GameCommandBase> {
 public:
  bool operator==(const CSurvivalSyncCmd&) const = default;

  // The two score lists hold what the tree gives; the ghosts are added.
  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = CSurvivalSyncCmd;
    return Keys<C>(Key("BarIdx", &C::BarIdx), Key("Survivors", &C::Survivors, ListOf("Info")).Replaced(),
                   Key("Losers", &C::Losers, ListOf("Info")).Replaced(), Key("Ghosters", &C::Ghosters, ListOf("id")));
  }

  std::int32_t BarIdx = 0;
  std::vector<SurvivalPlayerScore> Survivors;
  std::vector<SurvivalPlayerScore> Losers;
  // The players who have become ghosts.
  std::vector<long long> Ghosters;
};

class CSurvivalSyncReplyCmd : public GameCommandImpl<CSurvivalSyncReplyCmd, GameCommandBase> {
 public:
  bool operator==(const CSurvivalSyncReplyCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = CSurvivalSyncReplyCmd;
    return Keys<C>(Key("TotalAdjustBars", &C::TotalAdjustBars), Key("Side", &C::Side), Key("Pos", &C::Pos));
  }

  std::int32_t TotalAdjustBars = 0;
  std::int32_t Side = 0;
  std::int32_t Pos = -1;
};

struct EliminationPlayerSyncInfo {
  friend bool operator==(const EliminationPlayerSyncInfo&, const EliminationPlayerSyncInfo&) = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = EliminationPlayerSyncInfo;
    return Keys<C>(Key("PlayerID", &C::PlayerID), Key("Score", &C::Score), Key("m_attack_count", &C::m_attack_count),
                   Key("m_attacked_count", &C::m_attacked_count), Key("LP", &C::LP), Key("BarIndex", &C::BarIndex));
  }

  PlayerId PlayerID;
  std::int32_t Score = 0;
  std::int32_t LP = 0;
  std::int32_t BarIndex = 0;
  std::int32_t m_attack_count = 0;
  std::int32_t m_attacked_count = 0;
};

struct EliminationAttackInfo {
  friend bool operator==(const EliminationAttackInfo&, const EliminationAttackInfo&) = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = EliminationAttackInfo;
    return Keys<C>(Key("Attacker", &C::Attacker), Key("Target", &C::Target));
  }

  PlayerId Attacker;
  PlayerId Target;
};

// The state of an elimination match.
class EliminationSyncCmd : public GameCommandImpl<EliminationSyncCmd, GameCommandBase> {
 public:
  bool operator==(const EliminationSyncCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = EliminationSyncCmd;
    return Keys<C>(Key("PlayerSyncInfos", &C::PlayerSyncInfos, ListOf("PlayerSyncInfo")),
                   Key("AttackInfos", &C::AttackInfos, ListOf("AttackInfo")), Key("SyncBarIndex", &C::SyncBarIndex),
                   Key("AttackType", &C::AttackType), Key("WinTeam", &C::WinTeam));
  }

  std::vector<EliminationPlayerSyncInfo> PlayerSyncInfos;
  std::vector<EliminationAttackInfo> AttackInfos;
  std::int32_t SyncBarIndex = 0;
  std::int32_t AttackType = 0;
  std::int32_t WinTeam = 0;
};

// A player's move or action, stamped with the frame it was sent in.
class BombermanMoveCommand : public GameCommandImpl<BombermanMoveCommand, GameCommandBase> {
 public:
  bool IsSpecialCommand() const override { return true; }
  // Slots 21 and 22.
  virtual void SetSendFrame(std::int32_t frame) { sendFrame = frame; }
  virtual std::int32_t GetSendFrame() const { return sendFrame; }

  bool operator==(const BombermanMoveCommand&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = BombermanMoveCommand;
    return Keys<C>(Key("Action", &C::Action), Key("sendFrame", &C::sendFrame));
  }

  std::int32_t Action = -1;
  std::int32_t sendFrame = 0;
};

// A survival task, as the named form builds one without keys.
struct SurvivalTaskEntry {
  friend bool operator==(const SurvivalTaskEntry&, const SurvivalTaskEntry&) = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = SurvivalTaskEntry;
    return Keys<C>(Key("tasktype", &C::tasktype), Key("type", &C::type), Key("param1", &C::param1),
                   Key("param2", &C::param2), Key("param3", &C::param3), Key("param4", &C::param4),
                   Key("param5", &C::param5), Key("desc", &C::desc));
  }

  std::int32_t tasktype = -1;
  std::int32_t type = -1;
  std::int32_t param1 = 0;
  std::int32_t param2 = 0;
  std::int32_t param3 = 0;
  std::int32_t param4 = -3;
  std::string param5;
  std::string desc;
};

class SurvivalTaskInfoCmd : public GameCommandImpl<SurvivalTaskInfoCmd, GameCommandBase> {
 public:
  bool operator==(const SurvivalTaskInfoCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = SurvivalTaskInfoCmd;
    return Keys<C>(Key("SurvivalTaskData", &C::SurvivalTaskData, ListOf("oneTaskData")),
                   Key("curr_round", &C::curr_round));
  }

  std::vector<SurvivalTaskEntry> SurvivalTaskData;
  std::int32_t curr_round = 0;
};

}  // namespace KOV_CLIENT
