// The named-field form of the quiz, spy, special-mode, PvE, parkour and
// R2Beat, survival, elimination and bomberman commands: what each of these
// catalogues adds to the mechanism, in tables of cases per catalogue.
#include "game_command/game_commands.h"

#include <gtest/gtest.h>

#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/variant/variant_unknown.h"
#include "game_command/tests/variant_form_fixture.h"

namespace {

using namespace command_tests;
using namespace std::literals;

// Each catalogue gets an empty subclass of the shared fixture, so its cases form a test suite of
// their own that can be filtered by name, while all set-up stays in VariantFormFixture.
class ModeCommandForm : public VariantFormFixture {};
class QuizForm : public VariantFormFixture {};
class SpyForm : public VariantFormFixture {};
class SpecialModeForm : public VariantFormFixture {};
class PveForm : public VariantFormFixture {};
class ParkourForm : public VariantFormFixture {};
class SurvivalForm : public VariantFormFixture {};

// Creates each command by its id, writes it to a tree and compares the whole text, so a key that
// is renamed, reordered, added, dropped or given another type fails here, as does a changed
// default.
TEST_F(ModeCommandForm, NewCommandsWriteTheirDefaultsAndEmptyContainers) {
  const struct {
    int id;
    // In the tree text a name is followed by its leaf type and value: `i` and `l` for integers,
    // `f` float, `b` bool, `s` text. `{}` is a compound without children. A view is needed because
    // the row for id 94 holds zero characters, which a plain C string would end at.
    std::string_view keys;
  } news[] = {
      {13, "DetBarIndex:i=-1 PlayerId0:l=0 Power0:i=0 PlayerId1:l=0 Power1:i=0 Dance0:i=0 Dance1:i=0 DanceType:i=0"},
      {16, "BarIdx:i=0 Survivors{} Losers{} Ghosters{}"},
      {17, "TotalAdjustBars:i=0 Side:i=0 Pos:i=-1"},
      {18, "PlayerSyncInfos{} AttackInfos{} SyncBarIndex:i=0 AttackType:i=0 WinTeam:i=0"},
      {31, "beginTime:i=0 index:i=0 id:i=-1 m_question:s=\"\" m_surprise:b=false answerList{}"},
      {34, "questionIdx:i=0 showResultTime:i=0 scoreMap{} teamScoreMap{}"},
      {35, "showWinnerTime:i=0 winners{}"},
      {36, "target:l=0 showBoxTime:i=0 boxs{}"},
      {50, "Action:i=-1 sendFrame:i=0"},
      {62, "type:i=0 round:i=0 player_win:b=false section_index:i=0 m_seed:i=0 life_map{}"},
      {63, "reward_vec{}"},
      {64, "report_vec{}"},
      {66, "IntoFulminic:b=true FireTime:i=0 FireMusicTime:i=0 MaxTime:i=0 SpeedFactor:f=1"},
      {67, "IntoPause:b=true FireTime:i=0 FireMusicTime:i=0 MaxTime:i=0"},
      {69, "SpeedLevel:i=0 SpeedFactor:f=1 FireTime:i=0 FireMusicTime:i=0 BarIndex:i=0 NoteIndex:i=0"},
      {71, "ParkourWatchExtraData{}"},
      {85,
       "cmd_type:i=0 speed:f=0 speed_duration:i=0 action_type:i=0 action_duration:i=0 runningTime:f=0 accTime:i=0 "
       "baridx:i=-1 noteidx:i=-1 result:i=-1"},
      // An empty payload is one zero character in each text.
      {94,
       "m_inGameMode:i=0 m_dataType:i=0 m_isNeedToNet:b=true m_isNeedToLocal:b=true spaceCountStr:s=\"\0\" "
       "m_data:s=\"\0\""sv},
      {96, "FunMusicTaskData{}"},
      {97, "SurvivalTaskData{} curr_round:i=0"},
      {118, "m_hostPlayerId:l=0 m_syncType:i=0 strVec{}"},
      {122, "m_pID_effType_Map{}"},
      {124, "voteIdx:i=0 voteType:i=0 ids{}"},
      {125, "id:l=0 voteIdx:i=-1 voteType:i=-1 count:i=0"},
      {126, "voteIdx:i=-1 voteType:i=-1 voteRight{} beenVote{}"},
  };
  for (const auto& c : news) {
    const Owned command = Create(c.id);
    const std::unique_ptr<variant> tree = Written(*command);
    // Both header keys come before the command's own. For id 50 the full text is "CommandId:i=50
    // PlayerId:l=0 Action:i=-1 sendFrame:i=0".
    const std::string expected = "CommandId:i=" + std::to_string(c.id) + " PlayerId:l=0 " + std::string(c.keys);
    EXPECT_EQ(TreeText(*tree), expected) << command->GetCommandName();
    // Empty containers read back add nothing.
    if (c.keys.find("{}") == std::string_view::npos) continue;
    // The second command is a new one, so what it writes can come only from its defaults and from
    // the tree it read. The readers take numbers from text leaves, hence Textified on the way in;
    // the second write gives typed leaves again and must match the same expected text.
    const Owned read = Create(c.id);
    EXPECT_TRUE(ReadTree(*read, *Textified(*tree)));
    EXPECT_EQ(TreeText(*Written(*read)), expected) << command->GetCommandName();
  }
}

// Without "answerList" the read answers false, but the keys found are already stored: the first
// row ends with beginTime 1 and index 5 although its result is false. A caller that sees false
// must not assume an untouched command.
TEST_F(QuizForm, TheQuestionNeedsItsAnswerListAndReadsTheKeysBeforeIt) {
  // The sample: begins at 10, index 2, question {7, "which?", {"this",
  // "that"}, 3, true}; the 3 is carried by no key and stays.
  const struct {
    const char* tree;
    bool result;
    std::int32_t begin_time;
    std::int32_t index;
    // Compared as a whole, so the number without a key is checked in each row too. A key that is
    // missing leaves the sample's value, as "which?" shows in the rows without "m_question".
    QuizQuestionInfo question;
  } cases[] = {
      {"beginTime=1 index=5 id=3 m_question=q m_surprise=FALSE", false, 1, 5, {3, "q", {"this", "that"}, 3, false}},
      {"", false, 10, 2, {7, "which?", {"this", "that"}, 3, true}},
      {"answerList{}", true, 10, 2, {7, "which?", {"this", "that"}, 3, true}},
      // Appended; a child that holds no text is an empty answer.
      {"id=4 answerList{answer=x y:i=1 z~ answer=\"a b\"}",
       true,
       10,
       2,
       {4, "which?", {"this", "that", "x", "", "a b"}, 3, true}},
  };
  // Each row reads into a newly filled sample; answers are appended, so a shared command would
  // carry one row's answers into the next. In the last row "y:i=1" gives the empty answer and "z~"
  // gives none, so four children add three answers.
  for (const auto& c : cases) {
    const auto question = Filled<SendQuestionCmd>();
    EXPECT_EQ(ReadTree(*question, *TextTree(c.tree)), c.result) << c.tree;
    EXPECT_EQ(question->beginTime, c.begin_time) << c.tree;
    EXPECT_EQ(question->index, c.index) << c.tree;
    EXPECT_EQ(question->m_question_info, c.question) << c.tree;
  }
  // An empty answer list travels as an empty compound, and reads back.
  const auto empty = Filled<SendQuestionCmd>();
  // Only the answers go; the question text and the other values of the sample remain, so the read
  // below can tell an empty list from a question that was not sent.
  empty->m_question_info.answerList.clear();
  const auto read = Fresh<SendQuestionCmd>();
  EXPECT_TRUE(ReadTree(*read, *Textified(*Written(*empty))));
  EXPECT_TRUE(read->m_question_info.answerList.empty());
  EXPECT_EQ(read->m_question_info.m_question, "which?");
  // The question is copied as a unit, the member no key carries included.
  const Owned copy(empty->Clone());
  EXPECT_EQ(static_cast<const SendQuestionCmd&>(*copy).m_question_info.m_value, 3);
}

// Pairs are inserted, not assigned: for id 5 the scores 1 and 2 arrive and 1 stays. A pair without
// an id is filed under player 0, and a score that is missing or not text, as in "score:i=4",
// counts as 0. The "x~" child adds no entry.
TEST_F(QuizForm, ScoreMapsKeepTheFirstEntryAndCountWhatIsMissingAsZero) {
  const auto scores = Fresh<SendAnswerAllResultCmd>();
  // An entry held before the read also wins over the tree: player 9 keeps 90 although a pair
  // brings 1.
  scores->scoreMap[PlayerId(9)] = 90;
  EXPECT_TRUE(ReadTree(*scores, *TextTree("scoreMap{pair{id=5 score=1} pair{id=5 score=2} pair{score=3} pair{id=6} "
                                          "pair{id=7 score:i=4} pair{id=9 score=1} x~} "
                                          "teamScoreMap{pair{index=1 score=9} pair{index=1 score=8} pair{score=7}}")));
  EXPECT_EQ(scores->scoreMap,
            (std::map<PlayerId, std::int32_t>{
                {PlayerId(0), 3}, {PlayerId(5), 1}, {PlayerId(6), 0}, {PlayerId(7), 0}, {PlayerId(9), 90}}));
  EXPECT_EQ(scores->teamScoreMap, (std::map<std::int32_t, std::int32_t>{{0, 7}, {1, 9}}));
  // Read again, the first read's scores stand; without the maps, both stay.
  ReadTree(*scores, *TextTree("scoreMap{pair{id=5 score=50} pair{id=8 score=80}}"));
  EXPECT_EQ(scores->scoreMap.at(PlayerId(5)), 1);
  EXPECT_EQ(scores->scoreMap.at(PlayerId(8)), 80);
  ReadTree(*scores, *TextTree("questionIdx=4"));
  // Players 0, 5, 6, 7 and 9 from the first read and 8 from the second.
  EXPECT_EQ(scores->scoreMap.size(), 6u);
  EXPECT_EQ(scores->teamScoreMap.size(), 2u);
  // Each pair is written key first.
  EXPECT_EQ(OwnKeys(*Filled<SendAnswerAllResultCmd>()),
            "questionIdx:s=\"3\" showResultTime:s=\"5\" scoreMap{pair{id:s=\"-52\" score:s=\"20\"} pair{id:s=\"51\" "
            "score:s=\"10\"}} teamScoreMap{pair{index:s=\"0\" score:s=\"30\"} pair{index:s=\"1\" score:s=\"40\"}}");
}

// A box starts as type 3, id -1, count 0 and takes the keys it has, so "count=4" alone gives {3,
// -1, 4}. "type:i=2" is no text and leaves the type at 3. The three new boxes follow the sample's
// two.
TEST_F(QuizForm, BoxesAndWinnersStartFromTheirStartValues) {
  const auto boxes = Filled<SendAnswerTreasureBoxCmd>();
  EXPECT_TRUE(ReadTree(*boxes, *TextTree("boxs{box{count=4} x~ box{type=1 id=9000000000} box{type:i=2}}")));
  EXPECT_EQ(boxes->boxs, (std::vector<TreasureBoxEntry>{
                             {1, 0x5300000001, 2}, {3, -1, 0}, {3, -1, 4}, {1, 9000000000, 0}, {3, -1, 0}}));
  // The target is 0 when missing; the boxes stay.
  EXPECT_EQ(boxes->target, PlayerId(0));
  // The vector is left alone when "boxs" is missing, unlike the target, which each read sets anew.
  ReadTree(*boxes, *TextTree("target=12 showBoxTime=1"));
  EXPECT_EQ(boxes->target, PlayerId(12));
  EXPECT_EQ(boxes->boxs.size(), 5u);

  const auto winners = Filled<SendAnswerWinnerCmd>();
  // Children count by position, not by name: "other=-4" is a winner like "id=8". A leaf that is no
  // text gives -1 here, where the id lists of the spy commands give 0, and "w~" adds nothing.
  ReadTree(*winners, *TextTree("winners{id=8 id:i=9 w~ other=-4}"));
  EXPECT_EQ(winners->winners, (std::vector<std::int32_t>{51, 52, 8, -1, -4}));
  ReadTree(*winners, *TextTree("showWinnerTime=2"));
  EXPECT_EQ(winners->winners.size(), 5u);

  const auto result = Filled<SendAnswerResultCmd>();
  // Two rules for a missing key in one command: the player id falls back to 0, while adjscore
  // keeps the sample's 10.
  ReadTree(*result, *TextTree("right=false"));
  EXPECT_EQ(result->answerPlayer, PlayerId(0));
  EXPECT_FALSE(result->right);
  EXPECT_EQ(result->adjscore, 10);
}

// A pair without "value" is skipped, so player 1 gets no entry. Of the two pairs for player 2 the
// first wins: its type stays at the start value -1 and the later 5 is dropped. The pair without
// "playerId" is filed under player 0. The life map of the PvE command differs: there a pair
// without "value" still makes an entry.
TEST_F(SpyForm, PrankEffectsNeedTheirValueAndTakeTheKeysPresent) {
  const auto pranks = Fresh<SpySelectPrankResultCmd>();
  // Held before the read, so the empty "value" that arrives for player 4 must neither replace nor
  // reset it.
  pranks->m_pID_effType_Map[PlayerId(4)] = {1, true, "kept", ""};
  EXPECT_TRUE(ReadTree(*pranks, *TextTree("m_pID_effType_Map{pair{playerId=1} pair{playerId=2 value{m_eff_info=info}} "
                                          "pair{playerId=2 value{m_peff_type=5}} x~ pair{playerId=4 value{}} "
                                          "pair{value{m_pIsNew=TRUE m_peff_type=3 m_eff_param=p}}}")));
  const std::map<PlayerId, SpyPrankEffectInfo> expected = {
      {PlayerId(0), {3, true, "", "p"}}, {PlayerId(2), {-1, false, "info", ""}}, {PlayerId(4), {1, true, "kept", ""}}};
  EXPECT_EQ(pranks->m_pID_effType_Map, expected);
}

// The host is written on each read, with 0 when nothing usable arrives; the sender is written only
// when its key gives a number. Code that reads into a command already in use depends on this
// difference.
TEST_F(SpyForm, HostPlayersAreZeroWhenMissingTheSenderStaysAsItWas) {
  {
    const auto words = Filled<SpySyncWordsCmd>();
    EXPECT_TRUE(ReadTree(*words, *TextTree("m_syncType=4")));
    EXPECT_EQ(words->m_hostPlayerId, PlayerId(0));
    EXPECT_EQ(words->strVec, (std::vector<std::string>{"one", "", "three"}));
    const auto score = Filled<SpySyncAddScoreCmd>();
    // An integer leaf is not text and counts as missing, so the host becomes 0, not 3.
    ReadTree(*score, *TextTree("m_hostPlayerId:i=3"));
    EXPECT_EQ(score->m_hostPlayerId, PlayerId(0));
    EXPECT_EQ(score->m_addScore, 5);
    const auto count = Filled<SpyVoteCountCmd>();
    ReadTree(*count, *TextTree("count=9"));
    EXPECT_EQ(count->id, PlayerId(0));
    EXPECT_EQ(count->voteType, 1);
  }
  // The sample's sender is 64. In the second row "m_sendPlayerId:i=5" is no text, so 64 stays; the
  // last row shows that negative ids are taken as they are.
  const struct {
    const char* tree;
    long long host;
    long long sender;
  } cases[] = {
      {"", 0, 64},
      {"m_hostPlayerId=7 m_sendPlayerId:i=5", 7, 64},
      {"m_sendPlayerId=8", 0, 8},
      {"m_hostPlayerId=-9 m_sendPlayerId=-10", -9, -10},
  };
  for (const auto& c : cases) {
    const auto prank = Filled<SpySelectPrankEffCmd>();
    EXPECT_TRUE(ReadTree(*prank, *TextTree(c.tree)));
    EXPECT_EQ(prank->m_hostPlayerId, PlayerId(c.host)) << c.tree;
    EXPECT_EQ(prank->m_sendPlayerId, PlayerId(c.sender)) << c.tree;
    EXPECT_EQ(prank->m_effType, 2) << c.tree;
  }
}

// Each child adds one element whatever its name, and a leaf that is no text adds the start value:
// 0 for an id, an empty string for a text. So "a:i=4 b=-6" gives {0, -6}. A "~" child adds no
// element.
TEST_F(SpyForm, ListsOfIdsAndTextsAppendWhatTheirChildrenGive) {
  const auto multi = Fresh<SpyVoteMultiResultCmd>();
  ReadTree(*multi, *TextTree("ids{id:i=1 id=5000000000 id:i=2 x~}"));
  EXPECT_EQ(multi->ids, (std::vector<long long>{0, 5000000000, 0}));
  const auto players = Fresh<SpyVotePlayersCmd>();
  ReadTree(*players, *TextTree("voteRight{id=3} beenVote{a:i=4 b=-6}"));
  EXPECT_EQ(players->voteRight, (std::vector<long long>{3}));
  EXPECT_EQ(players->beenVote, (std::vector<long long>{0, -6}));
  EXPECT_EQ(players->voteIdx, -1);
  const auto words = Fresh<SpySyncWordsCmd>();
  ReadTree(*words, *TextTree("strVec{text=a text:i=2 t~ text=\"b c\"}"));
  EXPECT_EQ(words->strVec, (std::vector<std::string>{"a", "", "b c"}));
}

// The payload's bytes.
std::string Bytes(const IngameSpecialiseCmd& command) {
  // Built from pointer and size, so zero bytes inside the payload and at its end take part in the
  // comparison.
  return std::string(reinterpret_cast<const char*>(command.m_data.Data()), command.m_data.Size());
}

void SetBytes(IngameSpecialiseCmd& command, std::string_view bytes) {
  // Cleared first, so that a filled sample holds exactly the new bytes afterwards. Literals with
  // zero characters need the `s` or `sv` suffix, or the conversion to a view ends at the first of
  // them.
  command.m_data.Clear();
  command.m_data.Write(bytes.data(), 0, static_cast<std::uint32_t>(bytes.size()));
}

// A tree of the payload's two texts, each left out when not given (texts
// with zero characters, which the tree text cannot spell).
std::unique_ptr<variant> PayloadTree(std::optional<std::string> positions, std::optional<std::string> data) {
  // A text left out and an empty one are different inputs: nullopt makes no child at all, "" makes
  // a child with an empty text. The children are added in the order the command writes them.
  std::unique_ptr<variant> tree(variant_unknown::Create(VariantKind::Compound));
  if (positions) tree->AddChild(variant_impl<0, std::string>::Make(*positions), "spaceCountStr");
  if (data) tree->AddChild(variant_impl<0, std::string>::Make(*data), "m_data");
  return tree;
}

// Gives the leaf's text with its full length, so the closing zero character is part of what the
// tests compare.
std::string LeafText(const variant& tree, std::string_view key) {
  std::string text;
  variant_cast<std::string>(tree.ChildByName(key), &text);
  return text;
}

// In the written text each zero byte becomes the character 1, and its position goes into the other
// text as a decimal number and a blank; both texts end with a zero character. The bytes 5 0 7 give
// positions "1 " and data 5 1 7. The closing zero is read as payload, so the reader holds 5 0 7 0,
// one byte more than was sent.
TEST_F(SpecialModeForm, PayloadsTravelAsTheirZeroPositionsAndTheirText) {
  const struct {
    std::string payload;
    std::string positions;
    // A byte that really is 1 travels unchanged, as in the third row. Only the positions tell it
    // from a replaced zero, so the two texts must be kept together.
    std::string data;
    // What a new command reads from the two texts.
    std::string read;
  } cases[] = {
      {"\5\0\7"s, "1 \0"s, "\5\1\7\0"s, "\5\0\7\0"s},
      {"", "\0"s, "\0"s, "\0"s},
      {"\1\2\3"s, "\0"s, "\1\2\3\0"s, "\1\2\3\0"s},
      {"\0\0x\0"s, "0 1 3 \0"s, "\1\1x\1\0"s, "\0\0x\0\0"s},
      {std::string(12, '\0'), "0 1 2 3 4 5 6 7 8 9 10 11 \0"s, std::string(12, '\1') + '\0', std::string(13, '\0')},
  };
  for (const auto& c : cases) {
    const auto command = Fresh<IngameSpecialiseCmd>();
    SetBytes(*command, c.payload);
    const std::unique_ptr<variant> tree = Written(*command);
    EXPECT_EQ(LeafText(*tree, "spaceCountStr"), c.positions);
    EXPECT_EQ(LeafText(*tree, "m_data"), c.data);
    const auto read = Fresh<IngameSpecialiseCmd>();
    // Reads from the expected texts rather than from the tree just written, so a mistake made
    // alike in writing and reading would still show.
    EXPECT_TRUE(ReadTree(*read, *PayloadTree(c.positions, c.data)));
    EXPECT_EQ(Bytes(*read), c.read);
  }
}

// Positions must rise strictly, start at 0 or above and lie inside the payload; the first that
// breaks a rule ends the reading, and those before it stand. With "3 1 4" byte 3 is set to 0, 1 is
// not above 3, and 4 is never reached. "abcdef" has positions 0 to 5, so in "1 6 2" the 6 stops
// it.
TEST_F(SpecialModeForm, PositionsAreRestoredWhileInOrderAndInsideThePayload) {
  const struct {
    std::string positions;
    // The payload after the read. No row's data text has a closing zero character, so the length
    // stays six.
    std::string read;
  } cases[] = {
      {"1 3", "a\0c\0ef"s},   {" 1\t2\n", "a\0\0def"s},        {"0 5", "\0bcde\0"s},
      {"3 1 4", "abc\0ef"s},                            // out of order: nothing after it
      {"2 2 4", "ab\0def"s},                            // the same position twice
      {"-1 2", "abcdef"},                               // negative
      {"1 6 2", "a\0cdef"s},                            // past the end
      {"1 x 3", "a\0cdef"s},                            // the reading stops at what is no number
      {"1x 3", "a\0cdef"s},                             // or in a number's trailing text
      {"2.5 3", "ab\0def"s},  {"1+3 -4", "a\0c\0ef"s},  // signed numbers need no blank before them
      {"+1\v3", "a\0c\0ef"s}, {"1 99999999999 3", "a\0cdef"s}, {"1 \0 3"s, "a\0cdef"s},  // nor past a zero character
      {"", "abcdef"},         {"garbage", "abcdef"},           {" \t", "abcdef"},
  };
  for (const auto& c : cases) {
    const auto read = Fresh<IngameSpecialiseCmd>();
    ReadTree(*read, *PayloadTree(c.positions, "abcdef"));
    EXPECT_EQ(Bytes(*read), c.read) << c.positions;
  }
  // Without "m_data" the payload is left, and the positions inside it are
  // still set to 0; a shorter text overwrites only its own length.
  const auto sample = Filled<IngameSpecialiseCmd>();
  // The sample's payload is three bytes long: positions 0 and 2 are set, 3 is past the end, and
  // the middle byte was 0 already.
  ReadTree(*sample, *PayloadTree("0 2 3", std::nullopt));
  EXPECT_EQ(Bytes(*sample), "\0\0\0"s);
  SetBytes(*sample, "abcdef");
  ReadTree(*sample, *PayloadTree(std::nullopt, "XY"));
  EXPECT_EQ(Bytes(*sample), "XYcdef");
  // "m_data:i=5" is no text and counts as missing, so "XYcdef" from the step before stays and only
  // position 1 is set to 0.
  ReadTree(*sample, *TextTree("m_data:i=5 spaceCountStr=1"));
  EXPECT_EQ(Bytes(*sample), "X\0cdef"s);
}

// Asked through the base interface, as a caller holding an I_GameCommand would, to show that the
// two answers follow the fields just read. The words are taken in any of the cases tried: "FALSE",
// "false" and "True". A flag whose key is missing keeps its value.
TEST_F(SpecialModeForm, TheFlagsAnswerNetAndLocal) {
  const auto command = Fresh<IngameSpecialiseCmd>();
  const I_GameCommand& face = *command;
  EXPECT_TRUE(face.IsNeedToNet());
  EXPECT_TRUE(face.IsNeedToLocal());
  ReadTree(*command, *TextTree("m_isNeedToNet=FALSE"));
  EXPECT_FALSE(face.IsNeedToNet());
  EXPECT_TRUE(face.IsNeedToLocal());
  ReadTree(*command, *TextTree("m_isNeedToLocal=false m_isNeedToNet=True"));
  EXPECT_TRUE(face.IsNeedToNet());
  EXPECT_FALSE(face.IsNeedToLocal());
}

// A new task starts with -1 in its first value and -3 in its fifth, with zeros and empty texts
// elsewhere, and is appended after the sample's. The "x~" child makes no task.
TEST_F(SpecialModeForm, TasksStartAsTheModeBuildsThemAndThePowersPlayersAreZeroWhenMissing) {
  const auto tasks = Filled<FunMusicTaskInfoCmd>();
  ReadTree(*tasks, *TextTree("FunMusicTaskData{oneTaskData{desc=d} x~ t{param2=8 param5=p}}"));
  EXPECT_EQ(tasks->FunMusicTaskData,
            (std::list<FunMusicTaskEntry>{
                {1, 2, 3, 4, 5, "five", "task"}, {-1, 0, 0, 0, -3, "", "d"}, {-1, 0, 8, 0, -3, "p", ""}}));
  const auto powers = Filled<FightModePowerSyncCmd>();
  // "PlayerId0" is missing and becomes 0, while Power0 keeps 10: after a partial read the power
  // may belong to no player.
  ReadTree(*powers, *TextTree("PlayerId1=9 Power1=90"));
  EXPECT_EQ(powers->PlayerId0, PlayerId(0));
  EXPECT_EQ(powers->PlayerId1, PlayerId(9));
  EXPECT_EQ(powers->Power0, 10);
  EXPECT_EQ(powers->Power1, 90);
}

// The first entry wins among the players and again among the skills of one player: skill 1 keeps
// round 2, not 3, and player 7 keeps hp 70, not 99. "pair{round=4}" is filed under skill 0, and
// "q{skillid=5}" counts in spite of its name, with round 0. Player 8 has no "value" and still gets
// an entry of zeros.
TEST_F(PveForm, LifeEntriesKeepTheFirstAtBothLevels) {
  const auto life = Fresh<PveLifeSyncCmd>();
  // Player 4 is there before the read and keeps hp 1 when 44 arrives.
  life->life_map[4] = {1, {}, 0, 0, 0};
  EXPECT_TRUE(ReadTree(*life, *TextTree("life_map{pair{id=7 value{hp=70 round_map{pair{skillid=1 round=2} "
                                        "pair{skillid=1 round=3} pair{round=4} q{skillid=5} r~} param2=6}} "
                                        "pair{id=7 value{hp=99}} pair{id=4 value{hp=44}} pair{id=8} x~ "
                                        "pair{value{hp=5}}}")));
  const std::map<long long, PveLifeSyncEntry> expected = {
      {0, {5, {}, 0, 0, 0}}, {4, {1, {}, 0, 0, 0}}, {7, {70, {{0, 4}, {1, 2}, {5, 0}}, 0, 6, 0}}, {8, {}}};
  EXPECT_EQ(life->life_map, expected);
  // "player_win" takes its two words only.
  ReadTree(*life, *TextTree("player_win=TRUE"));
  EXPECT_TRUE(life->player_win);
  // "1" is not one of the words, so the flag keeps the value it had from the read before.
  ReadTree(*life, *TextTree("player_win=1"));
  EXPECT_TRUE(life->player_win);
}

// Unlike treasure boxes and tasks, these elements have no special start values, so a key that is
// missing reads as 0. The id 5000000000 needs more than 32 bits.
TEST_F(PveForm, ListElementsStartAtZero) {
  const auto rewards = Fresh<PveLevelRewardCmd>();
  ReadTree(*rewards, *TextTree("reward_vec{reward{type=1 boy_type_id=5000000000 item_count=2} x~ r{icon_quality=3}}"));
  EXPECT_EQ(rewards->reward_vec, (std::vector<PveLevelRewardItem>{{1, 5000000000, 0, 2, 0}, {0, 0, 0, 0, 3}}));
  const auto reports = Fresh<PveDelayedReportCmd>();
  ReadTree(*reports, *TextTree("report_vec{report{count=4 param3=-1}}"));
  EXPECT_EQ(reports->report_vec, (std::vector<PveDelayedReportEntry>{{0, 4, 0, 0, -1}}));
}

// The same key "runningTime" has a different type in each of the two commands, so a sender's text
// "2.75" keeps its fraction in one and loses it in the other. Exponents are accepted for floats:
// "1e-1" gives 0.1f.
TEST_F(ParkourForm, RunningTimeIsAFloatInTheStateAndAnIntAtTheEndPoint) {
  const auto state = Fresh<R2BeatSyncStateCmd>();
  ReadTree(*state, *TextTree("runningTime=2.75 speed=1e-1 baridx=3"));
  EXPECT_EQ(state->runningTime, 2.75f);
  EXPECT_EQ(state->speed, 0.1f);
  EXPECT_EQ(state->baridx, 3);
  const auto end = Fresh<R2BeatEndpointCmd>();
  ReadTree(*end, *TextTree("runningTime=12"));
  EXPECT_EQ(end->runningTime, 12);
  // An int field stores the number that begins the text.
  ReadTree(*end, *TextTree("runningTime=2.75"));
  EXPECT_EQ(end->runningTime, 2);
  const auto speed = Fresh<ParkourChangeSpeedCmd>();
  ReadTree(*speed, *TextTree("SpeedFactor=0.5"));
  EXPECT_EQ(speed->SpeedFactor, 0.5f);
}

// Elements are appended after the sample's two, and what is missing is 0. The flags of the other
// two commands start true and change only on a known word.
TEST_F(ParkourForm, WatchDataElementsStartAtZeroAndStatesTakeTheirWords) {
  const auto extra = Filled<ParkourRespExtraCmd>();
  ReadTree(*extra, *TextTree("ParkourWatchExtraData{onePlayerData{player_id=5000000000 music_acc_time=3} x~}"));
  EXPECT_EQ(extra->ParkourWatchExtraData,
            (std::vector<ParkourWatchPlayerData>{{0x9100000001, 10, 20}, {0x9100000002, 30, 40}, {5000000000, 0, 3}}));
  // The getter must show the same elements as the field, the one just read included.
  EXPECT_EQ(extra->GetWatchExtraData()->size(), 3u);
  const auto fulminic = Fresh<ParkourFulminicCmd>();
  ReadTree(*fulminic, *TextTree("IntoFulminic=FALSE"));
  EXPECT_FALSE(fulminic->IntoFulminic);
  // "yes" is no known word. The flag stays false from the read before and does not go back to its
  // default, true.
  ReadTree(*fulminic, *TextTree("IntoFulminic=yes"));
  EXPECT_FALSE(fulminic->IntoFulminic);
  const auto pause = Fresh<ParkourPauseCmd>();
  // The word must match as a whole: with a blank in front, " false" is not taken and the default
  // stays.
  ReadTree(*pause, *TextTree("IntoPause=\" false\""));
  EXPECT_TRUE(pause->IntoPause);
}

// Survivors and losers are emptied on each read, even when their key is missing: the last row
// reads an empty tree and both lists end empty. Ghosts are only appended, so reading the same tree
// twice would list its ghosts twice. "id:i=1" is no text and adds ghost 0.
TEST_F(SurvivalForm, ScoreListsAreReplacedTheGhostsAdded) {
  // The sample: survivors 1 and 2, loser 3, ghosts 4 and 5.
  const struct {
    const char* tree;
    std::vector<SurvivalPlayerScore> survivors;
    std::vector<SurvivalPlayerScore> losers;
    std::vector<long long> ghosts;
  } cases[] = {
      {"Survivors{Info{ID=7 Score=70}} Losers{} Ghosters{id=9 id:i=1}", {{PlayerId(7), 70}}, {}, {4, 5, 9, 0}},
      {"Survivors{Info{Score=1} x~ Info{ID=8}}", {{PlayerId(0), 1}, {PlayerId(8), 0}}, {}, {4, 5}},
      {"Losers{Info{ID=6 Score=60}} BarIdx=3", {}, {{PlayerId(6), 60}}, {4, 5}},
      {"", {}, {}, {4, 5}},
  };
  for (const auto& c : cases) {
    const auto sync = Filled<CSurvivalSyncCmd>();
    EXPECT_TRUE(ReadTree(*sync, *TextTree(c.tree)));
    EXPECT_EQ(sync->Survivors, c.survivors) << c.tree;
    EXPECT_EQ(sync->Losers, c.losers) << c.tree;
    EXPECT_EQ(sync->Ghosters, c.ghosts) << c.tree;
  }
}

// A survival task starts with -1 in its first two values and -3 in param4, so "tasktype=2
// param4=4" leaves the second at -1.
TEST_F(SurvivalForm, ElementsStartAsTheModeBuildsThem) {
  const auto tasks = Fresh<SurvivalTaskInfoCmd>();
  ReadTree(*tasks, *TextTree("SurvivalTaskData{oneTaskData{desc=d} t{tasktype=2 param4=4}} curr_round=3"));
  EXPECT_EQ(tasks->SurvivalTaskData,
            (std::vector<SurvivalTaskEntry>{{-1, -1, 0, 0, 0, -3, "", "d"}, {2, -1, 0, 0, 0, 4, "", ""}}));
  EXPECT_EQ(tasks->curr_round, 3);
  // A player without "LP" has none; without "AttackInfos" the attacks stay.
  const auto elimination = Filled<EliminationSyncCmd>();
  // The new player follows the sample's player 1; player 1 is not replaced.
  ReadTree(*elimination,
           *TextTree("PlayerSyncInfos{PlayerSyncInfo{PlayerID=3 Score=30 BarIndex=2 m_attacked_count=1}}"));
  EXPECT_EQ(elimination->PlayerSyncInfos,
            (std::vector<EliminationPlayerSyncInfo>{{PlayerId(1), 10, 3, 7, 2, 1}, {PlayerId(3), 30, 0, 2, 0, 1}}));
  EXPECT_EQ(elimination->AttackInfos.size(), 2u);
  // Only the target is given, so the other player of the attack is 0.
  ReadTree(*elimination, *TextTree("AttackInfos{AttackInfo{Target=4}}"));
  EXPECT_EQ(elimination->AttackInfos.back(), (EliminationAttackInfo{PlayerId(0), PlayerId(4)}));
  const auto move = Fresh<BombermanMoveCommand>();
  // The frame is read through its getter, and Action keeps its start value -1 because no key for
  // it arrives.
  ReadTree(*move, *TextTree("sendFrame=40"));
  EXPECT_EQ(move->GetSendFrame(), 40);
  EXPECT_EQ(move->Action, -1);
}

}  // namespace
