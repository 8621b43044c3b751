// The named-field variant form: every class's written tree, its reading
// back from text leaves, the mechanism's rules on typed leaves, missing keys,
// positions and duplicates, and the catalogues' special keys.
#include "game_command/game_commands.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/variant/variant_unknown.h"
#include "game_command/tests/variant_form_fixture.h"

namespace {

using namespace command_tests;

using namespace std::literals;

// One row of the expected-text table, in the notation of TreeText: a leaf is name:kind=value, with
// kind i, l, b, f or s, and braces hold children. The views point at string literals, so they stay
// valid for the whole run. Row 94 contains NUL characters and uses the sv suffix, which takes the
// length from the literal; a view made from a plain char pointer would end at the first NUL.
struct Form {
  // Picks the class in Create and Sample and is also printed as the CommandId leaf by WithKeys, so
  // one number drives both the command under test and the text expected of it.
  int id;
  // The children after "CommandId" and "PlayerId" of the sample's tree.
  std::string_view keys;
  // Those of a command that read the tree with text leaves, when they differ.
  std::string_view after_text = {};
};

// The sample of every class (the samples of the test support: every field
// differs from its default, the player id is -8000000001).
const Form kForms[] = {
    {0, ""},  // GameCommandBase
    // NoteResultCmd
    {1, "Result:i=3 BarIndex:i=12 NoteIndex:i=4 TrackIndex:i=2 ScoreFlipCount:i=1 IsKeyNote:b=true"},
    {2, "Result:i=5 BarIndex:i=9 ScoreFlipCount:i=17"},              // NoteBarResultCmd
    {4, "EquipItemId:l=292057776129 TargetId:l=44 IsSkill:b=true"},  // AssistEquipRequestCmd
    // AssistEquipUseCmd
    {5,
     "EquipItemId:l=292057776130 CanUse:b=true TargetId:l=45 RandomNumber:i=17 ItemStartBar:i=8 EquipDuration:i=4 "
     "IsSkill:b=false CDTime:i=30"},
    {8, ""},  // RespRoundCmd
    {9, ""},  // RoundStartCmd
    // AddWatcherCmd
    {10,
     "NameDataBuf:s=\"77617463686572\" PropList{PropNode{ItemId:l=1001 ItemCount:i=2} PropNode{ItemId:l=1002 "
     "ItemCount:i=3}} m_is_gm:b=true ByWatcherId:l=-5"},
    {11, "Enter:b=true"},                                  // PlayerChangeCmd
    {12, "targetId:l=46 itemId:l=292057776131 type:i=2"},  // AssistEquipRequestRejectCmd
    // FightModePowerSyncCmd
    {13, "DetBarIndex:i=3 PlayerId0:l=71 Power0:i=10 PlayerId1:l=72 Power1:i=20 Dance0:i=1 Dance1:i=2 DanceType:i=3"},
    // DjNoteResultCmd
    {14,
     "Result:i=3 BarIndex:i=12 NoteIndex:i=4 TrackIndex:i=2 ScoreFlipCount:i=1 IsKeyNote:b=true LocalTime:i=1000 "
     "DJRType:i=3"},
    {15, "BarIndex:i=6 BeatIndex:i=2 Result:i=1"},  // DynamicBeatResultCmd
    // CSurvivalSyncCmd
    {16,
     "BarIdx:i=20 Survivors{Info{ID:l=1 Score:i=100} Info{ID:l=2 Score:i=90}} Losers{Info{ID:l=3 Score:i=10}} "
     "Ghosters{id:l=4 id:l=5}"},
    {17, "TotalAdjustBars:i=3 Side:i=1 Pos:i=2"},  // CSurvivalSyncReplyCmd
    // EliminationSyncCmd
    {18,
     "PlayerSyncInfos{PlayerSyncInfo{PlayerID:l=1 Score:i=10 m_attack_count:i=2 m_attacked_count:i=1 LP:i=3 "
     "BarIndex:i=7}} AttackInfos{AttackInfo{Attacker:l=1 Target:l=2} AttackInfo{Attacker:l=2 Target:l=1}} "
     "SyncBarIndex:i=7 AttackType:i=1 WinTeam:i=2"},
    {19, "KeyType:i=1"},  // CWeddingButtonCmd
    {20, "KeyType:i=2"},  // CWeddingGuestReplyCmd
    {21, "KeyType:i=3"},  // CWeddingDeclarationCmd
    {22, ""},             // TimeReqCmd
    {23, ""},             // TimeReplyCmd
    // PetSkillRequestCmd
    {28,
     "req_info{pet_id:l=68719476737 buff_type:i=3 skill_id:l=137438953474 target_id:l=206158430211 "
     "sequence_id:i=77}"},
    // PetSkillCastCmd
    {29,
     "start_bar_index:i=14 req_info{pet_id:l=68719476737 buff_type:i=3 skill_id:l=137438953474 "
     "target_id:l=206158430211 sequence_id:i=77}"},
    {30, "beginTime:i=3 type:i=2 index:i=1 point:i=4 surprise_point:i=5"},  // SendSubjectCmd
    // SendQuestionCmd
    {31,
     "beginTime:i=10 index:i=2 id:i=7 m_question:s=\"which?\" m_surprise:b=true "
     "answerList{answer:s=\"this\" answer:s=\"that\"}"},
    {32, "questionIdx:i=2 answerIdx:i=1"},                                                   // SendAnswerCmd
    {33, "questionIdx:i=2 right:b=true adjscore:i=10 teamadjscore:i=20 answerPlayer:l=51"},  // SendAnswerResultCmd
    // SendAnswerAllResultCmd
    {34,
     "questionIdx:i=3 showResultTime:i=5 scoreMap{pair{id:l=-52 score:i=20} pair{id:l=51 score:i=10}} "
     "teamScoreMap{pair{index:i=0 score:i=30} pair{index:i=1 score:i=40}}"},
    {35, "showWinnerTime:i=6 winners{id:i=51 id:i=52}"},  // SendAnswerWinnerCmd
    // SendAnswerTreasureBoxCmd
    {36,
     "target:l=53 showBoxTime:i=7 boxs{box{type:i=1 id:l=356482285569 count:i=2} "
     "box{type:i=3 id:l=-1 count:i=0}}"},
    {37, "EquipItemId:l=292057776129 TargetId:l=44 IsSkill:b=true questionIdx:i=1"},  // AnswerAssistEquipRequestCmd
    // AnswerAssistEquipUseCmd
    {38,
     "EquipItemId:l=292057776130 CanUse:b=true TargetId:l=45 RandomNumber:i=17 ItemStartBar:i=8 EquipDuration:i=4 "
     "IsSkill:b=false CDTime:i=30 questionIdx:i=2 result:i=1"},
    {39, "boxIdx:i=1"},                                            // AnswerSelectBoxCmd
    {40, "groupIdx:i=1"},                                          // SelectGroupCmd
    {41, "groupIdx:i=2 pos:i=0"},                                  // SelectGroupResultCmd
    {42, "Result:i=5 BarIndex:i=9 ScoreFlipCount:i=17 dir:i=-2"},  // CoupleBarResultCmd
    {43, "barIndex:i=3 noteIndex:i=4"},                            // CoupleNoteStatusCmd
    // CoupleQuestionCmd
    {44,
     "question_list{question{text:s=\"question\" a0:s=\"yes\" a1:s=\"no\" type:i=2} question{text:s=\"second\" "
     "a0:s=\"a\" a1:s=\"\" type:i=1}}"},
    {45, "questionIdx:i=2 answerIdx:i=1"},  // CoupleSelectAnswerCmd
    // CoupleSelectResultCmd
    {46, "questionIdx:i=3 isChangePartner:b=true answerMap{pair{id:l=-1 answer:i=0} pair{id:l=7 answer:i=1}}"},
    {47, ""},                                                             // JumpToEndExibitionCmd
    {48, "canBroadCast:b=false sendFrame:i=10 serverReceiveFrame:i=12"},  // TestLatencyCommand
    {49, "Frame:i=20 sendFrame:i=21"},                                    // SyncFrameOverCommand
    {50, "Action:i=3 sendFrame:i=100"},                                   // BombermanMoveCommand
    // DrumNoteResultCmd
    {51,
     "Result:i=3 BarIndex:i=12 NoteIndex:i=4 TrackIndex:i=2 ScoreFlipCount:i=1 IsKeyNote:b=true LocalTime:i=2000 "
     "DrumRType:i=4"},
    // DrumContinuousNoteResultCmd
    {52, "Result:i=3 BarIndex:i=12 NoteIndex:i=4 TrackIndex:i=2 ScoreFlipCount:i=1 IsKeyNote:b=true DrumCount:i=33"},
    // TouchNoteResultCmd
    {53,
     "Result:i=3 BarIndex:i=12 NoteIndex:i=4 TrackIndex:i=2 ScoreFlipCount:i=1 IsKeyNote:b=true FirstResult:i=2 "
     "stNote:b=true"},
    {54, ""},                           // TouchEnterMissCmd
    {55, "SegIndex:i=7 Succ:b=false"},  // TouchSegComboCmd
    {56, "StIndex:i=8"},                // TouchStSuccCmd
    // GuitarNoteResultCmd
    {57,
     "Result:i=3 BarIndex:i=12 NoteIndex:i=4 TrackIndex:i=2 ScoreFlipCount:i=1 IsKeyNote:b=true "
     "GuitarComboCnt:i=40 GuitarContPlunk:b=true GuitarPluckOverCnt:i=41"},
    {58, ""},  // PveEnterMissCmd
    // PveNoteResultCmd
    {59, "Result:i=3 BarIndex:i=12 NoteIndex:i=4 TrackIndex:i=2 ScoreFlipCount:i=1 IsKeyNote:b=true FirstResult:i=6"},
    {60, "m_i_roll_type:i=2"},  // PveRollCmd
    {61, "roll_result:i=5"},    // PveRollResultCmd
    // PveLifeSyncCmd
    {62,
     "type:i=1 round:i=3 player_win:b=true section_index:i=2 m_seed:i=12345 life_map{pair{id:l=-1 "
     "value{hp:i=0 round_map{} param1:i=0 param2:i=0 param3:i=0}} pair{id:l=554050781185 value{hp:i=100 "
     "round_map{pair{skillid:i=7 round:i=2} pair{skillid:i=8 round:i=3}} param1:i=1 param2:i=2 param3:i=3}}}"},
    // PveLevelRewardCmd
    {63,
     "reward_vec{reward{type:i=1 boy_type_id:l=558345748481 girl_type_id:l=558345748482 item_count:i=3 "
     "icon_quality:i=4}}"},
    // PveDelayedReportCmd
    {64,
     "report_vec{report{type:i=1 count:i=2 param1:i=3 param2:i=4 param3:i=5} report{type:i=6 count:i=7 "
     "param1:i=8 param2:i=9 param3:i=10}}"},
    // ParkourNoteResultCmd
    {65,
     "Result:i=3 BarIndex:i=12 NoteIndex:i=4 TrackIndex:i=2 ScoreFlipCount:i=1 IsKeyNote:b=true PARKOURRType:i=2 "
     "ComboHitCount:i=50 ComboHitNeedCount:i=5 ComboHitMinCount:i=2 FireMusicTime:i=123456"},
    // ParkourFulminicCmd
    {66, "IntoFulminic:b=false FireTime:i=1 FireMusicTime:i=2 MaxTime:i=3 SpeedFactor:f=2.5"},
    {67, "IntoPause:b=false FireTime:i=4 FireMusicTime:i=5 MaxTime:i=6"},  // ParkourPauseCmd
    {68, "FinishMusicTime:i=7 FinishTime:i=8"},                            // ParkourOneFinishCmd
    // ParkourChangeSpeedCmd
    {69, "SpeedLevel:i=2 SpeedFactor:f=0.75 FireTime:i=9 FireMusicTime:i=10 BarIndex:i=11 NoteIndex:i=12"},
    {70, "Freeflip:i=9"},  // FreeFlipCmd
    // ParkourRespExtraCmd
    {71,
     "ParkourWatchExtraData{onePlayerData{player_id:l=622770257921 self_acc_time:i=10 music_acc_time:i=20} "
     "onePlayerData{player_id:l=622770257922 self_acc_time:i=30 music_acc_time:i=40}}"},
    // GameLogicDataCmd
    {72,
     "ParkourLogicData{m_point_good:i=60 m_point_perfect:i=90 ParkourComboSpeedDataVec{data{m_point:i=10 "
     "m_speed_factor:f=1.25} data{m_point:i=20 m_speed_factor:f=1.5}}}"},
    {73, "m_team_index:i=1"},  // PvpStartRollCmd
    {74, ""},                  // InterruptRoundCmd
    // CoupleTouchQuestionCmd
    {75,
     "m_add_heart:i=3 question_list{question{id:i=5 text:s=\"touch\" m_question_type:i=2 answers{answer:s=\"left\" "
     "answer:s=\"right\" answer:s=\"up\"}}}"},
    {76, "questionIdx:i=2 answerIdx:i=1"},                                     // CoupleTouchSelectAnswerCmd
    {77, "questionIdx:i=4 right:b=true m_answer_index:i=2 m_is_last:b=true"},  // CoupleTouchAnswerResultCmd
    // CoupleTouchAllAnswerResultCmd
    {78, "questionIdx:i=5 results{result{playerid:l=1 right:b=true} result{playerid:l=2 right:b=false}}"},
    {79, "results{result{playerid:l=3 idx:i=6} result{playerid:l=4 idx:i=1}}"},  // CoupleTouchDiceResultCmd
    {80, ""},                                                                    // CoupleTouchDiceStartCmd
    {81, "combo_count:i=12"},                                                    // CoupleTouchSpaceComboHitCmd
    {82, "m_SelectTargetId:l=31 m_Vote:i=2"},                                    // BeautyDancerVoteCmd
    // BeautyDancerVoteResultCmd
    {83, "m_Id:l=32 m_Vote:i=9 voteMap{pair{senderId:l=1 SelectTargetId:l=32} pair{senderId:l=2 SelectTargetId:l=33}}"},
    // R2BeatNoteResultCmd
    {84,
     "Result:i=3 BarIndex:i=12 NoteIndex:i=4 TrackIndex:i=2 ScoreFlipCount:i=1 IsKeyNote:b=true NoteResultType:i=1 "
     "CmdLocalTime:i=777"},
    // R2BeatSyncStateCmd
    {85,
     "cmd_type:i=1 speed:f=1.5 speed_duration:i=2 action_type:i=3 action_duration:i=4 runningTime:f=5.25 "
     "accTime:i=6 baridx:i=7 noteidx:i=8 result:i=9"},
    {86, "runningTime:i=10 accTime:i=11"},                    // R2BeatEndpointCmd
    {87, "hpchange:i=-250"},                                  // PveBossLifeSyncCmd
    {88, "playerstatus:i=2"},                                 // PveBossPlayerStatusCmd
    {89, ""},                                                 // R2BeatStopRunCmd
    {90, "m_skill_id:i=901"},                                 // PveUseSkillCmd
    {91, "m_usedTime:i=3500 m_pathDirection:i=1"},            // PveTrialSelectPathSyncCmd
    {92, "m_effect_value:l=481036337152 m_playerIndex:i=3"},  // ExpressionCmd
    {93, "m_effect_value:l=-4 m_playerIndex:i=1"},            // ExpressionShowResponseCmd
    // IngameSpecialiseCmd: the payload 5 0 7, and after a trip through text 5 0 7 0
    {94,
     "m_inGameMode:i=4 m_dataType:i=5 m_isNeedToNet:b=false m_isNeedToLocal:b=false "
     "spaceCountStr:s=\"1 \0\" m_data:s=\"\x05\x01\x07\0\""sv,
     "m_inGameMode:i=4 m_dataType:i=5 m_isNeedToNet:b=false m_isNeedToLocal:b=false "
     "spaceCountStr:s=\"1 3 \0\" m_data:s=\"\x05\x01\x07\x01\0\""sv},
    {95, "item_use:i=4"},  // PveBossItemUseCmd
    // FunMusicTaskInfoCmd
    {96,
     "FunMusicTaskData{oneTaskData{type:i=1 param1:i=2 param2:i=3 param3:i=4 param4:i=5 "
     "param5:s=\"five\" desc:s=\"task\"}}"},
    // SurvivalTaskInfoCmd
    {97,
     "SurvivalTaskData{oneTaskData{tasktype:i=1 type:i=2 param1:i=3 param2:i=4 param3:i=5 param4:i=6 "
     "param5:s=\"seven\" desc:s=\"task\"}} curr_round:i=2"},
    {98, "notelevelresult:i=3"},               // TrackLongNoteAddSorceCmd
    {99, "actionIndex:i=2"},                   // CoupleSelectActionCmd
    {100, "actionIndex:i=3 m_islast:b=true"},  // CoupleSelectActionResultCmd
    // CoupleSelectSendActionCmd
    {101,
     "m_action_count:i=1 m_action_heart:i=5 actionList{action{m_id:i=1 m_describe:s=\"hug\" "
     "m_picture:s=\"hug.png\" m_success_action:s=\"hugged\" m_fail_action:s=\"missed\"}}"},
    // ChineseValentineConditionCmd
    {102,
     "ChineseValentineConditionData{oneConditionData{type:i=1 param1:i=2 param2:i=3 param3:i=4 probability:i=50 "
     "actual_prob1:i=40 actual_prob2:i=30 desc:s=\"first\"} oneConditionData{type:i=0 param1:i=0 param2:i=0 "
     "param3:i=0 probability:i=0 actual_prob1:i=0 actual_prob2:i=0 desc:s=\"second\"}}"},
    {103, ""},  // PlayerHangUpCmd
    // GlobalArenaRoundPointCmd
    {104,
     "m_rank_level:i=1 m_round_one_win_point:i=2 m_round_two_win_point:i=3 m_round_three_win_point:i=4 "
     "m_round_one_same_point:i=5 m_round_two_same_point:i=6 m_round_three_same_point:i=7"},
    // AINoteBarResultCmd
    {105,
     "m_AI_notebar_results{pair{barIdx:i=-3 result_vec{result{m_playerid:l=11 m_bar_index:i=-3 m_result:i=1 "
     "m_scoreflipcount:i=2}}} pair{barIdx:i=4 result_vec{result{m_playerid:l=12 m_bar_index:i=4 m_result:i=2 "
     "m_scoreflipcount:i=0} result{m_playerid:l=13 m_bar_index:i=4 m_result:i=-1 m_scoreflipcount:i=1}}}}"},
    {106, "ACCTIME:i=123 DELTIME:i=45"},  // NetDelayTestCmd
    {107, ""},                            // NewForceGuideEndCmd
    // CoupleSendHeartCfgCmd
    {108,
     "questionAddHeart:i=1 coupleDancePerNoteHeart:i=5 perNumHeart:i=6 couppleMinSameNote:i=9 "
     "barHitHeartMap{pair{barHit:i=-1 heart:i=2} pair{barHit:i=3 heart:i=4}} "
     "mirrorBarRstHeartMap{pair1{barHit1:i=7 heart1:i=8}}"},
    // TrackNoteResultCmd
    {109,
     "Result:i=3 BarIndex:i=12 NoteIndex:i=4 TrackIndex:i=2 ScoreFlipCount:i=1 IsKeyNote:b=true LocalTime:i=3000 "
     "TrackRType:i=5"},
    {110, "m_acctime:i=5000 m_begin_or_end:b=false"},  // ImpactShowTimeCmd
    // ImpactNoteResultCmd
    {111,
     "Result:i=3 BarIndex:i=12 NoteIndex:i=4 TrackIndex:i=2 ScoreFlipCount:i=1 IsKeyNote:b=true LocalTime:i=4000 "
     "ImpactRType:i=6 ComboCount:i=-7"},
    {112, "m_note_count:i=100 m_st_score:i=200 m_combo_count:i=300"},  // ImpactNoteCountCmd
    // CoupleSend520ActivityCfgCmd
    {113,
     "question{text:s=\"question\" a0:s=\"yes\" a1:s=\"no\" type:i=2} perKeyAddPassion:i=2 maxPassion:i=100 "
     "passionHeartVec{passionHeart{passion:i=10 addHeart:i=1} passionHeart{passion:i=50 addHeart:i=3}}"},
    {114, "passionMap{pair{id:l=5 passion:i=70}}"},  // CouplePassionResultCmd
    {115, "m_addPassion:i=4"},                       // CoupleAddPassionCmd
    {116, "m_passion:i=80"},                         // CoupleSyncPlayerPassionCmd
    {117, "m_playerId:l=99 m_barIndex:i=1 m_noteIndex:i=2 m_trackIndex:i=3 m_addScore:i=4"},  // ImpactSyncScoreCmd
    // SpySyncWordsCmd
    {118, "m_hostPlayerId:l=61 m_syncType:i=2 strVec{text:s=\"one\" text:s=\"\" text:s=\"three\"}"},
    {119, "m_selectIndex:i=3"},                                      // SpySelectShowDescCmd
    {120, "m_hostPlayerId:l=62 m_addScore:i=5 m_totalScore:i=50"},   // SpySyncAddScoreCmd
    {121, "m_hostPlayerId:l=63 m_sendPlayerId:l=64 m_effType:i=2"},  // SpySelectPrankEffCmd
    // SpySelectPrankResultCmd
    {122,
     "m_pID_effType_Map{pair{playerId:l=63 value{m_peff_type:i=2 m_pIsNew:b=true m_eff_info:s=\"info\" "
     "m_eff_param:s=\"param\"}} pair{playerId:l=65 value{m_peff_type:i=-1 m_pIsNew:b=false m_eff_info:s=\"\" "
     "m_eff_param:s=\"\"}}}"},
    // SpySyncConditionCmd
    {123,
     "m_currentSegment:i=1 m_currentDetectiveConditionIndex:i=2 m_currentThiefConditionIndex:i=3 "
     "m_currentDetectiveConditionTimes:i=4 m_currentThiefConditionTimes:i=5"},
    {124, "voteIdx:i=1 voteType:i=2 ids{id:l=61 id:l=62}"},                          // SpyVoteMultiResultCmd
    {125, "id:l=66 voteIdx:i=0 voteType:i=1 count:i=3"},                             // SpyVoteCountCmd
    {126, "voteIdx:i=2 voteType:i=0 voteRight{id:l=61} beenVote{id:l=62 id:l=63}"},  // SpyVotePlayersCmd
    // H5NoteResultCmd
    {500, "m_barIndex:i=1 m_result:i=2 m_addscore:i=3 m_curscore:i=4 m_mul_per:i=150 m_cur_combo:i=6"},
    {501, "m_isbegin:i=1 m_cur_time:i=9000"},  // H5HungUpCmd
    {502, ""},                                 // H5CompleteGuideCmd
};

// TEST_F takes its suite name from this class. The inherited SetUpTestSuite registers the
// descriptions once, before the first test of the suite creates a command.
class VariantForm : public VariantFormFixture {};

// The tree text of a command of form's class with those keys.
std::string WithKeys(const Form& form, std::string_view keys) {
  // For row 19 the result is "CommandId:i=19 PlayerId:l=-8000000001 KeyType:i=1". The player id
  // lies below the 32-bit range, so a player id cut to 32 bits on its way through the tree would
  // show up in every comparison made with this text.
  std::string text = "CommandId:i=" + std::to_string(form.id) + " PlayerId:l=-8000000001";
  // The separating space is added only when keys follow; row 8 has none and must end right after
  // the player id. Copying the view by its length also carries the NUL characters of row 94 into
  // the string.
  if (!keys.empty()) text += " " + std::string(keys);
  return text;
}

// Compares one whole string per class, so a changed leaf name, kind, value or position is enough
// to fail. Renaming a key or reordering the writes of a command therefore means changing its row
// as well.
TEST_F(VariantForm, EveryClassWritesItsIdItsPlayerAndItsKeysInOrder) {
  // A class added to CommandRows without a row in kForms ends the test here, before the loop. Only
  // the counts are compared; that each row fits its class is left to the text comparison below.
  ASSERT_EQ(std::size(kForms), CommandRows().size());
  for (const Form& form : kForms) {
    const Owned sample = Sample(form.id);
    // The tree returned by Written is a temporary that lives until the end of this full
    // expression, long enough for TreeText to walk it. EXPECT rather than ASSERT lets the
    // remaining classes run after a mismatch, and the streamed command name tells which class it
    // was.
    EXPECT_EQ(TreeText(*Written(*sample)), WithKeys(form, form.keys)) << sample->GetCommandName();
  }
}

// The path is sample, typed tree, text tree, new command, typed tree again. Because the last tree
// is typed, its text matches the table only if reading turned each text back into a value of the
// field's own type. Fields that the form does not write cannot be noticed here.
TEST_F(VariantForm, TextLeavesGiveEveryCarriedFieldBack) {
  for (const Form& form : kForms) {
    const Owned sample = Sample(form.id);
    const std::unique_ptr<variant> tree = Written(*sample);
    // Starts from a newly created command, not from a second sample, so a field that reading
    // misses keeps its default and differs from the sample's value.
    const Owned read = Create(form.id);
    EXPECT_TRUE(ReadTree(*read, *Textified(*tree))) << sample->GetCommandName();
    // An empty after_text stands for "same as keys". Only row 94 sets it: its payload gains a zero
    // byte on the way through text, so spaceCountStr grows from "1 " to "1 3 " and m_data by one
    // character.
    EXPECT_EQ(TreeText(*Written(*read)), WithKeys(form, form.after_text.empty() ? form.keys : form.after_text))
        << sample->GetCommandName();
  }
}

// Feeds the tree of Written straight to ReadTree, without Textified in between. Number and bool
// leaves then count as missing, and what is left shows which start values and missing-key rules
// apply.
TEST_F(VariantForm, TypedLeavesAreNotReadButElementsAreStillMade) {
  // Scalars: nothing is restored and the player id becomes 0 (texts are
  // text leaves, read as they are).
  for (const Form& form : kForms) {
    // A brace marks a list, map or nested record and ":s=" a text leaf; both would change the new
    // command even from a typed tree. Row 60, "m_i_roll_type:i=2", passes this filter, while row
    // 62 is skipped for its braces. Rows with empty keys pass too and still check the player id.
    if (form.keys.find('{') != std::string_view::npos || form.keys.find(":s=") != std::string_view::npos) continue;
    const Owned read = Create(form.id);
    // The player id is moved away from its start value first. Without this step the comparison
    // below could not tell a player id reset to 0 from one that reading had left alone.
    read->SetPlayerId(PlayerId(5));
    EXPECT_TRUE(ReadTree(*read, *Written(*Sample(form.id))));
    // An untouched command of the same class gives the expected text, so no separate table of
    // defaults is needed.
    EXPECT_EQ(TreeText(*Written(*read)), TreeText(*Written(*Create(form.id)))) << read->GetCommandName();
  }
  // Each list element and map entry is made from its start values (texts
  // are text leaves, so they alone are read); the map entries all fall on
  // the start key 0, where the first stays.
  {
    // The sample's two elements carry typed type leaves of 1 and 0. Both are ignored, so each
    // element keeps the values of a newly made ChineseValentineCondition except for desc, which is
    // a text leaf.
    const auto read = Fresh<ChineseValentineConditionCmd>();
    ReadTree(*read, *Written(*Sample(read->GetCommandId())));
    ChineseValentineCondition first, second;
    first.desc = "first";
    second.desc = "second";
    EXPECT_EQ(read->ChineseValentineConditionData, (std::list<ChineseValentineCondition>{first, second}));
  }
  {
    // The sample holds bar -3 with one result and bar 4 with two. With both bar leaves unread the
    // two pairs compete for key 0, and the single default result expected here shows that the
    // first pair's list was kept.
    const auto read = Fresh<AINoteBarResultCmd>();
    ReadTree(*read, *Written(*Sample(read->GetCommandId())));
    EXPECT_EQ(read->m_AI_notebar_results, (std::map<std::int32_t, std::vector<AINoteBarResult>>{{0, {{}}}}));
  }
  {
    // The sample's elements are 10 with 1.25 and 20 with 1.5. Both come out as 0 with 1.0, so the
    // speed factor of a new element starts at 1 and not at 0.
    const auto read = Fresh<GameLogicDataCmd>();
    ReadTree(*read, *Written(*Sample(read->GetCommandId())));
    EXPECT_EQ(read->m_logic_data.ParkourComboSpeedDataVec, (std::vector<ParkourComboSpeedData>{{0, 1.0f}, {0, 1.0f}}));
  }
  {
    // The pairs -1 to 2 and 3 to 4 both turn into 0 to 0 and leave one entry in barHitHeartMap.
    // The mirror map has a single pair, 7 to 8, which ends the same way.
    const auto read = Fresh<CoupleSendHeartCfgCmd>();
    ReadTree(*read, *Written(*Sample(read->GetCommandId())));
    EXPECT_EQ(read->barHitHeartMap, (std::map<std::int32_t, std::int32_t>{{0, 0}}));
    EXPECT_EQ(read->mirrorBarRstHeartMap, (std::map<std::int32_t, std::int32_t>{{0, 0}}));
  }
}

// Writes each sample to a root that is a plain int and then reads it back from there. Writing
// reports success although the root accepts nothing, so its result does not tell whether the keys
// were stored.
TEST_F(VariantForm, ARootThatTakesNoChildrenStillAnswersTrue) {
  for (const Form& form : kForms) {
    const Owned sample = Sample(form.id);
    // Owned by the test, so each pass starts with a new root and the later count of 0 children
    // speaks for this command alone.
    const std::unique_ptr<variant> scalar(variant_impl<0, int>::Make(1));
    // Calls WriteToVariant directly because the root must be the scalar made above. The cast to a
    // reference throws std::bad_cast for a command that does not derive from GameCommandBase, so
    // there is no null to check.
    EXPECT_TRUE(dynamic_cast<const GameCommandBase&>(*sample).WriteToVariant(*scalar));
    // Refused children are not kept anywhere (the sanitiser sees a leak).
    EXPECT_EQ(scalar->Count(), 0u);
    // Read from it, every key is missing: only the pet skills, which need
    // "req_info", and the question, which needs "answerList", answer false.
    const bool needs_part = form.id == CommandInfo<PetSkillRequestCmd>::id ||
                            form.id == CommandInfo<PetSkillCastCmd>::id || form.id == CommandInfo<SendQuestionCmd>::id;
    // Ids 28, 29 and 31 must answer false, all others true. That includes classes with a nested
    // record that may be absent, such as ParkourLogicData in row 72 and question in row 113.
    EXPECT_EQ(ReadTree(*sample, *scalar), !needs_part) << sample->GetCommandName();
  }
}

// The class of a command is settled when Create makes it, so the id in a tree must not alter it. A
// caller that picks the class from a tree has to look at CommandId before it creates the command.
TEST_F(VariantForm, CommandIdIsNeverRead) {
  // Trees of one class read into another with the same keys: everything
  // but the id is taken, and the trees written afterwards differ only there.
  const std::pair<int, int> twins[] = {{19, 20}, {19, 21}, {45, 76}, {92, 93}};
  // Each pair has the same key names and kinds in the table, for example questionIdx and answerIdx
  // in rows 45 and 76, so a full transfer between the two classes is possible.
  for (const auto& [from, into] : twins) {
    const Owned sample = Sample(from);
    const Owned read = Create(into);
    // The leaves have to be text; from the typed tree the fields would stay at their defaults and
    // the comparison of the keys would fail.
    EXPECT_TRUE(ReadTree(*read, *Textified(*Written(*sample))));
    EXPECT_EQ(read->GetCommandId(), into);
    // OwnKeys leaves out the first two children, so the differing ids do not disturb the
    // comparison. The player id is left out with them and therefore gets its own check below.
    EXPECT_EQ(OwnKeys(*read), OwnKeys(*sample));
    EXPECT_EQ(read->GetPlayerId(), sample->GetPlayerId());
  }
  // A tree of nothing but "CommandId" leaves the fields and zeroes the player.
  const auto read = Filled<CWeddingButtonCmd>();
  // The tree names id 20 while the command is of class 19. KeyType keeps the sample's 1 because
  // its key is missing, but a missing PlayerId is stored as 0 and not kept.
  EXPECT_TRUE(ReadTree(*read, *TextTree("CommandId=20")));
  EXPECT_EQ(read->GetCommandId(), 19);
  EXPECT_EQ(read->KeyType, 1);
  EXPECT_EQ(read->GetPlayerId(), PlayerId(0));
}

// Names matter for the list itself and for the leaves inside an element, but not for the elements.
// A reader that looked elements up by name would find just one of the two expected here.
TEST_F(VariantForm, ListChildrenAreTakenByPositionWhateverTheirNames) {
  const auto read = Fresh<ChineseValentineConditionCmd>();
  EXPECT_TRUE(
      ReadTree(*read, *TextTree("ChineseValentineConditionData{x{type=1 desc=a} y~ oneConditionData{type=2}}")));
  // Three children give two elements, since the child written y~ is passed over. This is an ASSERT
  // because front and back on an empty list are undefined behaviour.
  ASSERT_EQ(read->ChineseValentineConditionData.size(), 2u);
  EXPECT_EQ(read->ChineseValentineConditionData.front().desc, "a");
  EXPECT_EQ(read->ChineseValentineConditionData.back().type, 2);
  // A list of leaves, a map and a nested list alike.
  const auto questions = Fresh<CoupleTouchQuestionCmd>();
  // The child b~ adds nothing to the strings, so right moves up to index 1. A typed leaf in the
  // same place behaves differently and adds an empty string, as ElementsStartFromTheirStartValues
  // shows.
  ReadTree(*questions, *TextTree("question_list{q{answers{a=left b~ c=right}}}"));
  EXPECT_EQ(questions->question_list.at(0).answers, (std::vector<std::string>{"left", "right"}));
  const auto dice = Fresh<CoupleTouchDiceResultCmd>();
  // The pairs are named p, q and r instead of result, and q~ makes no entry. An entry made from it
  // would appear under player 0.
  ReadTree(*dice, *TextTree("results{p{playerid=4 idx=2} q~ r{playerid=5 idx=3}}"));
  EXPECT_EQ(dice->results, (std::map<PlayerId, std::int32_t>{{PlayerId(4), 2}, {PlayerId(5), 3}}));
}

// Reading inserts into a map and does not assign over an entry that is already there. The order of
// pairs in a tree therefore decides which duplicate survives, and a reused command keeps its older
// entries.
TEST_F(VariantForm, TheFirstEntryOfAKeyWinsInEveryMap) {
  // Int keys, with what the map held before kept; a pair without its value
  // maps to 0.
  const auto hearts = Fresh<CoupleSendHeartCfgCmd>();
  // Put in before the read, this entry competes with the tree's pair of 7 and 9 and must win with
  // 70.
  hearts->barHitHeartMap[7] = 70;
  // The first pair stores 3 with 1, the second is dropped as a duplicate, the third loses to the
  // entry already present, and the last has no heart and gives -4 with 0. The mirror map uses
  // names of its own, pair1, barHit1 and heart1, under the same rule.
  ReadTree(*hearts, *TextTree("barHitHeartMap{pair{barHit=3 heart=1} pair{barHit=3 heart=2} pair{barHit=7 heart=9} "
                              "pair{barHit=-4}} "
                              "mirrorBarRstHeartMap{pair1{barHit1=1 heart1=5} pair1{barHit1=1 heart1=6}}"));
  EXPECT_EQ(hearts->barHitHeartMap, (std::map<std::int32_t, std::int32_t>{{-4, 0}, {3, 1}, {7, 70}}));
  EXPECT_EQ(hearts->mirrorBarRstHeartMap, (std::map<std::int32_t, std::int32_t>{{1, 5}}));
  // Player-id keys; a pair without its key is entered under 0.
  const auto answers = Fresh<CoupleSelectResultCmd>();
  // The second pair for -9 is dropped, and the pair without an id lands under player 0 with its
  // answer of 3. A further pair without an id would count as a duplicate of that one.
  ReadTree(*answers, *TextTree("answerMap{pair{id=-9 answer=1} pair{id=-9 answer=2} pair{answer=3}}"));
  EXPECT_EQ(answers->answerMap, (std::map<PlayerId, std::int32_t>{{PlayerId(-9), 1}, {PlayerId(0), 3}}));
  const auto votes = Fresh<BeautyDancerVoteResultCmd>();
  // Here the value is a player id as well. Player 1 keeps the target 5, and the pair without
  // senderId is stored as 0 to 7.
  ReadTree(*votes, *TextTree("voteMap{pair{senderId=1 SelectTargetId=5} pair{senderId=1 SelectTargetId=6} "
                             "pair{SelectTargetId=7}}"));
  EXPECT_EQ(votes->voteMap, (std::map<PlayerId, PlayerId>{{PlayerId(0), PlayerId(7)}, {PlayerId(1), PlayerId(5)}}));
  const auto results = Fresh<CoupleTouchAllAnswerResultCmd>();
  // TRUE in capitals is taken as true. If the later pair won, the entry would be false, so the one
  // expected value checks both the word and the rule for duplicates.
  ReadTree(*results, *TextTree("results{result{playerid=2 right=TRUE} result{playerid=2 right=false}}"));
  EXPECT_EQ(results->results, (std::map<PlayerId, bool>{{PlayerId(2), true}}));
  // Lists in a map: the first pair's list; no "result_vec" gives an empty
  // list, no "barIdx" the bar 0.
  const auto ai = Fresh<AINoteBarResultCmd>();
  // The second pair for bar 2 is dropped as a whole: its two results are neither merged into the
  // first list nor put in its place. A pair without a list still creates its bar, as bar 5 shows.
  ReadTree(*ai, *TextTree("m_AI_notebar_results{pair{barIdx=2 result_vec{result{m_result=1 m_playerid=8}}} "
                          "pair{barIdx=2 result_vec{result{m_result=2} result{m_result=3}}} pair{barIdx=5} "
                          "pair{result_vec{result{m_bar_index=6}}}}"));
  // The initialisers follow the member order of AINoteBarResult, which is not the order of the
  // written keys: m_result comes second and m_bar_index third. The 6 of bar 0 is thus a bar index
  // and the 1 of bar 2 a result.
  const std::map<std::int32_t, std::vector<AINoteBarResult>> expected = {
      {0, {{PlayerId(0), 0, 6, 0}}}, {2, {{PlayerId(8), 1, 0, 0}}}, {5, {}}};
  EXPECT_EQ(ai->m_AI_notebar_results, expected);
}

TEST_F(VariantForm, MapsAreWrittenInAscendingKeyOrderNegativeKeysFirst) {
  const auto dice = Fresh<CoupleTouchDiceResultCmd>();
  // Added out of order, so insertion order cannot pass for sorted order. The large negative id
  // also guards the width of the key: cut to 32 bits, -8000000001 becomes 589934591 and would sort
  // after 7.
  for (long long id : {7LL, -8000000001LL, 0LL, -1LL}) dice->AddResult(PlayerId(id), 1);
  // OwnKeys turns the leaves into text, hence the s kind on numbers here, unlike the typed
  // notation in kForms.
  EXPECT_EQ(OwnKeys(*dice),
            "results{result{playerid:s=\"-8000000001\" idx:s=\"1\"} result{playerid:s=\"-1\" idx:s=\"1\"} "
            "result{playerid:s=\"0\" idx:s=\"1\"} result{playerid:s=\"7\" idx:s=\"1\"}}");
  const auto hearts = Fresh<CoupleSendHeartCfgCmd>();
  hearts->barHitHeartMap = {{5, 1}, {-2, 1}, {0, 1}};
  const std::string keys = OwnKeys(*hearts);
  // The searched text includes both quotes, so "0" cannot match inside a longer number, and
  // "barHit:" does not match the barHit1 leaves of the mirror map.
  EXPECT_LT(keys.find("barHit:s=\"-2\""), keys.find("barHit:s=\"0\""));
  EXPECT_LT(keys.find("barHit:s=\"0\""), keys.find("barHit:s=\"5\""));
}

// Starts from filled samples, because on a new command a field reset to 0 and a field left alone
// could look the same. Which rule applies differs from field to field, even between related
// classes, so the rule of one command cannot be carried over to another.
TEST_F(VariantForm, ZeroWhenMissingAgainstUnchangedWhenMissing) {
  // An empty tree, used by the blocks below wherever every key has to be missing.
  const auto nothing = TextTree("");
  {
    // The request's target is read only when present; the use's always.
    const auto request = Filled<AssistEquipRequestCmd>();
    ReadTree(*request, *nothing);
    EXPECT_EQ(request->TargetId, PlayerId(44));
    EXPECT_EQ(request->GetPlayerId(), PlayerId(0));
    // Now the key is present but its text is not a number. The field goes from 44 to 0, so for
    // this target a present but unreadable key is not the same as a missing one.
    ReadTree(*request, *TextTree("TargetId=none"));
    EXPECT_EQ(request->TargetId, PlayerId(0));
    const auto answer = Filled<AnswerAssistEquipRequestCmd>();
    ReadTree(*answer, *nothing);
    EXPECT_EQ(answer->TargetId, PlayerId(44));
    const auto use = Filled<AssistEquipUseCmd>();
    // The target of 45 is cleared while the other two checked fields stay. 0x4400000002 is
    // 292057776130, the item id of row 5 in the table.
    ReadTree(*use, *nothing);
    EXPECT_EQ(use->TargetId, PlayerId(0));
    EXPECT_EQ(use->ItemStartBar, 8);
    EXPECT_EQ(use->EquipItemId, 0x4400000002);
  }
  {
    const auto vote = Filled<BeautyDancerVoteCmd>();
    // Within one command the target falls back to 0 and the vote keeps the sample's 2.
    ReadTree(*vote, *nothing);
    EXPECT_EQ(vote->m_SelectTargetId, PlayerId(0));
    EXPECT_EQ(vote->m_Vote, 2);
    // The result's vote is 0 when missing, and a 64-bit text keeps its low word.
    const auto result = Filled<BeautyDancerVoteResultCmd>();
    // The scalars are zeroed, but a missing voteMap leaves both entries of the sample in place.
    // Clearing the map is up to whoever reuses the command.
    ReadTree(*result, *nothing);
    EXPECT_EQ(result->m_Vote, 0);
    EXPECT_EQ(result->m_Id, PlayerId(0));
    EXPECT_EQ(result->voteMap.size(), 2u);
    // 4294967297 is 2 to the power of 32 plus 1, so its low 32 bits are 1. For -1 those bits are
    // all ones, which read as a signed number give -1 again.
    ReadTree(*result, *TextTree("m_Vote=4294967297"));
    EXPECT_EQ(result->m_Vote, 1);
    ReadTree(*result, *TextTree("m_Vote=-1"));
    EXPECT_EQ(result->m_Vote, -1);
  }
  {
    const auto reject = Filled<AssistEquipRequestRejectCmd>();
    // Both ids are cleared, from 46 and 292057776131 to 0, while type keeps its 2. A reader that
    // wants to know whether the ids were sent cannot learn it from the fields.
    ReadTree(*reject, *nothing);
    EXPECT_EQ(reject->targetId, PlayerId(0));
    EXPECT_EQ(reject->itemId, 0);
    EXPECT_EQ(reject->type, 2);
    const auto expression = Filled<ExpressionShowResponseCmd>();
    // Both fields fall back to 0 here, from the sample's -4 and 1.
    ReadTree(*expression, *nothing);
    EXPECT_EQ(expression->m_effect_value, 0);
    EXPECT_EQ(expression->m_playerIndex, 0);
    const auto score = Filled<ImpactSyncScoreCmd>();
    // Only the player id is cleared among the two fields checked; the bar index keeps its 1.
    ReadTree(*score, *nothing);
    EXPECT_EQ(score->m_playerId, PlayerId(0));
    EXPECT_EQ(score->m_barIndex, 1);
  }
  {
    // Unreadable leaves are treated as missing; a number followed by more
    // text is stored all the same, and bools take their words only.
    const auto note = Filled<DjNoteResultCmd>();
    // The typed NoteIndex is passed over and stays 4. 42abc gives 42, blanks around 7 do no harm,
    // and 0x10 gives 0 because the digits are read as decimal and end at the x. That 0 is stored,
    // unlike the result of an unreadable leaf, which would have left the sample's 3.
    ReadTree(*note, *TextTree("NoteIndex:i=9 BarIndex=42abc LocalTime=\" 7 \" IsKeyNote=False DJRType=0x10"));
    EXPECT_EQ(note->NoteIndex, 4);
    EXPECT_EQ(note->BarIndex, 42);
    EXPECT_EQ(note->LocalTime, 7);
    EXPECT_FALSE(note->m_IsKeyNote);
    EXPECT_EQ(note->DJRType, 0);
    // The flag is false from the read before, so it would turn true if 1 were accepted. The next
    // read shows that a leading blank spoils a bool word, although it does not spoil a number.
    ReadTree(*note, *TextTree("IsKeyNote=1"));
    EXPECT_FALSE(note->m_IsKeyNote);
    ReadTree(*note, *TextTree("IsKeyNote=\" true\""));
    EXPECT_FALSE(note->m_IsKeyNote);
  }
}

// Reading does not empty a list before it appends to it, so a command that is read again needs its
// lists cleared first. Maps keep their size because the second pass meets keys that already exist.
TEST_F(VariantForm, ReadingATreeTwiceAddsItsListsAgainButNotItsScalarsOrMaps) {
  // One class to check, with its member access hidden behind two functions so that commands of
  // different types fit in one array.
  struct Row {
    int id;
    // How often the sample's elements are found after two reads: 2 for lists that are appended to,
    // 1 for maps and for the watcher's list.
    int factor;
    std::function<std::size_t(I_GameCommand&)> size;
    // Empties the members that size counts, after which the rest of the command can be compared by
    // text.
    std::function<void(I_GameCommand&)> clear;
  };
  // The sizes of the members added up; all of them cleared.
  auto row = [](auto* tag, int factor, auto... member) {
    using T = std::remove_pointer_t<decltype(tag)>;
    // The tag is a null pointer that carries just the type T and is not dereferenced. The id comes
    // from the same T, which keeps the static_casts in both functions valid, provided they are
    // handed a command created from that id. The member functions return references, so clear
    // empties the command's own containers and not copies.
    return Row{CommandInfo<T>::id, factor,
               [member...](I_GameCommand& c) { return (member(static_cast<T&>(c)).size() + ...); },
               [member...](I_GameCommand& c) { (member(static_cast<T&>(c)).clear(), ...); }};
  };
  // A class with two containers passes both, and their sizes are added; this works because the two
  // share one factor. CoupleSendHeartCfgCmd names only barHitHeartMap, so its mirror map is not
  // cleared and is checked through the text comparison at the end of the loop.
  const Row rows[] = {
      row((CoupleSend520ActivityCfgCmd*)nullptr, 2, [](auto& c) -> auto& { return c.passionHeartVec; }),
      row((ChineseValentineConditionCmd*)nullptr, 2, [](auto& c) -> auto& { return c.ChineseValentineConditionData; }),
      row((CoupleSelectSendActionCmd*)nullptr, 2, [](auto& c) -> auto& { return c.actionList; }),
      row((CoupleQuestionCmd*)nullptr, 2, [](auto& c) -> auto& { return c.question_list; }),
      row((CoupleTouchQuestionCmd*)nullptr, 2, [](auto& c) -> auto& { return c.question_list; }),
      row((GameLogicDataCmd*)nullptr, 2, [](auto& c) -> auto& { return c.m_logic_data.ParkourComboSpeedDataVec; }),
      row((CoupleSendHeartCfgCmd*)nullptr, 1, [](auto& c) -> auto& { return c.barHitHeartMap; }),
      row((AINoteBarResultCmd*)nullptr, 1, [](auto& c) -> auto& { return c.m_AI_notebar_results; }),
      // The watcher's list is replaced by what the tree holds.
      row((AddWatcherCmd*)nullptr, 1, [](auto& c) -> auto& { return c.PropList.m_props; }),
      row((SendQuestionCmd*)nullptr, 2, [](auto& c) -> auto& { return c.m_question_info.answerList; }),
      row((SendAnswerAllResultCmd*)nullptr, 1, [](auto& c) -> auto& { return c.scoreMap; },
          [](auto& c) -> auto& { return c.teamScoreMap; }),
      row((SendAnswerWinnerCmd*)nullptr, 2, [](auto& c) -> auto& { return c.winners; }),
      row((SendAnswerTreasureBoxCmd*)nullptr, 2, [](auto& c) -> auto& { return c.boxs; }),
      row((SpySyncWordsCmd*)nullptr, 2, [](auto& c) -> auto& { return c.strVec; }),
      row((SpySelectPrankResultCmd*)nullptr, 1, [](auto& c) -> auto& { return c.m_pID_effType_Map; }),
      row((SpyVoteMultiResultCmd*)nullptr, 2, [](auto& c) -> auto& { return c.ids; }),
      row((SpyVotePlayersCmd*)nullptr, 2, [](auto& c) -> auto& { return c.voteRight; },
          [](auto& c) -> auto& { return c.beenVote; }),
      row((FunMusicTaskInfoCmd*)nullptr, 2, [](auto& c) -> auto& { return c.FunMusicTaskData; }),
      row((PveLifeSyncCmd*)nullptr, 1, [](auto& c) -> auto& { return c.life_map; }),
      row((PveLevelRewardCmd*)nullptr, 2, [](auto& c) -> auto& { return c.reward_vec; }),
      row((PveDelayedReportCmd*)nullptr, 2, [](auto& c) -> auto& { return c.report_vec; }),
      row((ParkourRespExtraCmd*)nullptr, 2, [](auto& c) -> auto& { return c.ParkourWatchExtraData; }),
      row((EliminationSyncCmd*)nullptr, 2, [](auto& c) -> auto& { return c.PlayerSyncInfos; },
          [](auto& c) -> auto& { return c.AttackInfos; }),
      row((SurvivalTaskInfoCmd*)nullptr, 2, [](auto& c) -> auto& { return c.SurvivalTaskData; }),
  };
  for (const Row& r : rows) {
    const Owned sample = Sample(r.id);
    const std::unique_ptr<variant> tree = Textified(*Written(*sample));
    const Owned read = Create(r.id);
    ReadTree(*read, *tree);
    ReadTree(*read, *tree);
    // For SpyVotePlayersCmd the sample holds 1 and 2 ids, so 6 are expected after two reads. For
    // SendAnswerAllResultCmd the two maps hold 2 entries each and must still add up to 4. This has
    // to come before the clearing, which would make both sides 0.
    EXPECT_EQ(r.size(*read), r.factor * r.size(*sample)) << read->GetCommandName();
    r.clear(*read);
    r.clear(*sample);
    // With the doubled lists gone from both commands, the remaining keys must agree, so the second
    // read changed none of the other fields that the form carries.
    EXPECT_EQ(OwnKeys(*read), OwnKeys(*sample)) << read->GetCommandName();
  }
}

// A false answer does not undo anything: fields read from the same tree stay stored. A caller that
// gets false holds a partly updated command.
TEST_F(VariantForm, PetSkillsNeedTheirRequest) {
  const auto cast = Filled<PetSkillCastCmd>();
  // The bar index changes from the sample's 14 to 3 although the read fails, while the record
  // keeps its ids; 0x2000000002 is the 137438953474 shown in row 29.
  EXPECT_FALSE(ReadTree(*cast, *TextTree("start_bar_index=3")));
  EXPECT_EQ(cast->start_bar_index, 3);
  EXPECT_EQ(cast->req_info.skill_id, 0x2000000002);
  // Present, it is read into the record in place; the 64-bit ids keep their range.
  EXPECT_TRUE(ReadTree(*cast, *TextTree("req_info{pet_id=1 target_id=3000000000}")));
  EXPECT_EQ(cast->req_info.pet_id, 1);
  EXPECT_EQ(cast->req_info.target_id, 3000000000LL);
  EXPECT_EQ(cast->req_info.skill_id, 0x2000000002);
  EXPECT_EQ(cast->req_info.sequence_id, 77);
  const auto request = Filled<PetSkillRequestCmd>();
  // The player id is taken from the tree even though the missing record makes the read fail.
  EXPECT_FALSE(ReadTree(*request, *TextTree("PlayerId=6")));
  EXPECT_EQ(request->GetPlayerId(), PlayerId(6));
}

// Each byte of the name becomes two hex digits, so the text form is twice as long as the name.
// Unlike the lists of the other commands, the watcher's data is set anew by each read.
TEST_F(VariantForm, TheWatcherNameTravelsInHexAndTheRecordIsApplied) {
  {
    const auto watcher = Fresh<AddWatcherCmd>();
    watcher->m_name = "ABC";
    // A, B and C are the bytes 41, 42 and 43 in hex. The empty item list is still written, as
    // PropList{}.
    EXPECT_EQ(OwnKeys(*watcher), "NameDataBuf:s=\"414243\" PropList{} m_is_gm:s=\"false\" ByWatcherId:s=\"0\"");
  }
  // The cases bracket the limit: 256 digits are accepted and give 128 bytes, each 44 in hex, which
  // is D, while 258 digits give an empty name. The length 258 is even, so that case cannot fail
  // for the odd-length reason.
  const struct {
    std::string tree;
    std::string name;
  } names[] = {
      {"NameDataBuf=414243", "ABC"},
      {"NameDataBuf=4142434", ""},                   // odd length
      {"NameDataBuf=" + std::string(258, '4'), ""},  // too long
      {"NameDataBuf=" + std::string(256, '4'), std::string(128, 'D')},
      {"NameDataBuf:i=4142", ""},  // no text
      {"", ""},                    // missing
  };
  // Begins with the sample, whose name is 7 bytes long, so an empty name proves that the old one
  // was removed. The read answers true for a rejected name too; its result does not report a bad
  // one.
  for (const auto& c : names) {
    const auto watcher = Filled<AddWatcherCmd>();
    EXPECT_TRUE(ReadTree(*watcher, *TextTree(c.tree)));
    EXPECT_EQ(watcher->m_name, c.name) << c.tree;
  }
  // Items start at id -1 and count 0; the gm flag is kept when missing; the
  // members the form does not carry take the record's defaults.
  const auto watcher = Filled<AddWatcherCmd>();
  EXPECT_TRUE(
      ReadTree(*watcher, *TextTree("PlayerId=3 PropList{PropNode{ItemCount=2} PropNode{ItemId=9}} ByWatcherId=8")));
  // The sample's two items are gone, so the list was replaced and not extended. The first node has
  // no ItemId and keeps -1, the second has no ItemCount and keeps 0.
  EXPECT_EQ(watcher->PropList.m_props, (std::vector<PropNode>{{-1, 2}, {9, 0}}));
  EXPECT_TRUE(watcher->m_is_gm);
  EXPECT_EQ(watcher->ByWatcherId, PlayerId(8));
  EXPECT_EQ(watcher->GetPlayerId(), PlayerId(3));
  // The sample fills these members, so finding them at their defaults shows that reading resets
  // them even though no key in the tree names them. Values set there before a read are lost.
  EXPECT_TRUE(watcher->PropList.m_props_2.empty());
  EXPECT_TRUE(watcher->PropList.m_items_3.empty());
  EXPECT_EQ(watcher->m_value, 0);
  EXPECT_EQ(watcher->m_text, "");
  // The flag accepts the word in capitals. ByWatcherId was 8 from the read before and drops to 0
  // because its key is missing now.
  ReadTree(*watcher, *TextTree("m_is_gm=FALSE"));
  EXPECT_FALSE(watcher->m_is_gm);
  EXPECT_EQ(watcher->ByWatcherId, PlayerId(0));
}

TEST_F(VariantForm, ElementsStartFromTheirStartValues) {
  const auto logic = Fresh<GameLogicDataCmd>();
  // The first element lacks its factor and gets 1, the second lacks its point and gets 0.
  ReadTree(*logic, *TextTree("ParkourLogicData{ParkourComboSpeedDataVec{data{m_point=3} data{m_speed_factor=0.5}}}"));
  EXPECT_EQ(logic->m_logic_data.ParkourComboSpeedDataVec, (std::vector<ParkourComboSpeedData>{{3, 1.0f}, {0, 0.5f}}));
  // Without the list, the points are read and the list stays as it was.
  ReadTree(*logic, *TextTree("ParkourLogicData{m_point_good=60 m_point_perfect=90}"));
  EXPECT_EQ(logic->m_logic_data.m_point_good, 60);
  EXPECT_EQ(logic->m_logic_data.m_point_perfect, 90);
  // A missing list key neither clears nor extends the list, so the two elements of the first read
  // are still there.
  EXPECT_EQ(logic->m_logic_data.ParkourComboSpeedDataVec.size(), 2u);

  const auto conditions = Fresh<ChineseValentineConditionCmd>();
  // A type that is not sent starts at -1, so it can be told apart from a type sent as 0, which the
  // second element of row 102 has.
  ReadTree(*conditions, *TextTree("ChineseValentineConditionData{oneConditionData{param1=4}}"));
  EXPECT_EQ(conditions->ChineseValentineConditionData.front().type, -1);
  EXPECT_EQ(conditions->ChineseValentineConditionData.front().param1, 4);
  EXPECT_EQ(conditions->ChineseValentineConditionData.front().desc, "");

  const auto questions = Fresh<CoupleQuestionCmd>();
  // The answers keep their places: a missing a0 stays an empty string at index 0, and no does not
  // move up. The last member has no key in the form, so in a new element it stays false.
  ReadTree(*questions, *TextTree("question_list{question{text=q a1=no}}"));
  EXPECT_EQ(questions->question_list.at(0), (CoupleQuestionData{"q", 0, {"", "no"}, false}));
  const auto touch = Fresh<CoupleTouchQuestionCmd>();
  // The typed leaf in the middle still takes a place and leaves an empty string there, so c keeps
  // index 2.
  ReadTree(*touch, *TextTree("question_list{question{answers{answer=a answer:i=3 answer=c}}}"));
  EXPECT_EQ(touch->question_list.at(0).answers, (std::vector<std::string>{"a", "", "c"}));

  // The 520 activity's question is read in place, and left when missing.
  const auto activity = Filled<CoupleSend520ActivityCfgCmd>();
  // In place means that only a0 changes: the text, the type 2 and the answer no remain from the
  // sample, and so does the last member, which is true here while a new element has false.
  ReadTree(*activity, *TextTree("question{a0=maybe}"));
  EXPECT_EQ(activity->question, (CoupleQuestionData{"question", 2, {"maybe", "no"}, true}));
  ReadTree(*activity, *TextTree("maxPassion=7"));
  EXPECT_EQ(activity->question.a[0], "maybe");
  EXPECT_EQ(activity->maxPassion, 7);
}

}  // namespace
