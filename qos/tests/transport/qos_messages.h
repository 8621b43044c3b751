#pragma once
// Client-server messages for the tests: each command with its arrays empty,
// partly filled or full, every value distinct, and the packer's two ways as
// byte vectors.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "qos/transport/qos_cs.h"
#include "qos/transport/rqos_internal.h"
#include "qos/transport/zpl.h"

namespace qos_test {

enum class Fill { kEmpty, kPartial, kFull };

inline std::unique_ptr<QOSCSPkg> NewPkg() { return std::make_unique<QOSCSPkg>(); }

inline void Text(char* slot, std::size_t size, std::size_t length, int seed) {
  for (std::size_t i = 0; i < length && i + 1 < size; ++i) slot[i] = static_cast<char>('a' + (seed + i) % 26);
}

inline int Count(Fill fill, int partial, int full) {
  return fill == Fill::kEmpty ? 0 : fill == Fill::kFull ? full : partial;
}

inline void FillAdInfo(QosAdInfo& info, Fill fill, int seed) {
  info.StatType = seed + 1;
  info.StatID = seed + 2;
  info.Reserved1 = -seed;
  info.Reserved2 = 0x7FFFFFFF - seed;
  Text(info.IP, sizeof info.IP, Count(fill, 9, 31), seed);
  info.IntNum = Count(fill, 3, QOS_CS_ADINFO_MAX_INT);
  for (int i = 0; i < info.IntNum; ++i) info.IntList[i] = seed * 100 - i;
  info.StrNum = Count(fill, 2, QOS_CS_ADINFO_MAX_STR);
  for (int i = 0; i < info.StrNum; ++i)
    Text(info.StrList[i], QOS_CS_ADINFO_STR_LEN, fill == Fill::kFull ? 127 : 5 + i, seed + i);
  info.Resvlen = Count(fill, 7, QOS_CS_ADINFO_BLOB_LEN);
  for (int i = 0; i < info.Resvlen; ++i) info.Resv[i] = static_cast<char>(i * 7 + seed);
  info.Bloblen = Count(fill, 1, QOS_CS_ADINFO_BLOB_LEN);
  for (int i = 0; i < info.Bloblen; ++i) info.Blob[i] = static_cast<char>(255 - i);
}

inline void FillComm(QOSAppendDescComm& comm, Fill fill, int seed) {
  comm.IntNum = Count(fill, 4, QOS_CS_ADINFO_MAX_INT);
  for (int i = 0; i < comm.IntNum; ++i) comm.IntList[i] = (i % 2 ? -1 : 1) * (seed + i * 1000);
  comm.StrNum = Count(fill, 3, QOS_CS_ADINFO_MAX_STR);
  for (int i = 0; i < comm.StrNum; ++i)
    Text(comm.StrList[i], QOS_CS_ADINFO_STR_LEN, fill == Fill::kFull ? 127 : i, seed + i);
}

// Cmd 1 to 5 with the body filled; the head is left for the sender.
inline void FillMessage(QOSCSPkg& pkg, int cmd, Fill fill) {
  pkg.Head.Cmd = static_cast<std::uint16_t>(cmd);
  QOSCSPkgBody& body = pkg.Body;
  switch (cmd) {
    case QOS_SPDTST_REQ: body.TestReq.CSendTime = {1700000000, 999999}; break;
    case QOS_SPDTST_RES:
      body.TestRes.CSendTime = {1, 2};
      body.TestRes.SRecvTime = {-3, 4};
      body.TestRes.SSendTime = {0x7FFFFFFF, -1};
      break;
    case QOS_GET_REQ:
      body.QOSGetReq.BusinessID = 114;
      body.QOSGetReq.QosResFlag = 0xFFFF;
      body.QOSGetReq.SpdFlag = static_cast<std::uint16_t>(Count(fill, 1, 1));
      if (body.QOSGetReq.SpdFlag != 0) body.QOSGetReq.SpdData[0] = {3000, 2999, 17, 65535};
      break;
    case QOS_GET_RES: {
      QOSGetRes& res = body.QOSGetRes;
      res.Score = 21;
      res.GroupID = 9;
      res.QosResFlag = 2 | 4 | 8;
      res.QosNum = static_cast<std::uint16_t>(Count(fill, 3, QOS_CS_MAX_QOSLIST));
      for (int i = 0; i < res.QosNum; ++i) res.QosList[i] = {5300 + i, -i, i * 60};
      res.ConndIPPortNum = static_cast<std::uint32_t>(Count(fill, 2, QOS_CS_MAX_CONNDIP));
      for (std::uint32_t i = 0; i < res.ConndIPPortNum; ++i) {
        std::snprintf(res.ConndIPPortList[i].ConndIP, RQOS_CS_STRING_LEN, "127.0.%u.%u", i / 200, i % 200 + 1);
        res.ConndIPPortList[i].ConndPort = 40000 + i;
      }
      std::strcpy(res.GameSvrList.Mask, fill == Fill::kEmpty ? "" : "255.255.255.0");
      res.GameSvrList.GameSvrNum = Count(fill, 5, QOS_CS_MAX_GAMESVR);
      for (int i = 0; i < res.GameSvrList.GameSvrNum; ++i)
        Text(res.GameSvrList.GameSvrIPList[i], RQOS_CS_STRING_LEN, fill == Fill::kFull ? 31 : 8, i);
      break;
    }
    case QOS_REP: {
      QOSRep& rep = body.QOSRep;
      rep.BusinessID = 114;
      Text(rep.CltID, sizeof rep.CltID, Count(fill, 9, 31), 1);
      Text(rep.ServerID, sizeof rep.ServerID, Count(fill, 3, 31), 2);
      rep.QosNum = Count(fill, 3, QOS_CS_MAX_REP);
      for (int i = 0; i < rep.QosNum; ++i) {
        QOSCSQosRep& q = rep.QosList[i];
        q.QosID = 5301 + i;
        q.QosVal = -i;
        q.AppendDescFlag = i % 3;  // no, kvgame and comm members in turn
        if (q.AppendDescFlag == QOS_APPEND_DESC_NO) q.AppendDesc.No.Res = 77 + i;
        if (q.AppendDescFlag == QOS_APPEND_DESC_KVGAME) {
          q.AppendDesc.KvGame.Uin = 10001 + i;
          q.AppendDesc.KvGame.Time = 1700000000 + i;
          FillAdInfo(q.AppendDesc.KvGame.AdInfo, fill, i);
        }
        if (q.AppendDescFlag == QOS_APPEND_DESC_COMM) FillComm(q.AppendDesc.Comm, fill, i);
      }
      break;
    }
    default: break;
  }
}

// The head as the transport sends it.
inline void SetHead(QOSCSPkg& pkg, std::uint32_t seq) {
  pkg.Head.Magic = QOS_CS_MAGIC;
  pkg.Head.ProtoVer = 10;
  pkg.Head.Seq = seq;
}

inline const rqos_meta& Meta() {
  static const rqos_meta meta = [] {
    rqos_protohandle h{};
    rqos_create_protohandle(&h);
    return h.meta;
  }();
  return meta;
}

struct Packed {
  int result;
  std::vector<std::uint8_t> bytes;
};

inline Packed Pack(const zpl_meta* meta, const void* host, std::size_t host_size, int cutoff = 0,
                   std::size_t capacity = kQosCsPkgSize) {
  std::vector<std::uint8_t> out(capacity);
  std::size_t size = capacity;
  const int result = zpl_pack(meta, out.data(), &size, host, host_size, cutoff);
  out.resize(size);
  return {result, out};
}

inline Packed Pack(const QOSCSPkg& pkg) { return Pack(Meta().cs_pkg, &pkg, sizeof pkg); }

}  // namespace qos_test
