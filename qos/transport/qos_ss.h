#pragma once
// The server-server messages of the QoS protocol ("qos_ss"). The client only
// looks their types up when the transport opens; types whose layout is that
// of a client-server type share its structure.
#include <cstdint>

#include "qos/transport/qos_cs.h"
#include "qos/transport/zpl.h"

constexpr int QOS_SS_MAGIC = 30067;
constexpr int QOS_SS_MAX_QOSLIST = 32;
constexpr int RQOS_SS_STRING_LEN = 32;
constexpr int QOS_SS_MAX_REP = 8;
constexpr int QOS_SS_ADINFO_STR_LEN = 128;
constexpr int QOS_SS_ADINFO_BLOB_LEN = 512;
constexpr int QOS_SS_ADINFO_MAX_INT = 30;
constexpr int QOS_SS_ADINFO_MAX_STR = 10;
constexpr int QOS_SS_APPEND_DESC_NO = 0;
constexpr int QOS_SS_APPEND_DESC_KVGAME = 1;
constexpr int QOS_SS_APPEND_DESC_COMM = 2;
constexpr int QOS_SS_GET_REQ = 1;
constexpr int QOS_SS_GET_RES = 2;
constexpr int QOS_SS_REP = 3;

struct QOSSSPkgHead {
  std::uint16_t Magic;
  std::uint16_t HeadLen;
  std::uint16_t BodyLen;
  std::uint16_t Cmd;
};

struct QOSSSQos : QOSCSQos {};
struct QosSSAdInfo : QosAdInfo {};
struct QOSSSAppendDescNo : QOSAppendDescNo {};
struct QOSSSAppendDescComm : QOSAppendDescComm {};

struct QOSSSGetReq {
  std::uint32_t ReqIP;
  std::uint16_t ReqPort;
  std::uint16_t SpdScore;
  std::int32_t ProtoVer;
  std::int32_t BusinessID;
  std::uint32_t Seq;
  std::uint16_t QosResFlag;
  std::uint16_t Res;
};

struct QOSSSGetRes {
  std::uint32_t ReqIP;
  std::uint16_t ReqPort;
  std::uint16_t Score;
  std::int32_t ProtoVer;
  std::int32_t BusinessID;
  std::uint32_t Seq;
  std::uint16_t QosResFlag;
  std::uint16_t QosNum;
  QOSSSQos QosList[QOS_SS_MAX_QOSLIST];
};

struct QOSSSAppendDescKvGame {
  std::int32_t Uin;
  std::int32_t Time;
  QosSSAdInfo AdInfo;
};

union QOSSSAppendDesc {
  QOSSSAppendDescNo No;
  QOSSSAppendDescKvGame KvGame;
  QOSSSAppendDescComm Comm;
};

struct QOSSSQosRep {
  std::int32_t QosID;
  std::int32_t QosVal;
  std::int32_t AppendDescFlag;
  QOSSSAppendDesc AppendDesc;
};

struct QOSSSRep {
  std::uint32_t IP;
  char CltID[RQOS_SS_STRING_LEN];
  char ServerID[RQOS_SS_STRING_LEN];
  std::int32_t BusinessID;
  std::int32_t QosNum;
  QOSSSQosRep QosList[QOS_SS_MAX_REP];
};

union QOSSSPkgBody {
  QOSSSGetReq QosGetReq;
  QOSSSGetRes QosGetRes;
  QOSSSRep QosRep;
};

struct QOSSSPkg {
  QOSSSPkgHead Head;
  QOSSSPkgBody Body;
};

extern const zpl_metalib g_zpl_qos_ss;
