#include "module_base/framework_events.h"

#include "module_base/event_factory.h"

const char* g_FrameworkEventName(std::uint32_t clsid) {
  static const char* const kNames[] = {"CEventRemoteCall",         "CEventCallResult",     "CEventUserRegister",
                                       "CEventUserRegisterResult", "CEventUserUnRegister", "CEventUserUnRegisterResult",
                                       "CEventUserBind",           "CEventUserBindResult"};
  return clsid < event_clsid::kFirstForeign ? kNames[clsid] : nullptr;
}

CEventRemoteCall::CEventRemoteCall(const ComponentUserID& caller, const ComponentUserID& target, std::uint32_t sub_id,
                                   std::uint32_t call_number, const CBasicStreamBuf& arguments)
    : caller_(caller), target_(target), sub_id_(sub_id), call_number_(call_number) {
  arguments_ = arguments;
}

void CEventRemoteCall::SaveBody(COStream& out) { out << caller_ << target_ << sub_id_ << call_number_ << arguments_; }

void CEventRemoteCall::LoadBody(CIStream& in) { in >> caller_ >> target_ >> sub_id_ >> call_number_ >> arguments_; }

CEventCallResult::CEventCallResult(std::uint32_t call_number, std::uint32_t status, const CBasicStreamBuf& result)
    : call_number_(call_number), status_(status) {
  result_ = result;
}

void CEventCallResult::SaveBody(COStream& out) { out << call_number_ << status_ << result_; }

void CEventCallResult::LoadBody(CIStream& in) { in >> call_number_ >> status_ >> result_; }

namespace {

template <class T>
void Register(IEventFactoryRegistry& registry) {
  registry.RegisterFactory(T::kClsid, new CEventFactory<T>(g_FrameworkEventName(T::kClsid)));
}

}  // namespace

void g_RegisterFrameworkEventFactories(IEventFactoryRegistry& registry) {
  Register<CEventRemoteCall>(registry);
  Register<CEventCallResult>(registry);
  Register<CEventUserRegister>(registry);
  Register<CEventUserUnRegister>(registry);
  Register<CEventUserRegisterResult>(registry);
  Register<CEventUserUnRegisterResult>(registry);
  Register<CEventUserBind>(registry);
  Register<CEventUserBindResult>(registry);
}
