// The metadata library "qos_cs": the client-server messages.
#include <cstddef>

#include "qos/transport/qos_cs.h"
#include "qos/transport/qos_cs_meta.h"
#include "qos/transport/zpl_build.h"

namespace {

using namespace zpl_build;

constexpr zpl_base kSmall = zpl_base::smalluint;
constexpr zpl_base kInt = zpl_base::int32;
constexpr zpl_base kUint = zpl_base::uint32;
constexpr zpl_base kLong = zpl_base::long32;
constexpr zpl_base kChar = zpl_base::char8;

constexpr zpl_macro kMacros[] = {
    {"QOS_CS_MAGIC", QOS_CS_MAGIC},
    {"QOS_CS_MAX_QOSLIST", QOS_CS_MAX_QOSLIST},
    {"QOS_CS_MAX_GAMESVR", QOS_CS_MAX_GAMESVR},
    {"QOS_CS_MAX_CONNDIP", QOS_CS_MAX_CONNDIP},
    {"RQOS_CS_STRING_LEN", RQOS_CS_STRING_LEN},
    {"QOS_CS_MAX_REP", QOS_CS_MAX_REP},
    {"QOS_CS_ADINFO_STR_LEN", QOS_CS_ADINFO_STR_LEN},
    {"QOS_CS_ADINFO_BLOB_LEN", QOS_CS_ADINFO_BLOB_LEN},
    {"QOS_CS_ADINFO_MAX_INT", QOS_CS_ADINFO_MAX_INT},
    {"QOS_CS_ADINFO_MAX_STR", QOS_CS_ADINFO_MAX_STR},
    {"QOS_MAX_RTT", QOS_MAX_RTT},
    {"QOS_MAX_STDDEV", QOS_MAX_STDDEV},
    {"QOS_RESFLAG_SCORE", QOS_RESFLAG_SCORE},
    {"QOS_RESFLAG_QOSLIST", QOS_RESFLAG_QOSLIST},
    {"QOS_RESFLAG_GAMESVR_LIST", QOS_RESFLAG_GAMESVR_LIST},
    {"QOS_RESFLAG_CONNDIP_LIST", QOS_RESFLAG_CONNDIP_LIST},
    {"QOS_APPEND_DESC_NO", QOS_APPEND_DESC_NO},
    {"QOS_APPEND_DESC_KVGAME", QOS_APPEND_DESC_KVGAME},
    {"QOS_APPEND_DESC_COMM", QOS_APPEND_DESC_COMM},
    {"QOS_SPDTST_REQ", QOS_SPDTST_REQ},
    {"QOS_SPDTST_RES", QOS_SPDTST_RES},
    {"QOS_GET_REQ", QOS_GET_REQ},
    {"QOS_GET_RES", QOS_GET_RES},
    {"QOS_REP", QOS_REP},
};

constexpr zpl_entry kHead[] = {
    Integer(ZPL_PLACE(QOSCSPkgHead, Magic), kSmall).Default(QOS_CS_MAGIC),
    Integer(ZPL_PLACE(QOSCSPkgHead, HeadLen), kSmall),
    Integer(ZPL_PLACE(QOSCSPkgHead, BodyLen), kSmall),
    Integer(ZPL_PLACE(QOSCSPkgHead, Cmd), kSmall),
    Integer(ZPL_PLACE(QOSCSPkgHead, ProtoVer), kInt),
    Integer(ZPL_PLACE(QOSCSPkgHead, Seq), kUint),
};
// The head's fields are as wide on the wire as in memory, so its length
// fields lie at their memory offsets on the wire too.
constexpr zpl_meta kHeadMeta = StructMeta<QOSCSPkgHead>(
    "QOSCSPkgHead", kHead, zpl_length{offsetof(QOSCSPkgHead, HeadLen), offsetof(QOSCSPkgHead, HeadLen), 2});

constexpr zpl_entry kTime[] = {
    Integer(ZPL_PLACE(QOSCSTime, tv_sec), kLong),
    Integer(ZPL_PLACE(QOSCSTime, tv_usec), kLong),
};
constexpr zpl_meta kTimeMeta = StructMeta<QOSCSTime>("QOSCSTime", kTime);

constexpr zpl_entry kSpdTstReq[] = {Struct(ZPL_PLACE(QOSSpdTstReq, CSendTime), kTimeMeta)};
constexpr zpl_meta kSpdTstReqMeta = StructMeta<QOSSpdTstReq>("QOSSpdTstReq", kSpdTstReq);

constexpr zpl_entry kSpdTstRes[] = {
    Struct(ZPL_PLACE(QOSSpdTstRes, CSendTime), kTimeMeta),
    Struct(ZPL_PLACE(QOSSpdTstRes, SRecvTime), kTimeMeta),
    Struct(ZPL_PLACE(QOSSpdTstRes, SSendTime), kTimeMeta),
};
constexpr zpl_meta kSpdTstResMeta = StructMeta<QOSSpdTstRes>("QOSSpdTstRes", kSpdTstRes);

constexpr zpl_entry kSpdData[] = {
    Integer(ZPL_PLACE(QOSSpdData, Rtt), kSmall),
    Integer(ZPL_PLACE(QOSSpdData, StdDev), kSmall),
    Integer(ZPL_PLACE(QOSSpdData, LostRate), kSmall),
    Integer(ZPL_PLACE(QOSSpdData, Res), kSmall),
};
constexpr zpl_meta kSpdDataMeta = StructMeta<QOSSpdData>("QOSSpdData", kSpdData);

constexpr zpl_entry kGetReq[] = {
    Integer(ZPL_PLACE(QOSGetReq, BusinessID), kInt),
    Integer(ZPL_PLACE(QOSGetReq, QosResFlag), kSmall),
    Integer(ZPL_PLACE(QOSGetReq, SpdFlag), kSmall),
    Struct(ZPL_PLACE(QOSGetReq, SpdData), kSpdDataMeta).By(ZPL_REF(QOSGetReq, SpdFlag)),
};
constexpr zpl_meta kGetReqMeta = StructMeta<QOSGetReq>("QOSGetReq", kGetReq);

}  // namespace

// Shared with "qos_ss", whose types of the same layout use these fields.
extern const zpl_entry kZplQosFields[] = {
    Integer(ZPL_PLACE(QOSCSQos, QosID), kInt),
    Integer(ZPL_PLACE(QOSCSQos, QosVal), kInt),
    Integer(ZPL_PLACE(QOSCSQos, DurationTime), kInt),
};
extern const zpl_entry kZplAppendDescNoFields[] = {Integer(ZPL_PLACE(QOSAppendDescNo, Res), kInt)};
extern const zpl_entry kZplAdInfoFields[] = {
    Integer(ZPL_PLACE(QosAdInfo, StatType), kInt),
    Integer(ZPL_PLACE(QosAdInfo, StatID), kInt),
    Integer(ZPL_PLACE(QosAdInfo, Reserved1), kInt),
    Integer(ZPL_PLACE(QosAdInfo, Reserved2), kInt),
    String(ZPL_PLACE(QosAdInfo, IP), RQOS_CS_STRING_LEN),
    Integer(ZPL_PLACE(QosAdInfo, IntNum), kInt),
    Integer(ZPL_PLACE(QosAdInfo, IntList), kInt).By(ZPL_REF(QosAdInfo, IntNum)),
    Integer(ZPL_PLACE(QosAdInfo, StrNum), kInt),
    String(ZPL_PLACE(QosAdInfo, StrList), QOS_CS_ADINFO_STR_LEN).By(ZPL_REF(QosAdInfo, StrNum)),
    Integer(ZPL_PLACE(QosAdInfo, Resvlen), kInt),
    Integer(ZPL_PLACE(QosAdInfo, Resv), kChar).By(ZPL_REF(QosAdInfo, Resvlen)),
    Integer(ZPL_PLACE(QosAdInfo, Bloblen), kInt),
    Integer(ZPL_PLACE(QosAdInfo, Blob), kChar).By(ZPL_REF(QosAdInfo, Bloblen)),
};
extern const zpl_entry kZplAppendDescCommFields[] = {
    Integer(ZPL_PLACE(QOSAppendDescComm, IntNum), kInt),
    Integer(ZPL_PLACE(QOSAppendDescComm, IntList), kInt).By(ZPL_REF(QOSAppendDescComm, IntNum)),
    Integer(ZPL_PLACE(QOSAppendDescComm, StrNum), kInt),
    String(ZPL_PLACE(QOSAppendDescComm, StrList), QOS_CS_ADINFO_STR_LEN).By(ZPL_REF(QOSAppendDescComm, StrNum)),
};

namespace {

constexpr zpl_meta kQosMeta = StructMeta<QOSCSQos>("QOSCSQos", kZplQosFields);

constexpr zpl_entry kConndIPPortList[] = {
    String(ZPL_PLACE(QOSConndIPPortList, ConndIP), RQOS_CS_STRING_LEN),
    Integer(ZPL_PLACE(QOSConndIPPortList, ConndPort), kUint),
};
constexpr zpl_meta kConndIPPortListMeta = StructMeta<QOSConndIPPortList>("QOSConndIPPortList", kConndIPPortList);

constexpr zpl_entry kGameSvrList[] = {
    String(ZPL_PLACE(QosCSGameSvrList, Mask), RQOS_CS_STRING_LEN).DefaultText("0.0.0.0"),
    Integer(ZPL_PLACE(QosCSGameSvrList, GameSvrNum), kInt),
    String(ZPL_PLACE(QosCSGameSvrList, GameSvrIPList), RQOS_CS_STRING_LEN).By(ZPL_REF(QosCSGameSvrList, GameSvrNum)),
};
constexpr zpl_meta kGameSvrListMeta = StructMeta<QosCSGameSvrList>("QosCSGameSvrList", kGameSvrList);

constexpr zpl_entry kGetRes[] = {
    Integer(ZPL_PLACE(QOSGetRes, Score), kSmall),
    Integer(ZPL_PLACE(QOSGetRes, QosNum), kSmall),
    Integer(ZPL_PLACE(QOSGetRes, GroupID), kSmall),
    Integer(ZPL_PLACE(QOSGetRes, QosResFlag), kSmall),
    Struct(ZPL_PLACE(QOSGetRes, QosList), kQosMeta).By(ZPL_REF(QOSGetRes, QosNum)),
    Integer(ZPL_PLACE(QOSGetRes, ConndIPPortNum), kUint),
    Struct(ZPL_PLACE(QOSGetRes, ConndIPPortList), kConndIPPortListMeta).By(ZPL_REF(QOSGetRes, ConndIPPortNum)),
    Struct(ZPL_PLACE(QOSGetRes, GameSvrList), kGameSvrListMeta),
};
constexpr zpl_meta kGetResMeta = StructMeta<QOSGetRes>("QOSGetRes", kGetRes);

constexpr zpl_meta kAppendDescNoMeta = StructMeta<QOSAppendDescNo>("QOSAppendDescNo", kZplAppendDescNoFields);
constexpr zpl_meta kAdInfoMeta = StructMeta<QosAdInfo>("QosAdInfo", kZplAdInfoFields);

constexpr zpl_entry kKvGame[] = {
    Integer(ZPL_PLACE(QOSAppendDescKvGame, Uin), kInt),
    Integer(ZPL_PLACE(QOSAppendDescKvGame, Time), kInt),
    Struct(ZPL_PLACE(QOSAppendDescKvGame, AdInfo), kAdInfoMeta),
};
constexpr zpl_meta kKvGameMeta = StructMeta<QOSAppendDescKvGame>("QOSAppendDescKvGame", kKvGame);
constexpr zpl_meta kCommMeta = StructMeta<QOSAppendDescComm>("QOSAppendDescComm", kZplAppendDescCommFields);

constexpr zpl_entry kAppendDesc[] = {
    Member("No", kAppendDescNoMeta, QOS_APPEND_DESC_NO),
    Member("KvGame", kKvGameMeta, QOS_APPEND_DESC_KVGAME),
    Member("Comm", kCommMeta, QOS_APPEND_DESC_COMM),
};
constexpr zpl_meta kAppendDescMeta = UnionMeta<QOSAppendDesc>("QOSAppendDesc", kAppendDesc);

constexpr zpl_entry kQosRep[] = {
    Integer(ZPL_PLACE(QOSCSQosRep, QosID), kInt),
    Integer(ZPL_PLACE(QOSCSQosRep, QosVal), kInt),
    Integer(ZPL_PLACE(QOSCSQosRep, AppendDescFlag), kInt),
    Union(ZPL_PLACE(QOSCSQosRep, AppendDesc), kAppendDescMeta, ZPL_REF(QOSCSQosRep, AppendDescFlag)),
};
constexpr zpl_meta kQosRepMeta = StructMeta<QOSCSQosRep>("QOSCSQosRep", kQosRep);

constexpr zpl_entry kRep[] = {
    Integer(ZPL_PLACE(QOSRep, BusinessID), kInt),
    String(ZPL_PLACE(QOSRep, CltID), RQOS_CS_STRING_LEN),
    String(ZPL_PLACE(QOSRep, ServerID), RQOS_CS_STRING_LEN),
    Integer(ZPL_PLACE(QOSRep, QosNum), kInt),
    Struct(ZPL_PLACE(QOSRep, QosList), kQosRepMeta).By(ZPL_REF(QOSRep, QosNum)),
};
constexpr zpl_meta kRepMeta = StructMeta<QOSRep>("QOSRep", kRep);

constexpr zpl_entry kBody[] = {
    Member("TestReq", kSpdTstReqMeta, QOS_SPDTST_REQ),
    Member("TestRes", kSpdTstResMeta, QOS_SPDTST_RES),
    Member("QOSGetReq", kGetReqMeta, QOS_GET_REQ),
    Member("QOSGetRes", kGetResMeta, QOS_GET_RES),
    Member("QOSRep", kRepMeta, QOS_REP),
};
constexpr zpl_meta kBodyMeta = UnionMeta<QOSCSPkgBody>("QOSCSPkgBody", kBody);

constexpr std::uint32_t kCmdOffset = offsetof(QOSCSPkg, Head) + offsetof(QOSCSPkgHead, Cmd);
constexpr std::uint32_t kBodyLenOffset = offsetof(QOSCSPkg, Head) + offsetof(QOSCSPkgHead, BodyLen);
constexpr zpl_entry kPkg[] = {
    Struct(ZPL_PLACE(QOSCSPkg, Head), kHeadMeta),
    Union(ZPL_PLACE(QOSCSPkg, Body), kBodyMeta, zpl_ref{"Cmd", kCmdOffset, 2, false})
        .Length(zpl_length{kBodyLenOffset, kBodyLenOffset, 2}),
};
constexpr zpl_meta kPkgMeta = StructMeta<QOSCSPkg>("QOSCSPkg", kPkg);

constexpr auto kIndex = NameIndex<19>({
    &kPkgMeta,         &kHeadMeta,       &kBodyMeta,         &kTimeMeta,   &kSpdTstReqMeta,
    &kSpdTstResMeta,   &kSpdDataMeta,    &kGetReqMeta,       &kQosMeta,    &kConndIPPortListMeta,
    &kGameSvrListMeta, &kGetResMeta,     &kAppendDescNoMeta, &kAdInfoMeta, &kKvGameMeta,
    &kCommMeta,        &kAppendDescMeta, &kQosRepMeta,       &kRepMeta,
});

}  // namespace

const zpl_metalib g_zpl_qos_cs = {"qos_cs", kMacros, static_cast<int>(std::size(kMacros)), kIndex.data(),
                                  static_cast<int>(kIndex.size())};
