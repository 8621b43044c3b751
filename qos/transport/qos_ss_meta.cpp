// The metadata library "qos_ss": the server-server messages.
#include <cstddef>

#include "qos/transport/qos_cs_meta.h"
#include "qos/transport/qos_ss.h"
#include "qos/transport/zpl_build.h"

namespace {

using namespace zpl_build;

constexpr zpl_base kSmall = zpl_base::smalluint;
constexpr zpl_base kInt = zpl_base::int32;
constexpr zpl_base kUint = zpl_base::uint32;
constexpr zpl_base kIp = zpl_base::ip;

constexpr zpl_macro kMacros[] = {
    {"QOS_SS_MAGIC", QOS_SS_MAGIC},
    {"QOS_SS_MAX_QOSLIST", QOS_SS_MAX_QOSLIST},
    {"RQOS_SS_STRING_LEN", RQOS_SS_STRING_LEN},
    {"QOS_SS_MAX_REP", QOS_SS_MAX_REP},
    {"QOS_SS_ADINFO_STR_LEN", QOS_SS_ADINFO_STR_LEN},
    {"QOS_SS_ADINFO_BLOB_LEN", QOS_SS_ADINFO_BLOB_LEN},
    {"QOS_SS_ADINFO_MAX_INT", QOS_SS_ADINFO_MAX_INT},
    {"QOS_SS_ADINFO_MAX_STR", QOS_SS_ADINFO_MAX_STR},
    {"QOS_SS_APPEND_DESC_NO", QOS_SS_APPEND_DESC_NO},
    {"QOS_SS_APPEND_DESC_KVGAME", QOS_SS_APPEND_DESC_KVGAME},
    {"QOS_SS_APPEND_DESC_COMM", QOS_SS_APPEND_DESC_COMM},
    {"QOS_SS_GET_REQ", QOS_SS_GET_REQ},
    {"QOS_SS_GET_RES", QOS_SS_GET_RES},
    {"QOS_SS_REP", QOS_SS_REP},
};

constexpr zpl_entry kHead[] = {
    Integer(ZPL_PLACE(QOSSSPkgHead, Magic), kSmall).Default(QOS_SS_MAGIC),
    Integer(ZPL_PLACE(QOSSSPkgHead, HeadLen), kSmall),
    Integer(ZPL_PLACE(QOSSSPkgHead, BodyLen), kSmall),
    Integer(ZPL_PLACE(QOSSSPkgHead, Cmd), kSmall),
};
constexpr zpl_meta kHeadMeta = StructMeta<QOSSSPkgHead>(
    "QOSSSPkgHead", kHead, zpl_length{offsetof(QOSSSPkgHead, HeadLen), offsetof(QOSSSPkgHead, HeadLen), 2});

constexpr zpl_meta kQosMeta = StructMeta<QOSSSQos>("QOSSSQos", kZplQosFields);

constexpr zpl_entry kGetReq[] = {
    Integer(ZPL_PLACE(QOSSSGetReq, ReqIP), kIp),         Integer(ZPL_PLACE(QOSSSGetReq, ReqPort), kSmall),
    Integer(ZPL_PLACE(QOSSSGetReq, SpdScore), kSmall),   Integer(ZPL_PLACE(QOSSSGetReq, ProtoVer), kInt),
    Integer(ZPL_PLACE(QOSSSGetReq, BusinessID), kInt),   Integer(ZPL_PLACE(QOSSSGetReq, Seq), kUint),
    Integer(ZPL_PLACE(QOSSSGetReq, QosResFlag), kSmall), Integer(ZPL_PLACE(QOSSSGetReq, Res), kSmall),
};
constexpr zpl_meta kGetReqMeta = StructMeta<QOSSSGetReq>("QOSSSGetReq", kGetReq);

constexpr zpl_entry kGetRes[] = {
    Integer(ZPL_PLACE(QOSSSGetRes, ReqIP), kIp),
    Integer(ZPL_PLACE(QOSSSGetRes, ReqPort), kSmall),
    Integer(ZPL_PLACE(QOSSSGetRes, Score), kSmall),
    Integer(ZPL_PLACE(QOSSSGetRes, ProtoVer), kInt),
    Integer(ZPL_PLACE(QOSSSGetRes, BusinessID), kInt),
    Integer(ZPL_PLACE(QOSSSGetRes, Seq), kUint),
    Integer(ZPL_PLACE(QOSSSGetRes, QosResFlag), kSmall),
    Integer(ZPL_PLACE(QOSSSGetRes, QosNum), kSmall),
    Struct(ZPL_PLACE(QOSSSGetRes, QosList), kQosMeta).By(ZPL_REF(QOSSSGetRes, QosNum)),
};
constexpr zpl_meta kGetResMeta = StructMeta<QOSSSGetRes>("QOSSSGetRes", kGetRes);

constexpr zpl_meta kAppendDescNoMeta = StructMeta<QOSSSAppendDescNo>("QOSSSAppendDescNo", kZplAppendDescNoFields);
constexpr zpl_meta kAdInfoMeta = StructMeta<QosSSAdInfo>("QosSSAdInfo", kZplAdInfoFields);
constexpr zpl_meta kCommMeta = StructMeta<QOSSSAppendDescComm>("QOSSSAppendDescComm", kZplAppendDescCommFields);

constexpr zpl_entry kKvGame[] = {
    Integer(ZPL_PLACE(QOSSSAppendDescKvGame, Uin), kInt),
    Integer(ZPL_PLACE(QOSSSAppendDescKvGame, Time), kInt),
    Struct(ZPL_PLACE(QOSSSAppendDescKvGame, AdInfo), kAdInfoMeta),
};
constexpr zpl_meta kKvGameMeta = StructMeta<QOSSSAppendDescKvGame>("QOSSSAppendDescKvGame", kKvGame);

constexpr zpl_entry kAppendDesc[] = {
    Member("No", kAppendDescNoMeta, QOS_SS_APPEND_DESC_NO),
    Member("KvGame", kKvGameMeta, QOS_SS_APPEND_DESC_KVGAME),
    Member("Comm", kCommMeta, QOS_SS_APPEND_DESC_COMM),
};
constexpr zpl_meta kAppendDescMeta = UnionMeta<QOSSSAppendDesc>("QOSSSAppendDesc", kAppendDesc);

constexpr zpl_entry kQosRep[] = {
    Integer(ZPL_PLACE(QOSSSQosRep, QosID), kInt),
    Integer(ZPL_PLACE(QOSSSQosRep, QosVal), kInt),
    Integer(ZPL_PLACE(QOSSSQosRep, AppendDescFlag), kInt),
    Union(ZPL_PLACE(QOSSSQosRep, AppendDesc), kAppendDescMeta, ZPL_REF(QOSSSQosRep, AppendDescFlag)),
};
constexpr zpl_meta kQosRepMeta = StructMeta<QOSSSQosRep>("QOSSSQosRep", kQosRep);

constexpr zpl_entry kRep[] = {
    Integer(ZPL_PLACE(QOSSSRep, IP), kIp),
    String(ZPL_PLACE(QOSSSRep, CltID), RQOS_SS_STRING_LEN),
    String(ZPL_PLACE(QOSSSRep, ServerID), RQOS_SS_STRING_LEN),
    Integer(ZPL_PLACE(QOSSSRep, BusinessID), kInt),
    Integer(ZPL_PLACE(QOSSSRep, QosNum), kInt),
    Struct(ZPL_PLACE(QOSSSRep, QosList), kQosRepMeta).By(ZPL_REF(QOSSSRep, QosNum)),
};
constexpr zpl_meta kRepMeta = StructMeta<QOSSSRep>("QOSSSRep", kRep);

constexpr zpl_entry kBody[] = {
    Member("QosGetReq", kGetReqMeta, QOS_SS_GET_REQ),
    Member("QosGetRes", kGetResMeta, QOS_SS_GET_RES),
    Member("QosRep", kRepMeta, QOS_SS_REP),
};
constexpr zpl_meta kBodyMeta = UnionMeta<QOSSSPkgBody>("QOSSSPkgBody", kBody);

constexpr std::uint32_t kCmdOffset = offsetof(QOSSSPkg, Head) + offsetof(QOSSSPkgHead, Cmd);
constexpr std::uint32_t kBodyLenOffset = offsetof(QOSSSPkg, Head) + offsetof(QOSSSPkgHead, BodyLen);
constexpr zpl_entry kPkg[] = {
    Struct(ZPL_PLACE(QOSSSPkg, Head), kHeadMeta),
    Union(ZPL_PLACE(QOSSSPkg, Body), kBodyMeta, zpl_ref{"Cmd", kCmdOffset, 2, false})
        .Length(zpl_length{kBodyLenOffset, kBodyLenOffset, 2}),
};
constexpr zpl_meta kPkgMeta = StructMeta<QOSSSPkg>("QOSSSPkg", kPkg);

constexpr auto kIndex = NameIndex<13>({
    &kPkgMeta,
    &kHeadMeta,
    &kBodyMeta,
    &kGetReqMeta,
    &kGetResMeta,
    &kQosMeta,
    &kRepMeta,
    &kQosRepMeta,
    &kAppendDescMeta,
    &kAppendDescNoMeta,
    &kKvGameMeta,
    &kCommMeta,
    &kAdInfoMeta,
});

}  // namespace

const zpl_metalib g_zpl_qos_ss = {"qos_ss", kMacros, static_cast<int>(std::size(kMacros)), kIndex.data(),
                                  static_cast<int>(kIndex.size())};
