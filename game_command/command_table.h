/*
 * Drives generated code from one list: KOV_GAME_COMMAND_TABLE calls the macro it is given once per
 * row, and the caller defines that macro before and drops it after. The rows are expanded here
 * twice, first to declare the classes and then to describe them, and once more in
 * command_registry.cpp to register a creator for each id. A new row therefore also needs a
 * complete, default-constructible class there. Ids must differ, because Register keeps the last
 * creator given for an id. They may have gaps: 3, 6, 7 and 24 to 27 have no row.
 */
#pragma once
// The one table of the game commands: for each class its command id, its
// "CMD_" name (binding, misspellings included), the class and its direct base
// in the command tree. Everything per class that follows from the row is
// made from it here: the forward declarations, CommandInfo<T>, and the
// reflected class id (2030 << 16) | (10 x command id) under which the class's
// description lies.
#include "core/reflection/type_code.h"

// X(id, name, class, base), by id.
#define KOV_GAME_COMMAND_TABLE(X)                                                              \
  X(0, "CMD_Null", GameCommandBase, I_GameCommand)                                             \
  X(1, "CMD_NoteResult", NoteResultCmd, GameCommandBase)                                       \
  X(2, "CMD_NoteBarResult", NoteBarResultCmd, GameCommandBase)                                 \
  X(4, "CMD_AssistEquipUseRequest", AssistEquipRequestCmd, GameCommandBase)                    \
  X(5, "CMD_AssistEquipUsed", AssistEquipUseCmd, GameCommandBase)                              \
  X(8, "CMD_RespRoundCmd", RespRoundCmd, GameCommandBase)                                      \
  X(9, "CMD_RoundStartCmd", RoundStartCmd, GameCommandBase)                                    \
  X(10, "CMD_AddWatcherCmd", AddWatcherCmd, GameCommandBase)                                   \
  X(11, "CMD_PlayerChangeCmd", PlayerChangeCmd, GameCommandBase)                               \
  X(12, "CMD_AssistEquipRequestReject", AssistEquipRequestRejectCmd, GameCommandBase)          \
  X(13, "CMD_FightModePowerSync", FightModePowerSyncCmd, GameCommandBase)                      \
  X(14, "CMD_DjNoteResult", DjNoteResultCmd, NoteResultCmd)                                    \
  X(15, "CMD_DynamicBeatResult", DynamicBeatResultCmd, GameCommandBase)                        \
  X(16, "CMD_SurvivalSyncCmd", CSurvivalSyncCmd, GameCommandBase)                              \
  X(17, "CMD_SurvivalSyncReplyCmd", CSurvivalSyncReplyCmd, GameCommandBase)                    \
  X(18, "CMD_EliminationSyncCmd", EliminationSyncCmd, GameCommandBase)                         \
  X(19, "CMD_WeddingButtonCmd", CWeddingButtonCmd, GameCommandBase)                            \
  X(20, "CMD_WeddingGuestReplyCmd", CWeddingGuestReplyCmd, GameCommandBase)                    \
  X(21, "CMD_WeddingDeclarationCmd", CWeddingDeclarationCmd, GameCommandBase)                  \
  X(22, "CMD_TimeReqCmd", TimeReqCmd, GameCommandBase)                                         \
  X(23, "CMD_TimeReplyCmd", TimeReplyCmd, GameCommandBase)                                     \
  X(28, "CMD_PetSkillRequest", PetSkillRequestCmd, GameCommandBase)                            \
  X(29, "CMD_PetSkillCast", PetSkillCastCmd, GameCommandBase)                                  \
  X(30, "CMD_SendSubject", SendSubjectCmd, GameCommandBase)                                    \
  X(31, "CMD_SendQuestion", SendQuestionCmd, GameCommandBase)                                  \
  X(32, "CMD_SendAnswer", SendAnswerCmd, GameCommandBase)                                      \
  X(33, "CMD_SendAnswerResult", SendAnswerResultCmd, GameCommandBase)                          \
  X(34, "CMD_SendAnswerAllResult", SendAnswerAllResultCmd, GameCommandBase)                    \
  X(35, "CMD_SendAnswerWinner", SendAnswerWinnerCmd, GameCommandBase)                          \
  X(36, "CMD_SendAnswerTreasureBox", SendAnswerTreasureBoxCmd, GameCommandBase)                \
  X(37, "CMD_AnswerAssistEquipUseRequest", AnswerAssistEquipRequestCmd, AssistEquipRequestCmd) \
  X(38, "CMD_AnswerAssistEquipUsed", AnswerAssistEquipUseCmd, AssistEquipUseCmd)               \
  X(39, "CMD_AnswerSelectBox", AnswerSelectBoxCmd, GameCommandBase)                            \
  X(40, "CMD_SelectGroup", SelectGroupCmd, GameCommandBase)                                    \
  X(41, "CMD_SelectGroupResult", SelectGroupResultCmd, GameCommandBase)                        \
  X(42, "CMD_CoupleBarResult", CoupleBarResultCmd, NoteBarResultCmd)                           \
  X(43, "CMD_CoupleNoteStatus", CoupleNoteStatusCmd, GameCommandBase)                          \
  X(44, "CMD_CoupleQuestions", CoupleQuestionCmd, GameCommandBase)                             \
  X(45, "CMD_CoupleSelectAnswer", CoupleSelectAnswerCmd, GameCommandBase)                      \
  X(46, "CMD_CoupleSelectResult", CoupleSelectResultCmd, GameCommandBase)                      \
  X(47, "CMD_JumpToEndExibition", JumpToEndExibitionCmd, GameCommandBase)                      \
  X(48, "CMD_TestLatency", TestLatencyCommand, GameCommandBase)                                \
  X(49, "CMD_SyncFrameOver", SyncFrameOverCommand, GameCommandBase)                            \
  X(50, "CMD_BombermanMove", BombermanMoveCommand, GameCommandBase)                            \
  X(51, "CMD_DrumNoteResult", DrumNoteResultCmd, NoteResultCmd)                                \
  X(52, "CMD_DrumContinuousNoteResult", DrumContinuousNoteResultCmd, NoteResultCmd)            \
  X(53, "CMD_TouchNoteResult", TouchNoteResultCmd, NoteResultCmd)                              \
  X(54, "CMD_TouchEnterMiss", TouchEnterMissCmd, GameCommandBase)                              \
  X(55, "CMD_TouchSegCombo", TouchSegComboCmd, GameCommandBase)                                \
  X(56, "CMD_TouchStSucc", TouchStSuccCmd, GameCommandBase)                                    \
  X(57, "CMD_GuitarNoteResult", GuitarNoteResultCmd, NoteResultCmd)                            \
  X(58, "CMD_PveEnterMiss", PveEnterMissCmd, GameCommandBase)                                  \
  X(59, "CMD_PveNoteResult", PveNoteResultCmd, NoteResultCmd)                                  \
  X(60, "CMD_PveRoll", PveRollCmd, GameCommandBase)                                            \
  X(61, "CMD_PveRollResult", PveRollResultCmd, GameCommandBase)                                \
  X(62, "CMD_PveLifeSync", PveLifeSyncCmd, GameCommandBase)                                    \
  X(63, "CMD_PveLevelReward", PveLevelRewardCmd, GameCommandBase)                              \
  X(64, "CMD_PveDelayedReportCmd", PveDelayedReportCmd, GameCommandBase)                       \
  X(65, "CMD_ParkourNoteResult", ParkourNoteResultCmd, NoteResultCmd)                          \
  X(66, "CMD_ParkourFulminic", ParkourFulminicCmd, GameCommandBase)                            \
  X(67, "CMD_ParkourPause", ParkourPauseCmd, GameCommandBase)                                  \
  X(68, "CMD_ParkourOneFinish", ParkourOneFinishCmd, GameCommandBase)                          \
  X(69, "CMD_ParkourChangeSpeed", ParkourChangeSpeedCmd, GameCommandBase)                      \
  X(70, "CMD_FreeFlip", FreeFlipCmd, GameCommandBase)                                          \
  X(71, "CMD_ParkourExtraData", ParkourRespExtraCmd, GameCommandBase)                          \
  X(72, "CMD_GameLogicDataCmd", GameLogicDataCmd, GameCommandBase)                             \
  X(73, "CMD_PvpStartRoll", PvpStartRollCmd, GameCommandBase)                                  \
  X(74, "CMD_InterruptRound", InterruptRoundCmd, GameCommandBase)                              \
  X(75, "CMD_CoupleTouchQuestions", CoupleTouchQuestionCmd, GameCommandBase)                   \
  X(76, "CMD_CoupleTouchSelectAnswer", CoupleTouchSelectAnswerCmd, CoupleSelectAnswerCmd)      \
  X(77, "CMD_CoupleTouchAnswerResult", CoupleTouchAnswerResultCmd, GameCommandBase)            \
  X(78, "CMD_CoupleTouchAllAnswerResult", CoupleTouchAllAnswerResultCmd, GameCommandBase)      \
  X(79, "CMD_CoupleTouchDicesResult", CoupleTouchDiceResultCmd, GameCommandBase)               \
  X(80, "CMD_CoupleTouchDiceStart", CoupleTouchDiceStartCmd, GameCommandBase)                  \
  X(81, "CMD_CoupleTouchSpaceComboHit", CoupleTouchSpaceComboHitCmd, GameCommandBase)          \
  X(82, "CMD_BeautyDancerVoteCount", BeautyDancerVoteCmd, GameCommandBase)                     \
  X(83, "CMD_BeautyDancerSendVoteResult", BeautyDancerVoteResultCmd, GameCommandBase)          \
  X(84, "CMD_R2BeatNoteResult", R2BeatNoteResultCmd, NoteResultCmd)                            \
  X(85, "CMD_R2BeatSyncState", R2BeatSyncStateCmd, GameCommandBase)                            \
  X(86, "CMD_R2BeatEndpoint", R2BeatEndpointCmd, GameCommandBase)                              \
  X(87, "CMD_PveBossLifeSync", PveBossLifeSyncCmd, GameCommandBase)                            \
  X(88, "CMD_PveBossPlayerStatus", PveBossPlayerStatusCmd, GameCommandBase)                    \
  X(89, "CMD_R2BeatStopRun", R2BeatStopRunCmd, GameCommandBase)                                \
  X(90, "CMD_PveUseSkill", PveUseSkillCmd, GameCommandBase)                                    \
  X(91, "CMD_PveTrialSelectPathResult", PveTrialSelectPathSyncCmd, GameCommandBase)            \
  X(92, "CMD_ExpressionShow", ExpressionCmd, GameCommandBase)                                  \
  X(93, "CMD_ExpressionShowResponse", ExpressionShowResponseCmd, GameCommandBase)              \
  X(94, "CMD_Ingame_Specialize", IngameSpecialiseCmd, GameCommandBase)                         \
  X(95, "CMD_PveBossSyncItemUse", PveBossItemUseCmd, GameCommandBase)                          \
  X(96, "CMD_SendFunMusicTask", FunMusicTaskInfoCmd, GameCommandBase)                          \
  X(97, "CMD_SendSurvivalTask", SurvivalTaskInfoCmd, GameCommandBase)                          \
  X(98, "CMD_TractLongNoteAddSocre", TrackLongNoteAddSorceCmd, GameCommandBase)                \
  X(99, "CMD_CoupleTouchSelectAction", CoupleSelectActionCmd, GameCommandBase)                 \
  X(100, "CMD_CoupleTouchSelectActionResult", CoupleSelectActionResultCmd, GameCommandBase)    \
  X(101, "CMD_CoupleTouchSendAction", CoupleSelectSendActionCmd, GameCommandBase)              \
  X(102, "CMD_SendChineseValentineCondition", ChineseValentineConditionCmd, GameCommandBase)   \
  X(103, "CMD_PlayerHangUpCmd", PlayerHangUpCmd, GameCommandBase)                              \
  X(104, "CMD_GlobalArenaRoundPoint", GlobalArenaRoundPointCmd, GameCommandBase)               \
  X(105, "CMD_AINoteBarResult", AINoteBarResultCmd, GameCommandBase)                           \
  X(106, "CMD_NetDelayTest", NetDelayTestCmd, GameCommandBase)                                 \
  X(107, "CMD_NewForceGuideEndCmd", NewForceGuideEndCmd, GameCommandBase)                      \
  X(108, "CMD_CoupleSendHeartCfg", CoupleSendHeartCfgCmd, GameCommandBase)                     \
  X(109, "CMD_TrackNoteResult", TrackNoteResultCmd, NoteResultCmd)                             \
  X(110, "CMD_ImpactShowTime", ImpactShowTimeCmd, GameCommandBase)                             \
  X(111, "CMD_ImpactNoteResult", ImpactNoteResultCmd, NoteResultCmd)                           \
  X(112, "CMD_ImpactNoteCount", ImpactNoteCountCmd, GameCommandBase)                           \
  X(113, "CMD_CoupleSend520ActivityCfg", CoupleSend520ActivityCfgCmd, GameCommandBase)         \
  X(114, "CMD_CouplePassionResultCmd", CouplePassionResultCmd, GameCommandBase)                \
  X(115, "CMD_CoupleAddPassionCmd", CoupleAddPassionCmd, GameCommandBase)                      \
  X(116, "CMD_CoupleSyncPlayerPassionCmd", CoupleSyncPlayerPassionCmd, GameCommandBase)        \
  X(117, "CMD_ImpactSyncScoreCmd", ImpactSyncScoreCmd, GameCommandBase)                        \
  X(118, "CMD_SpySyncWordsCmd", SpySyncWordsCmd, GameCommandBase)                              \
  X(119, "CMD_SpySelectShowDescCmd", SpySelectShowDescCmd, GameCommandBase)                    \
  X(120, "CMD_SpySyncAddScoreCmd", SpySyncAddScoreCmd, GameCommandBase)                        \
  X(121, "CMD_SpySelectPrankEffCmd", SpySelectPrankEffCmd, GameCommandBase)                    \
  X(122, "CMD_SpySelectPrankResultCmd", SpySelectPrankResultCmd, GameCommandBase)              \
  X(123, "CMD_SpySyncCondition", SpySyncConditionCmd, GameCommandBase)                         \
  X(124, "CMD_SpyVoteMultiResult", SpyVoteMultiResultCmd, GameCommandBase)                     \
  X(125, "CMD_SpyVoteCount", SpyVoteCountCmd, GameCommandBase)                                 \
  X(126, "CMD_SpyVotePlayers", SpyVotePlayersCmd, GameCommandBase)                             \
  X(500, "CMD_H5_NoteResult", H5NoteResultCmd, GameCommandBase)                                \
  X(501, "CMD_H5_HungUp", H5HungUpCmd, GameCommandBase)                                        \
  X(502, "CMD_H5_CompleteGuide", H5CompleteGuideCmd, GameCommandBase)

namespace KOV_CLIENT {

// Declared by hand because it has no row of its own, while row 0 names it as the base of
// GameCommandBase and KOV_CLIENT::I_GameCommand has to be a known name by then. It is where the
// chain of Base types ends: from DjNoteResultCmd it runs through NoteResultCmd and GameCommandBase
// to I_GameCommand. CommandInfo has no specialisation for this class, so code that walks the chain
// must stop on reaching it; asking for CommandInfo<I_GameCommand>::Base does not compile. Another
// base without a row would need a line like this one too.
class I_GameCommand;
// Takes all four columns because the table passes four, and uses the class alone: row 14 becomes
// "class DjNoteResultCmd;" and its base NoteResultCmd is dropped, since a forward declaration
// cannot state one. Until the class definition is seen, a DjNoteResultCmd pointer therefore does
// not convert to a NoteResultCmd pointer. The semicolon belongs to the macro, as the table puts
// nothing between its rows. The definition has to stand in KOV_CLIENT; in another namespace it
// would be a different type, and the one declared here would stay incomplete.
#define KOV_GAME_COMMAND_FORWARD(id, name, cls, base) class cls;  // NOLINT(bugprone-macro-parentheses): a name
// Runs inside KOV_CLIENT and ahead of the second expansion, which refers to the classes by
// qualified names, and a qualified name must already be declared. With all of them declared first,
// a row may take its base from any other row, whatever their order. Incomplete types are enough
// for CommandInfo: a class is used as a template argument and as an alias, neither of which needs
// its size or members. So a header can use CommandInfo before the command classes are defined.
// Code that needs the definitions, such as the is_base_of check in CommandRecord, must include
// them itself.
KOV_GAME_COMMAND_TABLE(KOV_GAME_COMMAND_FORWARD)
#undef KOV_GAME_COMMAND_FORWARD

// The row of a command class: `id`, `name` ("CMD_..."), `class_name` (the
// class without its namespace) and `Base`, its direct base.
template <class T>
struct CommandInfo;

// The reflected class group of the commands.
constexpr int kGameCommandClassGroup = 2030;

}  // namespace KOV_CLIENT

// The parameters are called id_ and name_ because the preprocessor replaces a parameter wherever
// it stands in the body: with one called id, the member would turn into "static constexpr int 14 =
// 14" for row 14. The cls argument is a bare name in the table, so #cls yields "DjNoteResultCmd"
// without the namespace, and KOV_CLIENT:: is put in front where the type is meant. That
// qualification is needed because the macro is expanded outside the namespace. The text in
// class_name becomes the record's name in CommandRecord, so renaming a class in its row also
// renames its description.
#define KOV_GAME_COMMAND_INFO(id_, name_, cls, base) \
  template <>                                        \
  struct KOV_CLIENT::CommandInfo<KOV_CLIENT::cls> {  \
    static constexpr int id = id_;                   \
    static constexpr const char* name = name_;       \
    static constexpr const char* class_name = #cls;  \
    using Base = KOV_CLIENT::base;                   \
  };                                                 \
  KOV_REFLECTED_CLASS(KOV_CLIENT::cls, KOV_CLIENT::kGameCommandClassGroup, 10 * (id_));
// Expanded at global scope, once the primary CommandInfo template is declared. Row 14 gives 10 *
// 14 = 140 as the low part of the reflected class id, and the last row, 502, gives 5020. The low
// part has 16 bits, so the highest id that fits is 6553, giving 65530; 6554 would give 65540 and
// run into the group's bits. A class may have one row, as a second would define its CommandInfo
// twice and fail to compile. A class without a row has no CommandInfo definition, so CommandRecord
// of it does not compile.
KOV_GAME_COMMAND_TABLE(KOV_GAME_COMMAND_INFO)
#undef KOV_GAME_COMMAND_INFO
