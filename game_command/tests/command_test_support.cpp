/*
 * Supplies the table of command classes that the tests walk, and the helpers that create a
 * command, write it out and read it back. Each row is built by the Row template, which ties an id
 * and its names to one class through three small functions: an exact class check, a fill with
 * sample values and a comparison. The fill goes through the Fill overloads, where a class first
 * fills its base and then sets its own fields. A test can thus take a row, create the command by
 * id, fill it, write it as bytes or as a variant tree, read the tree into a second command and
 * compare the two. The table is built once and shared, while commands, bytes and trees belong to
 * the caller.
 */
#include "game_command/tests/command_test_support.h"

#include <typeinfo>

#include "core/variant/variant_unknown.h"
#include "game_command/command_registry.h"
#include "records/registration.h"

namespace command_tests {
namespace {

// Gives the samples below a short way to make a PlayerId from a plain number, negative ones
// included.
PlayerId Id(long long value) { return PlayerId(value); }

// The end of every Fill chain: each overload below reaches this one, directly or through its base,
// so a filled command has these two values whatever its class.
void Fill(GameCommandBase& c) {
  // Needs more than 32 bits and is negative. A path that cut it to 32 bits would turn it into
  // 589934591, so lost width shows as well as a lost sign.
  c.m_player_id = Id(-8000000001);
  c.m_extra_value = 0x123456;
}

// Note results.
void Fill(NoteResultCmd& c) {
  // The cast picks the overload for the base class. Without it the call would resolve to this same
  // function and recurse without end. The other overloads use the same pattern.
  Fill(static_cast<GameCommandBase&>(c));
  c.Result = 3;
  c.BarIndex = 12;
  c.NoteIndex = 4;
  c.TrackIndex = 2;
  c.ScoreFlipCount = 1;
  c.m_need_to_net = false;
  c.m_need_to_local = false;
  c.m_IsKeyNote = true;
}
// Its base is GameCommandBase and not NoteResultCmd, although both have Result and BarIndex, so
// those two are set here again.
void Fill(NoteBarResultCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  c.Result = 5;
  c.BarIndex = 9;
  c.ScoreFlipCount = 17;
}
void Fill(DjNoteResultCmd& c) {
  // Goes through the NoteResultCmd overload, which itself calls the one for GameCommandBase, so
  // three layers are filled: the player id and extra value, the note fields, then the two fields
  // here.
  Fill(static_cast<NoteResultCmd&>(c));
  c.LocalTime = 1000;
  c.DJRType = 3;
}
void Fill(DynamicBeatResultCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  c.BarIndex = 6;
  c.BeatIndex = 2;
  c.Result = 1;
}
void Fill(CoupleBarResultCmd& c) {
  Fill(static_cast<NoteBarResultCmd&>(c));
  // A negative value, so a reader that took the field as unsigned would give back something else.
  c.dir = -2;
}
void Fill(DrumNoteResultCmd& c) {
  Fill(static_cast<NoteResultCmd&>(c));
  c.LocalTime = 2000;
  c.DrumRType = 4;
}
void Fill(DrumContinuousNoteResultCmd& c) {
  Fill(static_cast<NoteResultCmd&>(c));
  c.DrumCount = 33;
}
void Fill(TouchNoteResultCmd& c) {
  Fill(static_cast<NoteResultCmd&>(c));
  c.FirstResult = 2;
  // FirstResult is 2 while the inherited Result is 3, so the two results cannot stand in for each
  // other unnoticed.
  c.stNote = true;
}
void Fill(TouchSegComboCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  c.SegIndex = 7;
  c.Succ = false;
}
void Fill(TouchStSuccCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  c.StIndex = 8;
}
void Fill(GuitarNoteResultCmd& c) {
  Fill(static_cast<NoteResultCmd&>(c));
  c.GuitarComboCnt = 40;
  c.GuitarContPlunk = true;
  c.GuitarPluckOverCnt = 41;
}
void Fill(PveNoteResultCmd& c) {
  Fill(static_cast<NoteResultCmd&>(c));
  // Differs from the inherited Result, which the NoteResultCmd overload sets to 3.
  c.FirstResult = 6;
}
void Fill(ParkourNoteResultCmd& c) {
  // The four counters and times get values of their own, so two fields written in one order and
  // read in another would show up in a comparison.
  Fill(static_cast<NoteResultCmd&>(c));
  c.PARKOURRType = 2;
  c.ComboHitCount = 50;
  c.ComboHitNeedCount = 5;
  c.ComboHitMinCount = 2;
  c.FireMusicTime = 123456;
}
void Fill(FreeFlipCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  c.Freeflip = 9;
}
void Fill(R2BeatNoteResultCmd& c) {
  Fill(static_cast<NoteResultCmd&>(c));
  c.NoteResultType = 1;
  c.CmdLocalTime = 777;
}
void Fill(TrackLongNoteAddSorceCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  c.notelevelresult = 3;
}
void Fill(AINoteBarResultCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  // Assigning through the index operator adds the key if it is absent and overwrites it if
  // present. The key is negative, and the third value of the entry repeats it.
  c.m_AI_notebar_results[-3] = {{Id(11), 1, -3, 2}};
  // A second key with two entries, so the map holds lists of different lengths (1 and 2), and a
  // reader that assumed one length for both would go wrong.
  c.m_AI_notebar_results[4] = {{Id(12), 2, 4, 0}, {Id(13), -1, 4, 1}};
}
void Fill(TrackNoteResultCmd& c) {
  Fill(static_cast<NoteResultCmd&>(c));
  c.LocalTime = 3000;
  c.TrackRType = 5;
}
void Fill(ImpactShowTimeCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  c.m_acctime = 5000;
  c.m_begin_or_end = false;
}
void Fill(ImpactNoteResultCmd& c) {
  Fill(static_cast<NoteResultCmd&>(c));
  c.LocalTime = 4000;
  c.ImpactRType = 6;
  // Negative, unlike the other note counters in these samples, so the sign has to survive.
  c.ComboCount = -7;
}
void Fill(ImpactNoteCountCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  c.m_note_count = 100;
  c.m_st_score = 200;
  c.m_combo_count = 300;
}
void Fill(ImpactSyncScoreCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  // This is the class's own field, apart from the inherited m_player_id, which the base overload
  // set to -8000000001. With 99 here, code that mixed up the two similar names would give a
  // visible difference.
  c.m_playerId = Id(99);
  c.m_barIndex = 1;
  c.m_noteIndex = 2;
  c.m_trackIndex = 3;
  c.m_addScore = 4;
}
// Derives straight from GameCommandBase in spite of its name, so none of the NoteResultCmd fields
// exist here and its own bar index and result are set instead.
void Fill(H5NoteResultCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  c.m_barIndex = 1;
  c.m_result = 2;
  c.m_addscore = 3;
  c.m_curscore = 4;
  // Out of step with the neighbouring values 1, 2, 3, 4 and 6, and above 127, so it does not fit
  // in a signed byte.
  c.m_mul_per = 150;
  c.m_cur_combo = 6;
}

// Round control and sync.
void Fill(RespRoundCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  c.m_round_value = 5;
}
void Fill(AddWatcherCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  c.m_name = "watcher";
  // The three lists hold 2, 1 and 1 entries and no value is shared between the two prop lists, so
  // entries that land in the wrong list can be told apart.
  c.PropList.m_props = {{1001, 2}, {1002, 3}};
  c.PropList.m_props_2 = {{2001, 4}};
  // The six numbers run from 1 to 6, so each position in the entry has a value of its own.
  c.PropList.m_items_3 = {ItemListEntry{{1, 2, 3, 4, 5, 6}}};
  c.m_is_gm = true;
  c.m_value = 42;
  c.m_text = "carried";
  // A second player id in the same command, negative like the inherited one but with another
  // value.
  c.ByWatcherId = Id(-5);
}
void Fill(PlayerChangeCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  c.Enter = true;
}
void Fill(TestLatencyCommand& c) {
  Fill(static_cast<GameCommandBase&>(c));
  // The flag is false while both frame numbers are non-zero, and the two frames differ (10 and
  // 12), so a swap of them would show.
  c.canBroadCast = false;
  c.sendFrame = 10;
  c.serverReceiveFrame = 12;
}
void Fill(SyncFrameOverCommand& c) {
  Fill(static_cast<GameCommandBase&>(c));
  c.Frame = 20;
  c.sendFrame = 21;
}
void Fill(GameLogicDataCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  c.m_logic_data.m_point_good = 60;
  c.m_logic_data.m_point_perfect = 90;
  // Both floats have an exact binary form, so they can be compared for equality after a round trip
  // without any tolerance.
  c.m_logic_data.ParkourComboSpeedDataVec = {{10, 1.25f}, {20, 1.5f}};
}
// The two times differ, so a reader that took them in the wrong order would be noticed.
void Fill(NetDelayTestCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  c.ACCTIME = 123;
  c.DELTIME = 45;
}
void Fill(H5HungUpCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  // Set as a number and not as a bool, unlike the begin flag of ImpactShowTimeCmd.
  c.m_isbegin = 1;
  c.m_cur_time = 9000;
}

// Pet skills.
PetSkillRequestInfo SampleRequest() { return {0x1000000001, 3, 0x2000000002, 0x3000000003, 77}; }
void Fill(PetSkillRequestCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  // The sample's three long ids need more than 32 bits. Cut to 32 bits, 0x1000000001 would become
  // 1, and the other two would become 2 and 3.
  c.req_info = SampleRequest();
}
void Fill(PetSkillCastCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  c.start_bar_index = 14;
  // The same nested request as in PetSkillRequestCmd, here next to a bar index, so both classes
  // must carry the structure in full.
  c.req_info = SampleRequest();
}

// Couple question and touch.
CoupleQuestionData SampleQuestion() { return {"question", 2, {"yes", "no"}, true}; }
void Fill(CoupleQuestionCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  // The second question has an empty string as its last answer. It still counts as an answer, so
  // the list must come back with two entries and not one. The flags of the two questions differ as
  // well.
  c.question_list = {SampleQuestion(), {"second", 1, {"a", ""}, false}};
}
void Fill(CoupleSelectAnswerCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  c.questionIdx = 2;
  c.answerIdx = 1;
}
void Fill(CoupleSelectResultCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  c.questionIdx = 3;
  // A negative player id as a key and 0 as a value: an entry must be kept even when its value is
  // zero.
  c.answerMap = {{Id(-1), 0}, {Id(7), 1}};
  c.isChangePartner = true;
}
void Fill(CoupleTouchQuestionCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  // One question with three answers, where the numbers 5, 8 and 2 around the texts are all
  // different.
  c.question_list = {{5, "touch", {"left", "right", "up"}, 8, 2}};
  c.m_add_heart = 3;
}
// Both flags are true here, so a swap between them would go unseen, while the two indexes (4 and
// 2) can be told apart.
void Fill(CoupleTouchAnswerResultCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  c.questionIdx = 4;
  c.right = true;
  c.m_answer_index = 2;
  c.m_is_last = true;
}
void Fill(CoupleTouchAllAnswerResultCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  c.questionIdx = 5;
  // Has one entry for true and one for false, so a reader that filled in a constant for the flag
  // would fail on one of them.
  c.results = {{Id(1), true}, {Id(2), false}};
}
void Fill(CoupleTouchDiceResultCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  // Same field name as in CoupleTouchAllAnswerResultCmd, but the values are numbers and not flags,
  // so 6 must not collapse to 1.
  c.results = {{Id(3), 6}, {Id(4), 1}};
}
void Fill(CoupleTouchSpaceComboHitCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  c.combo_count = 12;
}
void Fill(CoupleSelectActionCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  c.actionIndex = 2;
}
void Fill(CoupleSelectActionResultCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  c.actionIndex = 3;
  c.m_islast = true;
}
void Fill(CoupleSelectSendActionCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  // The four texts are all different, so each one is tied to its place in the entry.
  c.actionList = {{1, "hug", "hug.png", "hugged", "missed"}};
  // Agrees with the single entry of actionList, but nothing keeps the two in step: change the list
  // and this number has to be changed by hand.
  c.m_action_count = 1;
  c.m_action_heart = 5;
}

// Couple passion and hearts.
void Fill(CoupleNoteStatusCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  c.barIndex = 3;
  c.noteIndex = 4;
}
void Fill(CoupleSendHeartCfgCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  c.questionAddHeart = 1;
  // Uses -1 as a key, so negative map keys have to survive too. No number is repeated between this
  // map and mirrorBarRstHeartMap, so entries cannot change maps unnoticed.
  c.barHitHeartMap = {{-1, 2}, {3, 4}};
  c.coupleDancePerNoteHeart = 5;
  c.perNumHeart = 6;
  c.mirrorBarRstHeartMap = {{7, 8}};
  c.couppleMinSameNote = 9;
}
void Fill(CoupleSend520ActivityCfgCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  // The same question that CoupleQuestionCmd holds in a list, here as a single member.
  c.question = SampleQuestion();
  c.perKeyAddPassion = 2;
  c.maxPassion = 100;
  // Two pairs in rising order of their first number. With 10 and 50 against 1 and 3, a swap inside
  // a pair would show.
  c.passionHeartVec = {{10, 1}, {50, 3}};
}
void Fill(CouplePassionResultCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  // A map with a single entry, whose key is a player id other than the command's own.
  c.passionMap = {{Id(5), 70}};
}
void Fill(CoupleAddPassionCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  c.m_addPassion = 4;
}
void Fill(CoupleSyncPlayerPassionCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  c.m_passion = 80;
}

// Wedding and valentine.
void Fill(CWeddingButtonCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  // The three wedding commands share this field name and differ only in the value set here: 1, 2
  // and 3. What tells their classes apart is the exact type check in Row, not the fields.
  c.KeyType = 1;
}
void Fill(CWeddingGuestReplyCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  c.KeyType = 2;
}
void Fill(CWeddingDeclarationCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  c.KeyType = 3;
}
void Fill(ChineseValentineConditionCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  // The second entry is zero in every number and has just its text. It must still come back as an
  // entry of its own and not be dropped as empty.
  c.ChineseValentineConditionData = {{1, 2, 3, 4, 50, 40, 30, "first"}, {0, 0, 0, 0, 0, 0, 0, "second"}};
}

// Expression, vote and group selection.
void Fill(SelectGroupCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  c.groupIdx = 1;
}
void Fill(SelectGroupResultCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  c.groupIdx = 2;
  // Zero is a real value here, so it must not be taken for an unset field.
  c.pos = 0;
}
void Fill(BeautyDancerVoteCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  c.m_SelectTargetId = Id(31);
  c.m_Vote = 2;
}
void Fill(BeautyDancerVoteResultCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  c.m_Id = Id(32);
  c.m_Vote = 9;
  // Keys and values are both player ids. The keys are 1 and 2 and the values 32 and 33, so a map
  // built the wrong way round would be noticed.
  c.voteMap = {{Id(1), Id(32)}, {Id(2), Id(33)}};
}
void Fill(ExpressionCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  // Equals 481036337152, and its low 32 bits are all zero, so a copy cut to 32 bits would become
  // 0.
  c.m_effect_value = 0x7000000000;
  c.m_playerIndex = 3;
}
void Fill(ExpressionShowResponseCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  // The same field name as in ExpressionCmd, filled with a small negative number, so between them
  // the two classes cover both width and sign.
  c.m_effect_value = -4;
  c.m_playerIndex = 1;
}

// Assist equipment.
void Fill(AssistEquipRequestCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  c.TargetId = Id(44);
  // Too wide for 32 bits: cut down, it would become 1.
  c.EquipItemId = 0x4400000001;
  c.IsSkill = true;
}
void Fill(AssistEquipUseCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  c.EquipItemId = 0x4400000002;
  c.CanUse = true;
  // The class has its own target id, so the sample separates it from the inherited player id of
  // the base command.
  c.TargetId = Id(45);
  c.RandomNumber = 17;
  c.ItemStartBar = 8;
  c.EquipDuration = 4;
  c.CDTime = 30;
  // False here and true in AssistEquipRequestCmd, so both states of the flag occur among the
  // samples.
  c.IsSkill = false;
}
void Fill(AssistEquipRequestRejectCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  c.targetId = Id(46);
  // The third id of this wide kind. The low parts of the three are 1, 2 and 3, so they stay
  // different even in their low 32 bits.
  c.itemId = 0x4400000003;
  c.type = 2;
}
void Fill(AnswerAssistEquipRequestCmd& c) {
  // Runs the whole AssistEquipRequestCmd fill first, so target, item and skill flag hold the same
  // values as in that class, and just the question index is new.
  Fill(static_cast<AssistEquipRequestCmd&>(c));
  c.questionIdx = 1;
}
void Fill(AnswerAssistEquipUseCmd& c) {
  // Casting to GameCommandBase here instead would still compile, but would leave all the inherited
  // equipment fields unfilled.
  Fill(static_cast<AssistEquipUseCmd&>(c));
  c.questionIdx = 2;
  c.result = 1;
}

// Quiz.
void Fill(SendSubjectCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  c.index = 1;
  c.type = 2;
  c.beginTime = 3;
  c.point = 4;
  c.surprise_point = 5;
}
void Fill(SendQuestionCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  c.beginTime = 10;
  // A nested question with two answers; its first number is 7 while the command's own index is 2,
  // so the two cannot be confused.
  c.m_question_info = {7, "which?", {"this", "that"}, 3, true};
  c.index = 2;
}
void Fill(SendAnswerCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  c.questionIdx = 2;
  c.answerIdx = 1;
}
void Fill(SendAnswerResultCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  c.questionIdx = 2;
  c.right = true;
  c.adjscore = 10;
  c.teamadjscore = 20;
  // The player who answered is stored apart from the inherited player id and has another value.
  c.answerPlayer = Id(51);
}
void Fill(SendAnswerAllResultCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  c.questionIdx = 3;
  c.showResultTime = 5;
  // The second key is negative. The team map below is keyed by plain numbers and starts at 0, so a
  // zero key has to be kept as well.
  c.scoreMap = {{Id(51), 10}, {Id(-52), 20}};
  c.teamScoreMap = {{0, 30}, {1, 40}};
}
void Fill(SendAnswerWinnerCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  c.showWinnerTime = 6;
  // Filled with plain numbers, where the score map of SendAnswerAllResultCmd has its keys made
  // through Id.
  c.winners = {51, 52};
}
void Fill(SendAnswerTreasureBoxCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  c.showBoxTime = 7;
  c.target = Id(53);
  // The first box has a value beyond 32 bits, the second has -1 in the same place and 0 after it,
  // so width, sign and zero are all covered in one list.
  c.boxs = {{1, 0x5300000001, 2}, {3, -1, 0}};
}
void Fill(AnswerSelectBoxCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  c.boxIdx = 1;
}

// Spy mode.
void Fill(SpySyncWordsCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  c.m_hostPlayerId = Id(61);
  c.m_syncType = 2;
  // The empty string stands in the middle, so dropping it would shift "three" to the second place
  // and leave two entries.
  c.strVec = {"one", "", "three"};
}
void Fill(SpySelectShowDescCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  c.m_selectIndex = 3;
}
void Fill(SpySyncAddScoreCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  c.m_hostPlayerId = Id(62);
  c.m_addScore = 5;
  c.m_totalScore = 50;
}
void Fill(SpySelectPrankEffCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  c.m_hostPlayerId = Id(63);
  // Host and sender are two ids in one command, 63 and 64, so a reader that exchanged them would
  // be caught.
  c.m_sendPlayerId = Id(64);
  c.m_effType = 2;
}
void Fill(SpySelectPrankResultCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  // The second key maps to a default-made value. Its entry must survive with nothing set in it, so
  // the map still has two keys afterwards.
  c.m_pID_effType_Map = {{Id(63), {2, true, "info", "param"}}, {Id(65), {}}};
}
void Fill(SpySyncConditionCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  // The five numbers run from 1 to 5 in order, so any two of these long and similar names that
  // were exchanged would give a difference.
  c.m_currentSegment = 1;
  c.m_currentDetectiveConditionIndex = 2;
  c.m_currentThiefConditionIndex = 3;
  c.m_currentDetectiveConditionTimes = 4;
  c.m_currentThiefConditionTimes = 5;
}
void Fill(SpyVoteMultiResultCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  c.voteIdx = 1;
  c.voteType = 2;
  // A list of plain numbers, while SpyVoteCountCmd has a single id made through Id.
  c.ids = {61, 62};
}
void Fill(SpyVoteCountCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  c.voteIdx = 0;
  c.voteType = 1;
  c.id = Id(66);
  c.count = 3;
}
void Fill(SpyVotePlayersCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  c.voteIdx = 2;
  c.voteType = 0;
  c.voteRight = {61};
  // The two lists have no id in common and differ in length (1 and 2), so neither can be taken for
  // the other.
  c.beenVote = {62, 63};
}

// Special modes.
void Fill(FightModePowerSyncCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  // The fields for the two sides come in pairs, and each pair has unequal values (71 and 72, 10
  // and 20, 1 and 2), so swapped sides would show in every pair.
  c.DetBarIndex = 3;
  c.PlayerId0 = Id(71);
  c.Power0 = 10;
  c.PlayerId1 = Id(72);
  c.Power1 = 20;
  c.Dance0 = 1;
  c.Dance1 = 2;
  c.DanceType = 3;
}
void Fill(IngameSpecialiseCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  c.m_inGameMode = 4;
  c.m_dataType = 5;
  c.m_isNeedToNet = false;
  c.m_isNeedToLocal = false;
  // The data has a zero byte in the middle, so the count of 3 is given outright. Code that treated
  // it as a C string would stop after the first byte, and the literal's own closing zero is not
  // part of the count.
  c.m_data.Write("\x05\x00\x07", 0, 3);
}
void Fill(FunMusicTaskInfoCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  c.FunMusicTaskData = {{1, 2, 3, 4, 5, "five", "task"}};
}
void Fill(GlobalArenaRoundPointCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  // The seven values run from 1 to 7, so a win point and a same point of the same round (2 and 5,
  // for example) cannot be mixed up.
  c.m_rank_level = 1;
  c.m_round_one_win_point = 2;
  c.m_round_two_win_point = 3;
  c.m_round_three_win_point = 4;
  c.m_round_one_same_point = 5;
  c.m_round_two_same_point = 6;
  c.m_round_three_same_point = 7;
}

// PvE.
void Fill(PveRollCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  c.m_i_roll_type = 2;
}
void Fill(PveRollResultCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  c.roll_result = 5;
}
void Fill(PveLifeSyncCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  c.type = 1;
  c.section_index = 2;
  c.round = 3;
  c.player_win = true;
  // The key needs more than 32 bits and would become 1 if cut. The value has a list of pairs
  // inside it, so a map, a structure and a list are nested here.
  c.life_map[0x8100000001] = {100, {{7, 2}, {8, 3}}, 1, 2, 3};
  // A negative key with a default-made value, whose entry must be kept although nothing in it was
  // set.
  c.life_map[-1] = {};
  c.m_seed = 12345;
}
void Fill(PveLevelRewardCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  // The two wide numbers differ just in their last digit, so both their width and their order
  // matter.
  c.reward_vec = {{1, 0x8200000001, 0x8200000002, 3, 4}};
}
void Fill(PveDelayedReportCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  // Ten different numbers over two entries, so a value that moved to another place or another
  // entry would be seen.
  c.report_vec = {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}};
}
void Fill(PvpStartRollCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  c.m_team_index = 1;
}
void Fill(PveBossLifeSyncCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  // Negative, so the field must keep its sign when written and read.
  c.hpchange = -250;
}
void Fill(PveBossPlayerStatusCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  c.playerstatus = 2;
}
void Fill(PveUseSkillCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  c.m_skill_id = 901;
}
void Fill(PveTrialSelectPathSyncCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  c.m_usedTime = 3500;
  c.m_pathDirection = 1;
}
void Fill(PveBossItemUseCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  c.item_use = 4;
}

// Parkour and R2Beat.
void Fill(ParkourFulminicCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  // The flag is false but the times below it are set, so the times must be carried whatever the
  // flag says.
  c.IntoFulminic = false;
  c.FireTime = 1;
  c.FireMusicTime = 2;
  c.MaxTime = 3;
  // Exact in binary, as are the other fractional speeds in these samples, so plain equality works
  // on it.
  c.SpeedFactor = 2.5f;
}
// Has the same flag and three times as ParkourFulminicCmd but no speed factor; the times go on
// from 4 to 6 where the other class has 1 to 3.
void Fill(ParkourPauseCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  c.IntoPause = false;
  c.FireTime = 4;
  c.FireMusicTime = 5;
  c.MaxTime = 6;
}
void Fill(ParkourOneFinishCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  c.FinishMusicTime = 7;
  c.FinishTime = 8;
}
void Fill(ParkourChangeSpeedCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  c.SpeedLevel = 2;
  c.SpeedFactor = 0.75f;
  c.FireTime = 9;
  c.FireMusicTime = 10;
  c.BarIndex = 11;
  c.NoteIndex = 12;
}
void Fill(ParkourRespExtraCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  // Two entries with ids beyond 32 bits, which would shrink to 1 and 2 if cut.
  c.ParkourWatchExtraData = {{0x9100000001, 10, 20}, {0x9100000002, 30, 40}};
}
void Fill(R2BeatSyncStateCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  c.cmd_type = 1;
  c.speed = 1.5f;
  c.speed_duration = 2;
  c.action_type = 3;
  c.action_duration = 4;
  // A float between whole-number fields, and with a fractional part, so storing it as an integer
  // would lose the .25.
  c.runningTime = 5.25f;
  c.accTime = 6;
  c.baridx = 7;
  c.noteidx = 8;
  c.result = 9;
}
void Fill(R2BeatEndpointCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  c.runningTime = 10;
  c.accTime = 11;
}

// Survival, elimination and bomberman.
void Fill(CSurvivalSyncCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  c.BarIdx = 20;
  // The players of the three lists are 1 and 2, then 3, then 4 and 5. No one is in two lists, so a
  // player who ended up in the wrong one would be noticed.
  c.Survivors = {{Id(1), 100}, {Id(2), 90}};
  c.Losers = {{Id(3), 10}};
  // Holds bare ids, without the second number that the entries of Survivors and Losers have.
  c.Ghosters = {4, 5};
}
void Fill(CSurvivalSyncReplyCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  c.TotalAdjustBars = 3;
  c.Side = 1;
  c.Pos = 2;
}
void Fill(EliminationSyncCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  c.PlayerSyncInfos = {{Id(1), 10, 3, 7, 2, 1}};
  // The two pairs mirror each other, so exchanging the halves of both pairs gives the same pairs
  // in the other order. The order of the list therefore has to be kept and compared.
  c.AttackInfos = {{Id(1), Id(2)}, {Id(2), Id(1)}};
  c.SyncBarIndex = 7;
  c.AttackType = 1;
  c.WinTeam = 2;
}
void Fill(BombermanMoveCommand& c) {
  Fill(static_cast<GameCommandBase&>(c));
  c.Action = 3;
  c.sendFrame = 100;
}
void Fill(SurvivalTaskInfoCmd& c) {
  Fill(static_cast<GameCommandBase&>(c));
  // The seventh and eighth values are texts after six numbers, much like the entries of
  // FunMusicTaskInfoCmd, which have five numbers before theirs.
  c.SurvivalTaskData = {{1, 2, 3, 4, 5, 6, "seven", "task"}};
  c.curr_round = 2;
}

// Makes the table row for class T. The three functions capture nothing and depend on T alone. Keep
// this template below the Fill overloads: ordinary name lookup inside a template finds just what
// is declared before it. A class with no overload of its own still compiles, and the one for its
// nearest base runs: RoundStartCmd gets the GameCommandBase fill, and CoupleTouchSelectAnswerCmd
// the one for CoupleSelectAnswerCmd.
template <class T>
CommandRow Row(int id, const char* name, const char* class_name, const char* base_name) {
  // The type check compares the exact class, where a dynamic_cast would also accept derived ones:
  // an AnswerAssistEquipUseCmd must not pass for the AssistEquipUseCmd row. The fill uses an
  // unchecked static_cast, so it may only be given a command of the row's own class.
  return CommandRow{
      id,
      name,
      class_name,
      base_name,
      [](const I_GameCommand& command) { return typeid(command) == typeid(T); },
      [](I_GameCommand& command) { Fill(static_cast<T&>(command)); },
      [](const I_GameCommand& a, const I_GameCommand& b) {
        // Both arguments must be of class T, as neither cast is checked; test them with the row's
        // class check first if their origin is not certain. The comparison is the one that T
        // offers, so it is as strict as that class's operator.
        return static_cast<const T&>(a) == static_cast<const T&>(b);
      },
  };
}

}  // namespace

// The ids run from 0 to 126 with seven gaps (3, 6, 7 and 24 to 27), which gives 120 rows, and 500
// to 502 bring the total to 123. The registry tests check that total, so a new row means changing
// the number there as well.
const std::vector<CommandRow>& CommandRows() {
  // Built on the first call and kept until the program ends, so references to rows stay valid. The
  // command names are compared letter by letter with what the commands report, so their spelling
  // must follow the commands, as with id 98. The class and base names are plain strings that the
  // compiler does not check against T.
  static const std::vector<CommandRow> rows = {
      Row<GameCommandBase>(0, "CMD_Null", "GameCommandBase", "I_GameCommand"),
      Row<NoteResultCmd>(1, "CMD_NoteResult", "NoteResultCmd", "GameCommandBase"),
      Row<NoteBarResultCmd>(2, "CMD_NoteBarResult", "NoteBarResultCmd", "GameCommandBase"),
      Row<AssistEquipRequestCmd>(4, "CMD_AssistEquipUseRequest", "AssistEquipRequestCmd", "GameCommandBase"),
      Row<AssistEquipUseCmd>(5, "CMD_AssistEquipUsed", "AssistEquipUseCmd", "GameCommandBase"),
      Row<RespRoundCmd>(8, "CMD_RespRoundCmd", "RespRoundCmd", "GameCommandBase"),
      Row<RoundStartCmd>(9, "CMD_RoundStartCmd", "RoundStartCmd", "GameCommandBase"),
      Row<AddWatcherCmd>(10, "CMD_AddWatcherCmd", "AddWatcherCmd", "GameCommandBase"),
      Row<PlayerChangeCmd>(11, "CMD_PlayerChangeCmd", "PlayerChangeCmd", "GameCommandBase"),
      Row<AssistEquipRequestRejectCmd>(12, "CMD_AssistEquipRequestReject", "AssistEquipRequestRejectCmd",
                                       "GameCommandBase"),
      Row<FightModePowerSyncCmd>(13, "CMD_FightModePowerSync", "FightModePowerSyncCmd", "GameCommandBase"),
      Row<DjNoteResultCmd>(14, "CMD_DjNoteResult", "DjNoteResultCmd", "NoteResultCmd"),
      Row<DynamicBeatResultCmd>(15, "CMD_DynamicBeatResult", "DynamicBeatResultCmd", "GameCommandBase"),
      Row<CSurvivalSyncCmd>(16, "CMD_SurvivalSyncCmd", "CSurvivalSyncCmd", "GameCommandBase"),
      Row<CSurvivalSyncReplyCmd>(17, "CMD_SurvivalSyncReplyCmd", "CSurvivalSyncReplyCmd", "GameCommandBase"),
      Row<EliminationSyncCmd>(18, "CMD_EliminationSyncCmd", "EliminationSyncCmd", "GameCommandBase"),
      Row<CWeddingButtonCmd>(19, "CMD_WeddingButtonCmd", "CWeddingButtonCmd", "GameCommandBase"),
      Row<CWeddingGuestReplyCmd>(20, "CMD_WeddingGuestReplyCmd", "CWeddingGuestReplyCmd", "GameCommandBase"),
      Row<CWeddingDeclarationCmd>(21, "CMD_WeddingDeclarationCmd", "CWeddingDeclarationCmd", "GameCommandBase"),
      Row<TimeReqCmd>(22, "CMD_TimeReqCmd", "TimeReqCmd", "GameCommandBase"),
      Row<TimeReplyCmd>(23, "CMD_TimeReplyCmd", "TimeReplyCmd", "GameCommandBase"),
      Row<PetSkillRequestCmd>(28, "CMD_PetSkillRequest", "PetSkillRequestCmd", "GameCommandBase"),
      Row<PetSkillCastCmd>(29, "CMD_PetSkillCast", "PetSkillCastCmd", "GameCommandBase"),
      Row<SendSubjectCmd>(30, "CMD_SendSubject", "SendSubjectCmd", "GameCommandBase"),
      Row<SendQuestionCmd>(31, "CMD_SendQuestion", "SendQuestionCmd", "GameCommandBase"),
      Row<SendAnswerCmd>(32, "CMD_SendAnswer", "SendAnswerCmd", "GameCommandBase"),
      Row<SendAnswerResultCmd>(33, "CMD_SendAnswerResult", "SendAnswerResultCmd", "GameCommandBase"),
      Row<SendAnswerAllResultCmd>(34, "CMD_SendAnswerAllResult", "SendAnswerAllResultCmd", "GameCommandBase"),
      Row<SendAnswerWinnerCmd>(35, "CMD_SendAnswerWinner", "SendAnswerWinnerCmd", "GameCommandBase"),
      Row<SendAnswerTreasureBoxCmd>(36, "CMD_SendAnswerTreasureBox", "SendAnswerTreasureBoxCmd", "GameCommandBase"),
      Row<AnswerAssistEquipRequestCmd>(37, "CMD_AnswerAssistEquipUseRequest", "AnswerAssistEquipRequestCmd",
                                       "AssistEquipRequestCmd"),
      Row<AnswerAssistEquipUseCmd>(38, "CMD_AnswerAssistEquipUsed", "AnswerAssistEquipUseCmd", "AssistEquipUseCmd"),
      Row<AnswerSelectBoxCmd>(39, "CMD_AnswerSelectBox", "AnswerSelectBoxCmd", "GameCommandBase"),
      Row<SelectGroupCmd>(40, "CMD_SelectGroup", "SelectGroupCmd", "GameCommandBase"),
      Row<SelectGroupResultCmd>(41, "CMD_SelectGroupResult", "SelectGroupResultCmd", "GameCommandBase"),
      Row<CoupleBarResultCmd>(42, "CMD_CoupleBarResult", "CoupleBarResultCmd", "NoteBarResultCmd"),
      Row<CoupleNoteStatusCmd>(43, "CMD_CoupleNoteStatus", "CoupleNoteStatusCmd", "GameCommandBase"),
      Row<CoupleQuestionCmd>(44, "CMD_CoupleQuestions", "CoupleQuestionCmd", "GameCommandBase"),
      Row<CoupleSelectAnswerCmd>(45, "CMD_CoupleSelectAnswer", "CoupleSelectAnswerCmd", "GameCommandBase"),
      Row<CoupleSelectResultCmd>(46, "CMD_CoupleSelectResult", "CoupleSelectResultCmd", "GameCommandBase"),
      Row<JumpToEndExibitionCmd>(47, "CMD_JumpToEndExibition", "JumpToEndExibitionCmd", "GameCommandBase"),
      Row<TestLatencyCommand>(48, "CMD_TestLatency", "TestLatencyCommand", "GameCommandBase"),
      Row<SyncFrameOverCommand>(49, "CMD_SyncFrameOver", "SyncFrameOverCommand", "GameCommandBase"),
      Row<BombermanMoveCommand>(50, "CMD_BombermanMove", "BombermanMoveCommand", "GameCommandBase"),
      Row<DrumNoteResultCmd>(51, "CMD_DrumNoteResult", "DrumNoteResultCmd", "NoteResultCmd"),
      Row<DrumContinuousNoteResultCmd>(52, "CMD_DrumContinuousNoteResult", "DrumContinuousNoteResultCmd",
                                       "NoteResultCmd"),
      Row<TouchNoteResultCmd>(53, "CMD_TouchNoteResult", "TouchNoteResultCmd", "NoteResultCmd"),
      Row<TouchEnterMissCmd>(54, "CMD_TouchEnterMiss", "TouchEnterMissCmd", "GameCommandBase"),
      Row<TouchSegComboCmd>(55, "CMD_TouchSegCombo", "TouchSegComboCmd", "GameCommandBase"),
      Row<TouchStSuccCmd>(56, "CMD_TouchStSucc", "TouchStSuccCmd", "GameCommandBase"),
      Row<GuitarNoteResultCmd>(57, "CMD_GuitarNoteResult", "GuitarNoteResultCmd", "NoteResultCmd"),
      Row<PveEnterMissCmd>(58, "CMD_PveEnterMiss", "PveEnterMissCmd", "GameCommandBase"),
      Row<PveNoteResultCmd>(59, "CMD_PveNoteResult", "PveNoteResultCmd", "NoteResultCmd"),
      Row<PveRollCmd>(60, "CMD_PveRoll", "PveRollCmd", "GameCommandBase"),
      Row<PveRollResultCmd>(61, "CMD_PveRollResult", "PveRollResultCmd", "GameCommandBase"),
      Row<PveLifeSyncCmd>(62, "CMD_PveLifeSync", "PveLifeSyncCmd", "GameCommandBase"),
      Row<PveLevelRewardCmd>(63, "CMD_PveLevelReward", "PveLevelRewardCmd", "GameCommandBase"),
      Row<PveDelayedReportCmd>(64, "CMD_PveDelayedReportCmd", "PveDelayedReportCmd", "GameCommandBase"),
      Row<ParkourNoteResultCmd>(65, "CMD_ParkourNoteResult", "ParkourNoteResultCmd", "NoteResultCmd"),
      Row<ParkourFulminicCmd>(66, "CMD_ParkourFulminic", "ParkourFulminicCmd", "GameCommandBase"),
      Row<ParkourPauseCmd>(67, "CMD_ParkourPause", "ParkourPauseCmd", "GameCommandBase"),
      Row<ParkourOneFinishCmd>(68, "CMD_ParkourOneFinish", "ParkourOneFinishCmd", "GameCommandBase"),
      Row<ParkourChangeSpeedCmd>(69, "CMD_ParkourChangeSpeed", "ParkourChangeSpeedCmd", "GameCommandBase"),
      Row<FreeFlipCmd>(70, "CMD_FreeFlip", "FreeFlipCmd", "GameCommandBase"),
      Row<ParkourRespExtraCmd>(71, "CMD_ParkourExtraData", "ParkourRespExtraCmd", "GameCommandBase"),
      Row<GameLogicDataCmd>(72, "CMD_GameLogicDataCmd", "GameLogicDataCmd", "GameCommandBase"),
      Row<PvpStartRollCmd>(73, "CMD_PvpStartRoll", "PvpStartRollCmd", "GameCommandBase"),
      Row<InterruptRoundCmd>(74, "CMD_InterruptRound", "InterruptRoundCmd", "GameCommandBase"),
      Row<CoupleTouchQuestionCmd>(75, "CMD_CoupleTouchQuestions", "CoupleTouchQuestionCmd", "GameCommandBase"),
      Row<CoupleTouchSelectAnswerCmd>(76, "CMD_CoupleTouchSelectAnswer", "CoupleTouchSelectAnswerCmd",
                                      "CoupleSelectAnswerCmd"),
      Row<CoupleTouchAnswerResultCmd>(77, "CMD_CoupleTouchAnswerResult", "CoupleTouchAnswerResultCmd",
                                      "GameCommandBase"),
      Row<CoupleTouchAllAnswerResultCmd>(78, "CMD_CoupleTouchAllAnswerResult", "CoupleTouchAllAnswerResultCmd",
                                         "GameCommandBase"),
      Row<CoupleTouchDiceResultCmd>(79, "CMD_CoupleTouchDicesResult", "CoupleTouchDiceResultCmd", "GameCommandBase"),
      Row<CoupleTouchDiceStartCmd>(80, "CMD_CoupleTouchDiceStart", "CoupleTouchDiceStartCmd", "GameCommandBase"),
      Row<CoupleTouchSpaceComboHitCmd>(81, "CMD_CoupleTouchSpaceComboHit", "CoupleTouchSpaceComboHitCmd",
                                       "GameCommandBase"),
      Row<BeautyDancerVoteCmd>(82, "CMD_BeautyDancerVoteCount", "BeautyDancerVoteCmd", "GameCommandBase"),
      Row<BeautyDancerVoteResultCmd>(83, "CMD_BeautyDancerSendVoteResult", "BeautyDancerVoteResultCmd",
                                     "GameCommandBase"),
      Row<R2BeatNoteResultCmd>(84, "CMD_R2BeatNoteResult", "R2BeatNoteResultCmd", "NoteResultCmd"),
      Row<R2BeatSyncStateCmd>(85, "CMD_R2BeatSyncState", "R2BeatSyncStateCmd", "GameCommandBase"),
      Row<R2BeatEndpointCmd>(86, "CMD_R2BeatEndpoint", "R2BeatEndpointCmd", "GameCommandBase"),
      Row<PveBossLifeSyncCmd>(87, "CMD_PveBossLifeSync", "PveBossLifeSyncCmd", "GameCommandBase"),
      Row<PveBossPlayerStatusCmd>(88, "CMD_PveBossPlayerStatus", "PveBossPlayerStatusCmd", "GameCommandBase"),
      Row<R2BeatStopRunCmd>(89, "CMD_R2BeatStopRun", "R2BeatStopRunCmd", "GameCommandBase"),
      Row<PveUseSkillCmd>(90, "CMD_PveUseSkill", "PveUseSkillCmd", "GameCommandBase"),
      Row<PveTrialSelectPathSyncCmd>(91, "CMD_PveTrialSelectPathResult", "PveTrialSelectPathSyncCmd",
                                     "GameCommandBase"),
      Row<ExpressionCmd>(92, "CMD_ExpressionShow", "ExpressionCmd", "GameCommandBase"),
      Row<ExpressionShowResponseCmd>(93, "CMD_ExpressionShowResponse", "ExpressionShowResponseCmd", "GameCommandBase"),
      Row<IngameSpecialiseCmd>(94, "CMD_Ingame_Specialize", "IngameSpecialiseCmd", "GameCommandBase"),
      Row<PveBossItemUseCmd>(95, "CMD_PveBossSyncItemUse", "PveBossItemUseCmd", "GameCommandBase"),
      Row<FunMusicTaskInfoCmd>(96, "CMD_SendFunMusicTask", "FunMusicTaskInfoCmd", "GameCommandBase"),
      Row<SurvivalTaskInfoCmd>(97, "CMD_SendSurvivalTask", "SurvivalTaskInfoCmd", "GameCommandBase"),
      Row<TrackLongNoteAddSorceCmd>(98, "CMD_TractLongNoteAddSocre", "TrackLongNoteAddSorceCmd", "GameCommandBase"),
      Row<CoupleSelectActionCmd>(99, "CMD_CoupleTouchSelectAction", "CoupleSelectActionCmd", "GameCommandBase"),
      Row<CoupleSelectActionResultCmd>(100, "CMD_CoupleTouchSelectActionResult", "CoupleSelectActionResultCmd",
                                       "GameCommandBase"),
      Row<CoupleSelectSendActionCmd>(101, "CMD_CoupleTouchSendAction", "CoupleSelectSendActionCmd", "GameCommandBase"),
      Row<ChineseValentineConditionCmd>(102, "CMD_SendChineseValentineCondition", "ChineseValentineConditionCmd",
                                        "GameCommandBase"),
      Row<PlayerHangUpCmd>(103, "CMD_PlayerHangUpCmd", "PlayerHangUpCmd", "GameCommandBase"),
      Row<GlobalArenaRoundPointCmd>(104, "CMD_GlobalArenaRoundPoint", "GlobalArenaRoundPointCmd", "GameCommandBase"),
      Row<AINoteBarResultCmd>(105, "CMD_AINoteBarResult", "AINoteBarResultCmd", "GameCommandBase"),
      Row<NetDelayTestCmd>(106, "CMD_NetDelayTest", "NetDelayTestCmd", "GameCommandBase"),
      Row<NewForceGuideEndCmd>(107, "CMD_NewForceGuideEndCmd", "NewForceGuideEndCmd", "GameCommandBase"),
      Row<CoupleSendHeartCfgCmd>(108, "CMD_CoupleSendHeartCfg", "CoupleSendHeartCfgCmd", "GameCommandBase"),
      Row<TrackNoteResultCmd>(109, "CMD_TrackNoteResult", "TrackNoteResultCmd", "NoteResultCmd"),
      Row<ImpactShowTimeCmd>(110, "CMD_ImpactShowTime", "ImpactShowTimeCmd", "GameCommandBase"),
      Row<ImpactNoteResultCmd>(111, "CMD_ImpactNoteResult", "ImpactNoteResultCmd", "NoteResultCmd"),
      Row<ImpactNoteCountCmd>(112, "CMD_ImpactNoteCount", "ImpactNoteCountCmd", "GameCommandBase"),
      Row<CoupleSend520ActivityCfgCmd>(113, "CMD_CoupleSend520ActivityCfg", "CoupleSend520ActivityCfgCmd",
                                       "GameCommandBase"),
      Row<CouplePassionResultCmd>(114, "CMD_CouplePassionResultCmd", "CouplePassionResultCmd", "GameCommandBase"),
      Row<CoupleAddPassionCmd>(115, "CMD_CoupleAddPassionCmd", "CoupleAddPassionCmd", "GameCommandBase"),
      Row<CoupleSyncPlayerPassionCmd>(116, "CMD_CoupleSyncPlayerPassionCmd", "CoupleSyncPlayerPassionCmd",
                                      "GameCommandBase"),
      Row<ImpactSyncScoreCmd>(117, "CMD_ImpactSyncScoreCmd", "ImpactSyncScoreCmd", "GameCommandBase"),
      Row<SpySyncWordsCmd>(118, "CMD_SpySyncWordsCmd", "SpySyncWordsCmd", "GameCommandBase"),
      Row<SpySelectShowDescCmd>(119, "CMD_SpySelectShowDescCmd", "SpySelectShowDescCmd", "GameCommandBase"),
      Row<SpySyncAddScoreCmd>(120, "CMD_SpySyncAddScoreCmd", "SpySyncAddScoreCmd", "GameCommandBase"),
      Row<SpySelectPrankEffCmd>(121, "CMD_SpySelectPrankEffCmd", "SpySelectPrankEffCmd", "GameCommandBase"),
      Row<SpySelectPrankResultCmd>(122, "CMD_SpySelectPrankResultCmd", "SpySelectPrankResultCmd", "GameCommandBase"),
      Row<SpySyncConditionCmd>(123, "CMD_SpySyncCondition", "SpySyncConditionCmd", "GameCommandBase"),
      Row<SpyVoteMultiResultCmd>(124, "CMD_SpyVoteMultiResult", "SpyVoteMultiResultCmd", "GameCommandBase"),
      Row<SpyVoteCountCmd>(125, "CMD_SpyVoteCount", "SpyVoteCountCmd", "GameCommandBase"),
      Row<SpyVotePlayersCmd>(126, "CMD_SpyVotePlayers", "SpyVotePlayersCmd", "GameCommandBase"),
      Row<H5NoteResultCmd>(500, "CMD_H5_NoteResult", "H5NoteResultCmd", "GameCommandBase"),
      Row<H5HungUpCmd>(501, "CMD_H5_HungUp", "H5HungUpCmd", "GameCommandBase"),
      Row<H5CompleteGuideCmd>(502, "CMD_H5_CompleteGuide", "H5CompleteGuideCmd", "GameCommandBase"),
  };
  // Returned by reference, so looping over the table does not copy its 123 rows.
  return rows;
}

// Lets a test register the shared record descriptions without including the records header itself.
// The pool test calls it before it creates its first command.
void RegisterDescriptions() { g_RegisterSharedRecords(); }

// Wraps the raw pointer from the registry so that the command is given back when the result goes
// out of scope; the pool tests count on this when they expect no live commands after their loop.
// For an id without a creator the result holds null, so check it before use.
Owned Create(int id) { return Owned(CGameCommandCreatorFactor::Instance().CreateCommand(id)); }

// Returns what WriteFields alone puts out for the command, so two commands can be compared byte by
// byte.
std::vector<std::uint8_t> FieldBytes(const I_GameCommand& command) {
  CDynamicStreamBuf buffer(0);
  COStream out(buffer);
  command.WriteFields(out);
  // Copies the range out, because the buffer is local and ends with this function. The two
  // pointers select the vector's range constructor, and a command that writes no fields gives an
  // empty vector.
  return {buffer.Data(), buffer.Data() + buffer.Size()};
}

// Writes the command into a new compound variant, which the caller then owns. Each call starts
// from an empty tree, so nothing is left over from an earlier command.
std::unique_ptr<variant> Written(const I_GameCommand& command) {
  std::unique_ptr<variant> tree(variant_unknown::Create(VariantKind::Compound));
  // WriteToVariant is reached through GameCommandBase, hence the cast from the interface. As a
  // cast to a reference it throws std::bad_cast for a command that does not derive from that
  // class, and does not go on with a null pointer.
  dynamic_cast<const GameCommandBase&>(command).WriteToVariant(*tree);
  return tree;
}

// The counterpart of Written: it loads the tree into a command that already exists and passes on
// the reader's own result, so the caller has to check it. The command should be of the class that
// the tree was written from.
bool ReadTree(I_GameCommand& command, const variant& tree) {
  // The reader takes a non-const variant, so the const is cast away here and tests can pass a tree
  // they hold as const.
  return dynamic_cast<GameCommandBase&>(command).ReadFromVariant(const_cast<variant&>(tree));
}

}  // namespace command_tests
