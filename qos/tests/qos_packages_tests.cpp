/*
 * Checks which integers and texts a report of each type carries, in which order, and which log
 * lines go with it. The fixture gives a manager a recording sender, fills its keys with values
 * that name their key, and freezes the clock and the system sources. A test then calls Sent, which
 * makes one report and hands back what reached the sender, and compares that with lists built by
 * Lists; log tests read the captured lines through LinesStarting. A wrong field shows its origin
 * at once, as 100203 or s203 comes from key 203.
 */
#include "qos/qos_packages.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/registry/rumo_registry_access.h"
#include "corekit/stand_in.h"
#include "os/tick.h"
#include "qos/qos_keys.h"
#include "qos/qos_manager.h"
#include "qos/system_probes.h"
#include "qos_test_support.h"

namespace {

using qos_test::kAvailableMB;
using qos_test::kWorkingSetMB;

// Every key holds a value of its own: integers 100000 + key, texts "s<key>".
int V(int key) { return 100000 + key; }
std::string S(int key) { return "s" + std::to_string(key); }
// Below 100000, like the memory figures and the tick differences, so it cannot be taken for a
// key's value: the smallest of those is V(1) = 100001.
constexpr int kRunning = 4242;
constexpr std::uint32_t kNow = 1000000;

// The lists a report should carry, written as the packages' tables give them.
struct Lists {
  // The common start of a report: the type and key 45, then the texts of keys 134 and 6. A type's
  // own integers therefore begin at index 2.
  explicit Lists(int type) : integers{type, V(45)}, texts{S(134), S(6)} {}
  // The builders change the object and return it, so chained calls read in report order. Called on
  // a named Lists they alter that variable as well.
  Lists& Keys(std::initializer_list<int> keys) {
    for (int key : keys) integers.push_back(V(key));
    return *this;
  }
  // Both ends count: Range(17, 20) appends four integers, 100017 to 100020.
  Lists& Range(int first, int last) {
    for (int key = first; key <= last; ++key) integers.push_back(V(key));
    return *this;
  }
  // For fields that no stored key supplies, such as measured memory, the client count or a sum.
  Lists& Value(int value) {
    integers.push_back(value);
    return *this;
  }
  // Types 4 and 5 carry these two keys apart from each other and so list them by hand.
  Lists& Codes() { return Keys({10014, 10028}); }
  Lists& Texts(std::initializer_list<std::string> more) {
    texts.insert(texts.end(), more);
    return *this;
  }
  std::vector<int> integers;
  std::vector<std::string> texts;
};

// Init is not called here, so no reporter thread runs; SetUp supplies the sender, the open result
// and the client count itself.
class QosPackagesTest : public ::testing::Test {
 protected:
  // Order matters: the simulated adapters and the key setting must be in place before
  // GetMacAddressText, which derives its text from both. Without the open result 0 the manager
  // would refuse each report.
  void SetUp() override {
    os::UseManualClock(kNow);
    qos_test::SimulateKnownSources();
    Settings()->SetNamedString(kQosMacKeySetting, "the table's machine key");
    qos = std::make_unique<CRQosManger>();
    qos->SetSender(&sender);
    qos->SetOpenResult(0);
    qos->SetRunningClientCount(kRunning);
    // An integer and a text go under every key of both ranges, so a package that reads a wrong key
    // yields that key's value instead of an inconspicuous default.
    for (int key = 1; key <= 300; ++key) Store(key);
    for (int key = 10001; key <= 10050; ++key) Store(key);
    mac = GetMacAddressText();
  }
  // Setting, sources and clock belong to the process, not to the fixture, and would otherwise
  // carry over into the next test.
  void TearDown() override {
    Settings()->SetNamedString(kQosMacKeySetting, nullptr);
    os::UseRealSystemSources();
    os::UseRealClock();
  }
  static ISettings* Settings() { return g_GetRumoRegistry()->GetSettings(); }
  void Store(int key) {
    qos->SetIntValue(key, V(key));
    qos->SetValue(key, S(key));
  }
  // The reference points into sender.sent, which the next call clears. A test that needs two
  // reports, or wants to change one, must copy the result first.
  const qos_test::SentReport& Sent(int type) {
    sender.sent.clear();
    EXPECT_EQ(qos->Report(type, qos::kClientQosId), 0) << type;
    // Returned unless exactly one report arrived, so that a missing or doubled report fails the
    // comparison of the lists.
    static const qos_test::SentReport none{};
    return sender.sent.size() == 1 ? sender.sent[0] : none;
  }
  // The info lines that begin with prefix.
  std::vector<std::string> LinesStarting(const std::string& prefix) const {
    std::vector<std::string> lines;
    // With position 0, rfind can match only at the very start of a line.
    for (const auto& text : log.Texts())
      if (text.rfind(prefix, 0) == 0) lines.push_back(text);
    return lines;
  }

  // Declared before qos and so destroyed after it: the manager keeps a pointer to this sender.
  qos_test::RecordingSender sender;
  std::unique_ptr<CRQosManger> qos;
  std::string mac;
  corekit::LogCapture log;
};

TEST_F(QosPackagesTest, EveryTypeCarriesItsListsInOrder) {
  // The rows for types 22, 23, 28 and 29 expect this text; were it empty, they would also match a
  // report whose MAC probe had failed.
  ASSERT_FALSE(mac.empty());
  const std::string address = S(6);
  struct Row {
    int type;
    Lists expected;
    std::function<void(CRQosManger&)> setup = nullptr;
    const char* note = "";
  };
  // The fields measured while appending: available memory, working set (MiB).
  const auto with_memory = [](Lists& l) -> Lists& { return l.Value(kAvailableMB).Value(kWorkingSetMB); };
  // The list for m_iOp 0, the longest but one of type 23. The 0 after key 203 is m_iOp itself, at
  // index 3 behind the type, key 45 and key 203.
  Lists fps_full = Lists(23).Keys({203}).Value(0).Keys(
      {189, 190, 192, 194, 191, 193, 195, 196, 183, 10015, 197, 198, 199, 185, 186, 187, 2, 3});
  with_memory(fps_full).Codes().Texts({S(188), mac, S(7), S(8), S(15)});
  // m_iOp 2 differs from 0 in two places only: the value at index 3, and key 204 as an extra
  // integer.
  Lists fps_minigame = fps_full;
  fps_minigame.integers[3] = 2;
  // Two before the end is the place between the working set and the codes 10014 and 10028.
  fps_minigame.integers.insert(fps_minigame.integers.end() - 2, V(204));
  // The lists for 1 and 3 stop before the memory figures; their rows append those and the codes.
  Lists fps_one = Lists(23).Keys({203}).Value(1).Keys({190, 191, 183, 10015, 198, 199});
  Lists fps_three = Lists(23).Keys({203}).Value(3).Keys({190, 191, 199});
  Lists area = Lists(28)
                   .Keys({189, 206, 207, 208, 209, 210, 211, 212})
                   .Value(kRunning)
                   .Keys({213, 10015, 183, 214, 215, 185, 186, 187, 2, 3});
  with_memory(area).Codes().Texts({S(188), mac, S(7), S(8), S(15), S(217), S(216)});
  // Compared with type 28, keys 208 to 212 are gone and keys 218 to 224 follow the codes.
  Lists curve = Lists(29).Keys({189, 206, 207}).Value(kRunning).Keys({213, 10015, 183, 214, 215, 185, 186, 187, 2, 3});
  with_memory(curve).Codes().Range(218, 224).Texts({S(188), mac, S(7), S(8), S(15), S(217), S(216)});
  // The 0 at index 2 holds the place of the seconds since start, which the loop checks by range
  // and then sets to 0. Two texts join a pair of keys with a slash, as in s40/s41.
  Lists leave = Lists(5).Value(0).Keys({10013, 10012, 10019, 10014, 10027, 10026, 2});
  with_memory(leave)
      .Keys({10028, 10041, 10042, 10045, 10046})
      .Texts({"", S(40) + "/" + S(41), S(10018), S(10025), S(7), S(8), S(10044) + "/" + S(9), S(15)});

  // One row for each type from 1 to 30 except 18, and six for type 23, whose fields depend on
  // m_iOp. Values outside 0 to 3, here 7 and -1, leave just key 203, m_iOp and the codes.
  const Row rows[] = {
      {1,
       Lists(1)
           .Keys({2, 3, 4, 5, 43})
           .Codes()
           .Texts({address, S(7), S(8), S(9), S(10), S(11), S(44), S(13), S(14), S(15)}),
       nullptr, "12 texts: more than a report holds, the sender cuts"},
      {2, Lists(2).Range(17, 20).Codes().Texts({""})},
      {3, Lists(3).Keys({21}).Codes().Texts({"", address})},
      {4, Lists(4)
              .Range(22, 38)
              .Keys({42, 10014, 10015})
              .Value(kRunning)
              .Keys({10016, 10017, 10028, 10029, 10030})
              .Texts({"", address, S(8), S(7)})},
      {6, Lists(6).Keys({48, 49}).Codes().Texts({S(46), S(47), "", address})},
      {7, Lists(7).Keys({52, 53, 54}).Codes().Texts({S(50), S(51), "", address})},
      {8, Lists(8).Range(55, 60).Codes().Texts({"", address})},
      {9, Lists(9).Keys({42, 61, 62}).Codes().Texts({"", address})},
      {10, Lists(10).Keys({63, 64, 65, 66, 68, 70, 69}).Codes().Texts({S(67), "", address})},
      {11, Lists(11).Keys({73, 74}).Codes().Texts({S(75)})},
      {12, Lists(12).Keys({71, 72}).Codes().Texts({"", address}), nullptr, "the only one with key 72"},
      {13, Lists(13)
               .Range(76, 87)
               .Value(V(81) + V(82) + V(83) + V(86) + V(87))
               .Value(kRunning)
               .Keys({100, 101, 89, 90})
               .Codes()},
      {14, Lists(14).Range(91, 95).Codes()},
      {15, Lists(15).Keys({96, 93, 94, 95}).Codes()},
      {16, Lists(16).Keys({97, 93, 94, 95, 98}).Codes()},
      {17, Lists(17).Range(102, 128).Codes().Texts({S(129), S(130), S(131), S(132), S(133), "", address}), nullptr,
       "31 integers: more than a report holds, the sender cuts"},
      {19, Lists(19).Range(141, 145).Value(kRunning).Codes().Texts({S(135)})},
      {20, Lists(20).Keys({146, 150, 147, 148, 149}).Range(151, 171).Codes()},
      {21, Lists(21).Range(172, 182).Codes()},
      {22, Lists(22).Keys({184, 183, 185, 186, 187, 2, 10015}).Codes().Texts({mac, S(7), S(8), S(15)})},
      {23, fps_full, [](CRQosManger& q) { q.SetIntValue(qos::kFpsOp, 0); }, "m_iOp 0"},
      {23, fps_one.Value(kAvailableMB).Value(kWorkingSetMB).Codes(),
       [](CRQosManger& q) { q.SetIntValue(qos::kFpsOp, 1); }, "m_iOp 1"},
      {23, fps_minigame, [](CRQosManger& q) { q.SetIntValue(qos::kFpsOp, 2); }, "m_iOp 2"},
      {23, fps_three.Value(kAvailableMB).Value(kWorkingSetMB).Codes().Texts({S(205)}),
       [](CRQosManger& q) { q.SetIntValue(qos::kFpsOp, 3); }, "m_iOp 3"},
      {23, Lists(23).Keys({203}).Value(7).Codes(), [](CRQosManger& q) { q.SetIntValue(qos::kFpsOp, 7); }, "m_iOp 7"},
      {23, Lists(23).Keys({203}).Value(-1).Codes(), [](CRQosManger& q) { q.SetIntValue(qos::kFpsOp, -1); }, "m_iOp -1"},
      {24, Lists(24).Keys({225, 226, 227}).Codes().Texts({S(15)})},
      {25,
       Lists(25)
           .Keys({2, 10020})
           .Value(5000)
           .Value(7000)
           .Keys({10019, 10023, 10024, 10014, 10015})
           .Value(kRunning)
           .Keys({10040})
           .Codes()
           .Texts({S(7), S(8), S(9), S(15), S(135), S(10018)}),
       [](CRQosManger& q) {
         // The clock stands at 1000000, so a start tick of 995000 must be reported as 5000 ms.
         q.SetIntValue(qos::kLoginStartTick, static_cast<int>(kNow - 5000));
         q.SetIntValue(qos::kLoadingStartTick, static_cast<int>(kNow - 7000));
       },
       "login and loading times from the ticks 5000 and 7000 ms ago"},
      {26, Lists(26).Range(10031, 10039).Codes()},
      {27, Lists(27).Keys({146, 150, 147, 148, 149}).Range(151, 171).Codes()},
      {28, area},
      {29, curve, nullptr, "no further averages; the curve after the codes"},
      {30, Lists(30), nullptr, "the base alone"},
      // Last: the leave report goes once per process.
      {5, leave, nullptr, "seconds since start checked apart"},
  };
  // All rows share one manager, so a key changed by a setup keeps its new value for the rows after
  // it.
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "type " << row.type << " " << row.note);
    // Skipping leaves the whole test, which costs no other row because type 5 comes last.
    if (row.type == 5 && g_QosLeaveReported()) GTEST_SKIP() << "the leave report was attempted in this process";
    if (row.setup) row.setup(*qos);
    // A copy, since the seconds field of type 5 is overwritten below.
    qos_test::SentReport sent = Sent(row.type);
    if (row.type == 5 && sent.integers.size() > 2) {
      EXPECT_GE(sent.integers[2], 0);
      EXPECT_LE(sent.integers[2], 2);
      sent.integers[2] = 0;
    }
    EXPECT_EQ(sent.integers, row.expected.integers);
    EXPECT_EQ(sent.texts, row.expected.texts);
    // Sent passes kClientQosId; the literal makes a changed constant fail here.
    EXPECT_EQ(sent.qos_id, 5301);
  }
}

// Both types use one package, so a type kept from an earlier report would show up as a wrong first
// integer.
TEST_F(QosPackagesTest, TheGcomDetailTypesDifferInTheirFirstIntegerOnly) {
  const qos_test::SentReport twenty = Sent(20);
  const qos_test::SentReport twenty_seven = Sent(27);
  // The type, key 45, five keys, the 21 keys from 151 to 171 and two codes make 30.
  ASSERT_EQ(twenty.integers.size(), 30u);
  EXPECT_EQ(twenty.integers[0], 20);
  EXPECT_EQ(twenty_seven.integers[0], 27);
  EXPECT_EQ(std::vector<int>(twenty.integers.begin() + 1, twenty.integers.end()),
            std::vector<int>(twenty_seven.integers.begin() + 1, twenty_seven.integers.end()));
  EXPECT_EQ(twenty.texts, twenty_seven.texts);
  // Sent again, 20 is 20: the shared package takes the type each time.
  EXPECT_EQ(Sent(20).integers[0], 20);
}

TEST_F(QosPackagesTest, TheSumOfTheEnterGameReport) {
  int value = 0;
  // The five keys get 1, 2, 3, 4 and 5, which add up to 15.
  for (int key : {81, 82, 83, 86, 87}) qos->SetIntValue(key, ++value);
  // These two are no part of the sum: with one of them included it would be 115 instead of 15.
  qos->SetIntValue(qos::kEnterGame9, 100);
  qos->SetIntValue(qos::kEnterGame10, 100);
  // Index 14 follows the type, key 45 and the twelve keys 76 to 87.
  EXPECT_EQ(Sent(13).integers[14], 15);
}

TEST_F(QosPackagesTest, TheFillsLogTheirLinesMasked) {
  qos->SetIntValue(qos::kFpsOp, 0);
  qos->SetIntValue(qos::kLoginStartTick, static_cast<int>(kNow - 5000));
  qos->SetIntValue(qos::kLoadingStartTick, static_cast<int>(kNow - 7000));
  for (int type : {qos::kGameInfoReport, qos::kPlayerHardwareInfoReport, qos::kPlayerFpsInfoReport,
                   qos::kLoginProcessInfoReport, qos::kSgcomAreaFpsInfoReport, qos::kSgcomAreaFpsCurveReport})
    Sent(type);
  // Comparing whole vectors also proves that exactly one line with this prefix was logged.
  EXPECT_EQ(LinesStarting("show_fps_info:"),
            std::vector<std::string>{
                "show_fps_info:,平均fps:100026,Fps方差:100027,Fps平方差:100028模式：100022,场景:100023"});
  // The name, key 16, appears in the log line but not in the report of type 22.
  EXPECT_EQ(LinesStarting("[hardware info]"),
            std::vector<std::string>{
                "[hardware info] ip = ***, kv = ***, name = s16 ,upload_type = 100184 ,visual_effect = 100183 "
                ",cpu_pi_score = 100185 ,memory_score = 100186 ,gpu_score = 100187 ,mac = *** ,cpu = s7 ,gpu = s8 "
                ",mem_size = 100002 ,lod_level = 110015 ,os = s15"});
  EXPECT_EQ(LinesStarting("[fps info]"),
            std::vector<std::string>{
                "[fps info] ip = ***, kv = ***, name = s16 ,gcom = s188 ,channel_id = 100189 ,total_player_count = "
                "100190 ,total_seat_count = 100192 ,total_mount_count = 100194 ,visible_player_count = 100191 "
                ",visible_seat_count = 100193 ,visible_mount_count = 100195 ,day_or_night = 100196 "
                ",open_shield_effect = 100183 ,lod_level = 110015 ,area_id = 100197 ,logic_fps = 100198 ,render_fps = "
                "100199 ,cpu_pi_score = 100185 ,gpu_score = 100187 ,memory_score = 100186 ,mac = *** ,cpu = s7 ,gpu = "
                "s8 ,mem_size = 100002"});
  // The memory fields as the fill took them from keys 200 and 201.
  EXPECT_EQ(LinesStarting(" ,mem_video"),
            std::vector<std::string>{" ,mem_video = 100003 ,mem_avail = 100200 ,mem_process = 1536 ,m_iChannelType = "
                                     "100203 ,m_iMiniGameType = 100204 ,m_iOp = 0 ,m_strExtraInfo = s205"});
  // The two times are differences to the manual clock, not the stored ticks.
  EXPECT_EQ(LinesStarting("[login_process]"),
            std::vector<std::string>{
                "[login_process] nZoneId=100045 strKv=*** nMemSize=100002 nNoteBookStatus=110020 strcpu=s7 "
                "strVard=s8 strResolution=s9 strOS=s15 strLoginCost=s135 login_time=5000 loading_time=7000 "
                "strServerIP=s10018 nServerPort=110019 login_err_stage=110023 login_err_type=110024"});
  // Type 29 shares type 28's fill but logs nothing.
  EXPECT_EQ(LinesStarting("[DataCollector][SgcomFps]"),
            std::vector<std::string>{
                "[DataCollector][SgcomFps] ip = ***, kv = ***, name = s16 ,gcom = s188 ,channel_id:100189 "
                ",open_shield_effect:100183 ,lod:110015 ,visible_level:100213 ,area:100206 ,avg:100207 ,avg_1:100208 "
                ",avg_2:100209 ,avg_3:100210 ,avg_4:100211 ,avg_5:100212 ,minMaxFps:s216 ,cpu_pi_score:100185 "
                ",gpu_score:100187 ,memory_score:100186 ,mac:***"});
}

// An empty value must not turn into ***, so that the log still tells a missing value from a hidden
// one.
TEST_F(QosPackagesTest, EmptyMaskedValuesStayEmptyAndLongLinesAreCut) {
  qos->SetValue(qos::kClientAddress, "");
  qos->SetValue(qos::kAccountText, "");
  // Without its key the MAC probe gives an empty text. Removing the key after SetUp is enough, as
  // the text is asked for again with the report.
  Settings()->SetNamedString(kQosMacKeySetting, nullptr);
  Sent(22);
  const auto hardware = LinesStarting("[hardware info] ip = , kv = , name = s16 ");
  ASSERT_EQ(hardware.size(), 1u);
  EXPECT_NE(hardware[0].find(" ,mac =  ,cpu = s7"), std::string::npos);
  // Report's value lines: the empty account and address, the empty MAC text.
  const auto strings = LinesStarting("string");
  // Type 22 has six texts, and the three that can be masked come first.
  ASSERT_EQ(strings.size(), 6u);
  EXPECT_EQ(std::vector<std::string>(strings.begin(), strings.begin() + 3),
            (std::vector<std::string>{"string1: ", "string2: ", "string3: "}));

  // Long enough to pass the line limit by itself; the login cost stands before login_time, so the
  // cut falls within the run of c.
  qos->SetValue(qos::kLoginCost, std::string(3000, 'c'));
  Sent(25);
  const auto lines = LinesStarting("[login_process]");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].size(), 1022u);
  EXPECT_EQ(lines[0].substr(lines[0].size() - 10), std::string(10, 'c'));
  // The value lines are cut the same way.
  ASSERT_EQ(LinesStarting("string7: ccc").size(), 1u);
  // The prefix "string7: " takes 9 characters, which leaves 1013 of the 3000.
  EXPECT_EQ(LinesStarting("string7: ccc")[0].size(), 1022u);
}

TEST_F(QosPackagesTest, ReportValueLinesMaskAccountAddressAndMac) {
  Sent(1);
  const std::vector<std::string> strings = LinesStarting("string");
  // The log shows all twelve texts, although the sender cuts the report to fewer.
  ASSERT_EQ(strings.size(), 12u);
  const std::vector<std::string> expected = {"string1: ***", "string2: ***",  "string3: ***",  "string4: s7",
                                             "string5: s8",  "string6: s9",   "string7: s10",  "string8: s11",
                                             "string9: ***", "string10: s13", "string11: s14", "string12: s15"};
  EXPECT_EQ(strings, expected);
  EXPECT_TRUE(log.Contains("RQos Reponse: type: 1 length: 0"));
  // The numbering starts at 1: int3 is key 2, behind the type and key 45, and int9 is key 10028,
  // the last integer.
  EXPECT_TRUE(log.Contains("int3: 100002"));
  EXPECT_TRUE(log.Contains("int9: 110028"));
  // No line shows the account, the address or the MAC text.
  for (const auto& text : log.Texts()) {
    EXPECT_EQ(text.find(S(134)), std::string::npos) << text;
    EXPECT_EQ(text.find(mac), std::string::npos) << text;
  }
}

// Runs past both ends of the type range, so that -1, 0, 18, 31 and 32 are seen to give neither a
// description nor a package.
TEST_F(QosPackagesTest, EveryDescriptionResolvesAndTheTypeTableIsComplete) {
  for (int type = -1; type <= 32; ++type) {
    const bool has = type >= 1 && type <= 30 && type != 18;
    EXPECT_EQ(PackageDescriptionOf(type) != nullptr, has) << type;
    const auto package = CreateReportPackage(type);
    // Must stop the test on a mismatch, because the package is dereferenced below.
    ASSERT_EQ(package != nullptr, has) << type;
    if (!has) continue;
    EXPECT_EQ(package->type, type);
    // Construction values, before any fill.
    EXPECT_EQ(package->client_code1, -1);
    EXPECT_EQ(package->client_code2, -1);
  }
  // Fields that start at -1.
  const auto game_info = CreateReportPackage(4);
  std::vector<int> integers;
  std::vector<std::string> texts;
  // Appends without a fill, so the lists show the values set at construction.
  game_info->AppendFields(integers, texts);
  ASSERT_EQ(integers.size(), 28u);
  EXPECT_EQ(std::vector<int>(integers.end() - 3, integers.end()), (std::vector<int>{-1, -1, -1}));
  // Type 29 is built on type 28's package class; the cast gives null for an unrelated one.
  EXPECT_NE(dynamic_cast<SgcomAreaFpsInfoPackage*>(CreateReportPackage(29).get()), nullptr);
}

}  // namespace
