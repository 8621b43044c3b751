// The module's metadata packer against the stand-in server's hand-written
// codec: every client-server message, empty, partly filled and full, makes
// the same bytes both ways and means the same values.
#include <gtest/gtest.h>

#include "qos/tests/transport/qos_messages.h"
#include "qos_server/codec.h"

namespace {

using qos_test::Fill;
using Bytes = std::vector<std::uint8_t>;

TEST(CodecAgreement, EveryMessageMakesTheSameBytesInBothCodecs) {
  for (int cmd = QOS_SPDTST_REQ; cmd <= QOS_REP; ++cmd)
    for (const Fill fill : {Fill::kEmpty, Fill::kPartial, Fill::kFull}) {
      SCOPED_TRACE(testing::Message() << "cmd " << cmd << " fill " << static_cast<int>(fill));
      auto pkg = qos_test::NewPkg();
      qos_test::FillMessage(*pkg, cmd, fill);
      qos_test::SetHead(*pkg, 0xFEDCBA98u);
      const Bytes packed = qos_test::Pack(*pkg).bytes;
      std::string error;
      const auto decoded = qos_server::Decode(packed.data(), packed.size(), &error);
      ASSERT_TRUE(decoded) << error;
      EXPECT_EQ(decoded->head.seq, 0xFEDCBA98u);
      EXPECT_EQ(decoded->head.command, cmd);
      const Bytes encoded = qos_server::Encode(*decoded);
      EXPECT_EQ(encoded, packed);
      auto back = qos_test::NewPkg();
      ASSERT_EQ(rqos_unpack_msg(&qos_test::Meta(), back.get(), encoded.data(), encoded.size()), 0);
      EXPECT_EQ(qos_test::Pack(*back).bytes, packed);
    }
}

TEST(CodecAgreement, BothCodecsReadTheSameValues) {
  auto pkg = qos_test::NewPkg();
  qos_test::FillMessage(*pkg, QOS_REP, Fill::kFull);
  const Bytes report = qos_test::Pack(*pkg).bytes;
  const auto r = qos_server::Decode(report.data(), report.size());
  ASSERT_TRUE(r);
  const auto& body = std::get<qos_server::ReportBody>(r->body);
  ASSERT_EQ(body.entries.size(), 8u);
  EXPECT_EQ(body.client_id, std::string(pkg->Body.QOSRep.CltID));
  const auto& game = body.entries[1];  // the game form
  const QOSAppendDescKvGame& kv = pkg->Body.QOSRep.QosList[1].AppendDesc.KvGame;
  EXPECT_EQ(game.description, 1);
  EXPECT_EQ(game.uin, kv.Uin);
  EXPECT_EQ(game.ad.ip, std::string(kv.AdInfo.IP));
  ASSERT_EQ(game.ad.integers.size(), 30u);
  EXPECT_EQ(game.ad.integers[29], kv.AdInfo.IntList[29]);
  ASSERT_EQ(game.ad.texts.size(), 10u);
  EXPECT_EQ(game.ad.texts[9], std::string(kv.AdInfo.StrList[9]));
  EXPECT_EQ(game.ad.blob, std::string(kv.AdInfo.Blob, 512));
  const auto& common = body.entries[2];
  EXPECT_EQ(common.integers[1], pkg->Body.QOSRep.QosList[2].AppendDesc.Comm.IntList[1]);
  EXPECT_EQ(body.entries[0].none_reserved, 77);

  // A server list written by the stand-in, with a longer head, as the module reads it.
  qos_server::Message list;
  list.head.seq = 41;
  qos_server::GetAnswer answer;
  answer.score = 21;
  answer.flags = 24;
  answer.qos = {{5301, -2, 60}};
  answer.servers = {{"127.0.0.1", 8000}, {"127.0.0.2", 8001}};
  answer.mask = "255.0.0.0";
  answer.game_servers = {"127.1.0.1"};
  list.body = answer;
  const Bytes bytes = qos_server::Encode(list, 4);
  auto read = qos_test::NewPkg();
  ASSERT_EQ(rqos_unpack_msg(&qos_test::Meta(), read.get(), bytes.data(), bytes.size()), 0);
  const QOSGetRes& res = read->Body.QOSGetRes;
  EXPECT_EQ(read->Head.HeadLen, 20);
  EXPECT_EQ(read->Head.Seq, 41u);
  EXPECT_EQ(res.Score, 21);
  EXPECT_EQ(res.QosList[0].QosVal, -2);
  ASSERT_EQ(res.ConndIPPortNum, 2u);
  EXPECT_STREQ(res.ConndIPPortList[1].ConndIP, "127.0.0.2");
  EXPECT_EQ(res.ConndIPPortList[1].ConndPort, 8001u);
  EXPECT_STREQ(res.GameSvrList.Mask, "255.0.0.0");
  EXPECT_STREQ(res.GameSvrList.GameSvrIPList[0], "127.1.0.1");
}

}  // namespace
