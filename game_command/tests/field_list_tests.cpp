// A class's two lists of its own fields: its reflected description (which
// the field stream walks) and its named form's key table. Most classes keep
// one list, the description being made from the keys; the classes below
// keep both on purpose, and what sets their lists apart is written here, so
// that a key added to one list and not the other fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/reflection/class.h"
#include "core/variant/variant_unknown.h"
#include "game_command/game_commands.h"
#include "game_command/tests/command_test_support.h"

namespace {

using namespace command_tests;
using Names = std::vector<std::string>;

struct Lists {
  std::string class_name;
  Names fields;  // the reflected description's, in order
  Names keys;    // the key table's, in order
};

template <class T>
Lists ListsOf(const char* class_name) {
  Lists lists{class_name, {}, {}};
  if (const oxa::reflection::Class* cls = oxa::reflection::FindClassByName(class_name))
    for (const auto& field : cls->Fields()) lists.fields.push_back(field->Name());
  // The keys a default value's table writes (an entry of the class's own
  // writes the keys it gives).
  if constexpr (variant_form::HasOwnKeys<T>) {
    const std::unique_ptr<variant> tree(variant_unknown::Create(VariantKind::Compound));
    T::VariantKeys().WriteInto(*tree, T{});
    for (unsigned i = 0; i < tree->Count(); ++i) {
      std::string name;
      tree->NameAt(name, static_cast<int>(i));
      lists.keys.push_back(name);
    }
  }
  return lists;
}

// Every command class, then the element records with a description and a
// key table of their own.
std::vector<Lists> EveryClass() {
  std::vector<Lists> all;
#define KOV_LISTS_OF(id, name, cls, base) all.push_back(ListsOf<cls>(#cls));
  KOV_GAME_COMMAND_TABLE(KOV_LISTS_OF)
#undef KOV_LISTS_OF
  for (Lists lists : {ListsOf<AINoteBarResult>("AINoteBarResult"),
                      ListsOf<ChineseValentineCondition>("ChineseValentineCondition"),
                      ListsOf<CoupleActionData>("CoupleActionData"),
                      ListsOf<CoupleQuestionData>("CoupleQuestionData"),
                      ListsOf<CoupleTouchQuestionData>("CoupleTouchQuestionData"),
                      ListsOf<EliminationAttackInfo>("EliminationAttackInfo"),
                      ListsOf<EliminationPlayerSyncInfo>("EliminationPlayerSyncInfo"),
                      ListsOf<FunMusicTaskEntry>("FunMusicTaskEntry"),
                      ListsOf<ParkourComboSpeedData>("ParkourComboSpeedData"),
                      ListsOf<ParkourLogicData>("ParkourLogicData"),
                      ListsOf<ParkourWatchPlayerData>("ParkourWatchPlayerData"),
                      ListsOf<PassionHeartData>("PassionHeartData"),
                      ListsOf<PetSkillRequestInfo>("PetSkillRequestInfo"),
                      ListsOf<PveDelayedReportEntry>("PveDelayedReportEntry"),
                      ListsOf<PveLevelRewardItem>("PveLevelRewardItem"),
                      ListsOf<PveLifeSyncEntry>("PveLifeSyncEntry"),
                      ListsOf<SpyPrankEffectInfo>("SpyPrankEffectInfo"),
                      ListsOf<SurvivalPlayerScore>("SurvivalPlayerScore"),
                      ListsOf<SurvivalTaskEntry>("SurvivalTaskEntry"),
                      ListsOf<TreasureBoxEntry>("TreasureBoxEntry")})
    all.push_back(std::move(lists));
  return all;
}

// The classes that keep two lists, and how they differ: the names only the
// description has, the names only the form has, and whether the names they
// share come in another order.
struct Apart {
  const char* class_name;
  std::set<std::string> fields_only;
  std::set<std::string> keys_only;
  bool reordered;
};

const Apart kApart[] = {
    // The base's form is "CommandId" and "PlayerId", written by WriteToVariant.
    {"GameCommandBase", {"m_player_id", "m_extra_value"}, {}, false},
    {"NoteResultCmd", {"m_need_to_net", "m_need_to_local", "m_IsKeyNote"}, {"IsKeyNote"}, false},
    {"AssistEquipRequestCmd", {}, {}, true},
    {"AssistEquipUseCmd", {}, {}, true},
    // The results travel in the command's own event body.
    {"RespRoundCmd", {"m_round_value"}, {}, false},
    {"AddWatcherCmd", {"m_name", "m_value", "m_text"}, {"NameDataBuf"}, false},
    {"SendSubjectCmd", {}, {}, true},
    {"SendQuestionCmd", {"m_question_info"}, {"id", "m_question", "m_surprise", "answerList"}, false},
    {"SendAnswerTreasureBoxCmd", {}, {}, true},
    {"CoupleSelectResultCmd", {}, {}, true},
    {"PveLifeSyncCmd", {}, {}, true},
    {"GameLogicDataCmd", {"m_logic_data"}, {"ParkourLogicData"}, false},
    {"CoupleTouchQuestionCmd", {}, {}, true},
    {"IngameSpecialiseCmd", {}, {"spaceCountStr"}, false},
    {"CoupleSelectSendActionCmd", {}, {}, true},
    {"CoupleSendHeartCfgCmd", {}, {}, true},
    {"SpyVoteCountCmd", {}, {}, true},
    {"AINoteBarResult", {}, {}, true},
    {"CoupleQuestionData", {"a", "m_flag"}, {"a0", "a1"}, false},
    {"CoupleTouchQuestionData", {"m_value"}, {}, true},
    {"EliminationPlayerSyncInfo", {}, {}, true},
};

Names Without(const Names& names, const std::set<std::string>& left_out) {
  Names kept;
  for (const std::string& name : names)
    if (left_out.count(name) == 0) kept.push_back(name);
  return kept;
}

TEST(FieldLists, TheDescriptionAndTheFormListTheSameFieldsUnlessKeptApart) {
  RegisterDescriptions();
  std::set<std::string> seen;
  for (const Lists& lists : EveryClass()) {
    SCOPED_TRACE(lists.class_name);
    ASSERT_NE(oxa::reflection::FindClassByName(lists.class_name.c_str()), nullptr);
    const Apart* apart = nullptr;
    for (const Apart& a : kApart)
      if (lists.class_name == a.class_name) apart = &a;
    if (apart == nullptr) {
      EXPECT_EQ(lists.fields, lists.keys);
      continue;
    }
    seen.insert(apart->class_name);
    for (const std::string& name : apart->fields_only) {
      EXPECT_NE(std::find(lists.fields.begin(), lists.fields.end(), name), lists.fields.end()) << name;
      EXPECT_EQ(std::find(lists.keys.begin(), lists.keys.end(), name), lists.keys.end()) << name;
    }
    for (const std::string& name : apart->keys_only) {
      EXPECT_NE(std::find(lists.keys.begin(), lists.keys.end(), name), lists.keys.end()) << name;
      EXPECT_EQ(std::find(lists.fields.begin(), lists.fields.end(), name), lists.fields.end()) << name;
    }
    Names fields = Without(lists.fields, apart->fields_only);
    Names keys = Without(lists.keys, apart->keys_only);
    EXPECT_EQ(fields != keys, apart->reordered);
    std::sort(fields.begin(), fields.end());
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(fields, keys);
  }
  EXPECT_EQ(seen.size(), std::size(kApart));
}

}  // namespace
