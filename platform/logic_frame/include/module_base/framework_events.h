#pragma once
// The eight events of the framework's own protocol (class ids 0 to 7) with
// their bodies. ComponentUserID fields travel in their 12-byte stream form,
// numbers as little-endian u32, byte buffers as a u32 length and the bytes.
#include <cstdint>

#include "core/component_user_id.h"
#include "core/stream/stream_buf.h"
#include "module_base/event.h"

namespace event_clsid {
constexpr std::uint32_t kRemoteCall = 0;
constexpr std::uint32_t kCallResult = 1;
constexpr std::uint32_t kUserRegister = 2;
constexpr std::uint32_t kUserRegisterResult = 3;
constexpr std::uint32_t kUserUnRegister = 4;
constexpr std::uint32_t kUserUnRegisterResult = 5;
constexpr std::uint32_t kUserBind = 6;
constexpr std::uint32_t kUserBindResult = 7;
// The framework's classes lie below this one; later classes (game commands,
// 70) reach only the handlers added for them.
constexpr std::uint32_t kFirstForeign = 8;
}  // namespace event_clsid

// The class name of a framework class id; null for any other id.
const char* g_FrameworkEventName(std::uint32_t clsid);

// A call of the slot whose SigID is the sub id, with its serialised
// arguments. Body: caller, target, sub id, call number, arguments (36 bytes
// and the argument bytes). Its sub id also goes into the event header.
class CEventRemoteCall final : public CEvent {
 public:
  // Both ids in their default form, sub id and call number 0, no arguments.
  CEventRemoteCall() = default;
  // arguments are copied.
  CEventRemoteCall(const ComponentUserID& caller, const ComponentUserID& target, std::uint32_t sub_id,
                   std::uint32_t call_number, const CBasicStreamBuf& arguments);

  static constexpr std::uint32_t kClsid = event_clsid::kRemoteCall;
  const char* GetName() override { return "CEventRemoteCall"; }
  std::uint32_t GetClsid() override { return kClsid; }
  std::uint32_t GetSubClsid() override { return sub_id_; }

  const ComponentUserID& GetCaller() const { return caller_; }
  const ComponentUserID& GetTarget() const { return target_; }
  void SetTarget(const ComponentUserID& target) { target_ = target; }
  std::uint32_t GetCallNumber() const { return call_number_; }
  CDynamicStreamBuf& Arguments() { return arguments_; }

 protected:
  void SaveBody(COStream& out) override;
  void LoadBody(CIStream& in) override;

 private:
  ComponentUserID caller_;
  ComponentUserID target_;
  std::uint32_t sub_id_ = 0;
  std::uint32_t call_number_ = 0;
  CInlineStreamBuf<128> arguments_;
};

// The answer to the call of the same call number. Body: call number, status
// (0: the result follows), result bytes.
class CEventCallResult final : public CEvent {
 public:
  CEventCallResult() = default;
  // result is copied.
  CEventCallResult(std::uint32_t call_number, std::uint32_t status, const CBasicStreamBuf& result);

  static constexpr std::uint32_t kClsid = event_clsid::kCallResult;
  const char* GetName() override { return "CEventCallResult"; }
  std::uint32_t GetClsid() override { return kClsid; }

  std::uint32_t GetCallNumber() const { return call_number_; }
  std::uint32_t GetStatus() const { return status_; }
  CDynamicStreamBuf& Result() { return result_; }

 protected:
  void SaveBody(COStream& out) override;
  void LoadBody(CIStream& in) override;

 private:
  std::uint32_t call_number_ = 0;
  std::uint32_t status_ = 0;
  CInlineStreamBuf<128> result_;
};

// The requests of the component protocol: the class id is the whole message,
// the sender is the pipe's.
template <std::uint32_t Clsid>
class CEventUserRequest final : public CEvent {
 public:
  static constexpr std::uint32_t kClsid = Clsid;
  const char* GetName() override { return g_FrameworkEventName(Clsid); }
  std::uint32_t GetClsid() override { return Clsid; }

 protected:
  void SaveBody(COStream&) override {}
  void LoadBody(CIStream&) override {}
};

// The answers of the component protocol. Body: result code, login number.
template <std::uint32_t Clsid>
class CEventUserResult final : public CEvent {
 public:
  static constexpr std::uint32_t kClsid = Clsid;
  CEventUserResult() = default;
  CEventUserResult(std::uint32_t result, std::uint32_t login_number) : result_(result), login_number_(login_number) {}

  const char* GetName() override { return g_FrameworkEventName(Clsid); }
  std::uint32_t GetClsid() override { return Clsid; }

  // The component server's answer (for an unregister, the logout reason).
  std::uint32_t GetResult() const { return result_; }
  // The login the answer concerns.
  std::uint32_t GetLoginNumber() const { return login_number_; }

 protected:
  void SaveBody(COStream& out) override { out << result_ << login_number_; }
  void LoadBody(CIStream& in) override { in >> result_ >> login_number_; }

 private:
  std::uint32_t result_ = 0;
  std::uint32_t login_number_ = 0;
};

using CEventUserRegister = CEventUserRequest<event_clsid::kUserRegister>;
using CEventUserUnRegister = CEventUserRequest<event_clsid::kUserUnRegister>;
using CEventUserBind = CEventUserRequest<event_clsid::kUserBind>;
using CEventUserRegisterResult = CEventUserResult<event_clsid::kUserRegisterResult>;
using CEventUserUnRegisterResult = CEventUserResult<event_clsid::kUserUnRegisterResult>;
using CEventUserBindResult = CEventUserResult<event_clsid::kUserBindResult>;

// Creates the factory of each framework class, named with the class name, and
// registers it, in the order 0, 1, 2, 4, 3, 5, 6, 7. A class that already has
// a factory keeps it.
void g_RegisterFrameworkEventFactories(IEventFactoryRegistry& registry);
