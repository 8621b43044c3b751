/*
 * Lays out each message as one flat block without pointers, so a whole QOSCSPkg can be copied as
 * it stands. A package is a fixed head followed by a union of five bodies, whose order matches the
 * command values 1 to 5. The union does not record which body is in use, so code must know that
 * before it reads one. Lists are fixed arrays with a separate count, and entries beyond the count
 * carry no meaning.
 */
#pragma once
// The client-server messages of the QoS protocol ("qos_cs"): the constants
// and the in-memory structures, every array at its maximum. Their wire form
// is described by the metadata library g_zpl_qos_cs.
#include <cstdint>

#include "qos/transport/zpl.h"

constexpr int QOS_CS_MAGIC = 30066;
constexpr int QOS_CS_MAX_QOSLIST = 32;
constexpr int QOS_CS_MAX_GAMESVR = 64;
constexpr int QOS_CS_MAX_CONNDIP = 32;
constexpr int RQOS_CS_STRING_LEN = 32;
constexpr int QOS_CS_MAX_REP = 8;
constexpr int QOS_CS_ADINFO_STR_LEN = 128;
constexpr int QOS_CS_ADINFO_BLOB_LEN = 512;
constexpr int QOS_CS_ADINFO_MAX_INT = 30;
constexpr int QOS_CS_ADINFO_MAX_STR = 10;
constexpr int QOS_MAX_RTT = 3000;
constexpr int QOS_MAX_STDDEV = 3000;
// The result flags are separate bits and can be combined: score and QoS list together are 2 | 4 =
// 6.
constexpr int QOS_RESFLAG_SCORE = 2;
constexpr int QOS_RESFLAG_QOSLIST = 4;
constexpr int QOS_RESFLAG_GAMESVR_LIST = 8;
constexpr int QOS_RESFLAG_CONNDIP_LIST = 16;
// These values follow the order of the members of QOSAppendDesc.
constexpr int QOS_APPEND_DESC_NO = 0;
constexpr int QOS_APPEND_DESC_KVGAME = 1;
constexpr int QOS_APPEND_DESC_COMM = 2;
constexpr int QOS_SPDTST_REQ = 1;
constexpr int QOS_SPDTST_RES = 2;
constexpr int QOS_GET_REQ = 3;
constexpr int QOS_GET_RES = 4;
constexpr int QOS_REP = 5;

struct QOSCSPkgHead {
  std::uint16_t Magic;
  std::uint16_t HeadLen;
  std::uint16_t BodyLen;
  std::uint16_t Cmd;
  std::int32_t ProtoVer;
  std::uint32_t Seq;
};

struct QOSCSTime {
  std::int32_t tv_sec;
  std::int32_t tv_usec;
};

struct QOSSpdTstReq {
  QOSCSTime CSendTime;
};

struct QOSSpdTstRes {
  QOSCSTime CSendTime;
  QOSCSTime SRecvTime;
  QOSCSTime SSendTime;
};

struct QOSSpdData {
  std::uint16_t Rtt;
  std::uint16_t StdDev;
  std::uint16_t LostRate;
  std::uint16_t Res;
};

struct QOSGetReq {
  std::int32_t BusinessID;
  std::uint16_t QosResFlag;
  std::uint16_t SpdFlag;
  QOSSpdData SpdData[1];
};

struct QOSCSQos {
  std::int32_t QosID;
  std::int32_t QosVal;
  std::int32_t DurationTime;
};

struct QOSConndIPPortList {
  char ConndIP[RQOS_CS_STRING_LEN];
  std::uint32_t ConndPort;
};

// GameSvrNum must stay within 0 to QOS_CS_MAX_GAMESVR before it bounds a loop over the list; being
// signed, it can also hold a negative number.
struct QosCSGameSvrList {
  char Mask[RQOS_CS_STRING_LEN];
  std::int32_t GameSvrNum;
  char GameSvrIPList[QOS_CS_MAX_GAMESVR][RQOS_CS_STRING_LEN];
};

struct QOSGetRes {
  std::uint16_t Score;
  std::uint16_t QosNum;
  std::uint16_t GroupID;
  std::uint16_t QosResFlag;
  QOSCSQos QosList[QOS_CS_MAX_QOSLIST];
  std::uint32_t ConndIPPortNum;
  QOSConndIPPortList ConndIPPortList[QOS_CS_MAX_CONNDIP];
  QosCSGameSvrList GameSvrList;
};

struct QOSAppendDescNo {
  std::int32_t Res;
};

struct QosAdInfo {
  std::int32_t StatType;
  std::int32_t StatID;
  std::int32_t Reserved1;
  std::int32_t Reserved2;
  char IP[RQOS_CS_STRING_LEN];
  std::int32_t IntNum;
  std::int32_t IntList[QOS_CS_ADINFO_MAX_INT];
  std::int32_t StrNum;
  char StrList[QOS_CS_ADINFO_MAX_STR][QOS_CS_ADINFO_STR_LEN];
  std::int32_t Resvlen;
  char Resv[QOS_CS_ADINFO_BLOB_LEN];
  std::int32_t Bloblen;
  char Blob[QOS_CS_ADINFO_BLOB_LEN];
};

struct QOSAppendDescKvGame {
  std::int32_t Uin;
  std::int32_t Time;
  QosAdInfo AdInfo;
};

struct QOSAppendDescComm {
  std::int32_t IntNum;
  std::int32_t IntList[QOS_CS_ADINFO_MAX_INT];
  std::int32_t StrNum;
  char StrList[QOS_CS_ADINFO_MAX_STR][QOS_CS_ADINFO_STR_LEN];
};

// Takes the size of its largest member, KvGame: 8 bytes plus the 2488 of QosAdInfo, 2496 in all,
// even when just the 4-byte No is used.
union QOSAppendDesc {
  QOSAppendDescNo No;
  QOSAppendDescKvGame KvGame;
  QOSAppendDescComm Comm;
};

struct QOSCSQosRep {
  std::int32_t QosID;
  std::int32_t QosVal;
  std::int32_t AppendDescFlag;
  QOSAppendDesc AppendDesc;
};

struct QOSRep {
  std::int32_t BusinessID;
  char CltID[RQOS_CS_STRING_LEN];
  char ServerID[RQOS_CS_STRING_LEN];
  std::int32_t QosNum;
  QOSCSQosRep QosList[QOS_CS_MAX_REP];
};

// Three members bear the name of their own type, so the struct keyword is needed to name the type
// without a clash.
union QOSCSPkgBody {
  struct QOSSpdTstReq TestReq;
  struct QOSSpdTstRes TestRes;
  struct QOSGetReq QOSGetReq;
  struct QOSGetRes QOSGetRes;
  struct QOSRep QOSRep;
};

struct QOSCSPkg {
  QOSCSPkgHead Head;
  QOSCSPkgBody Body;
};

// The transport's message buffers, packed or unpacked, are this size.
constexpr std::size_t kQosCsPkgSize = 20152;
// 16 bytes of head plus 20136 for QOSRep, the largest body: 72 bytes of fields and 8 reports of
// 2508. Growing QOSRep breaks the build here, but a change to a smaller body such as QOSGetRes,
// 3632 bytes, can pass unnoticed.
static_assert(sizeof(QOSCSPkg) == kQosCsPkgSize);

extern const zpl_metalib g_zpl_qos_cs;
