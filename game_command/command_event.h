#pragma once
// The command event: one game command as an event of the event pipe, class
// 70, whose sub id is the command id. Its body form, after the pipe's
// header: the command id (4 bytes), the transformed flag (1 byte, only its
// lowest bit read), the body length N (4 bytes) and the N body bytes: the
// command's field stream, plain or transformed (body_transform.h).
#include <cstdint>

#include "core/stream/stream_buf.h"
#include "game_command/game_command.h"
#include "module_base/event.h"
#include "module_base/event_factory.h"

namespace KOV_CLIENT {

class GLEvent_GameCommand final : public CEvent {
 public:
  static constexpr std::uint32_t kClsid = 70;
  static constexpr const char* kName = "GLEvent_GameCommand";

  const char* GetName() override { return kName; }
  std::uint32_t GetClsid() override { return kClsid; }
  // The command id.
  std::uint32_t GetSubClsid() override { return static_cast<std::uint32_t>(command_id_); }

  // Slot 13: a new command of the event's command id read from this event
  // (transform, mode and parameter as ReadFromEvent takes them), owned by
  // the caller; null, after the registry's line, for an id without a
  // creator. A stream_error of a round result's body passes to the caller,
  // the command released.
  virtual I_GameCommand* Dispatch(bool transform, std::uint32_t mode, std::uint32_t parameter);

  std::int32_t GetCommandId() const { return command_id_; }
  void SetCommandId(std::int32_t id) { command_id_ = id; }
  // The command's field stream; small bodies stay inside the event.
  CDynamicStreamBuf& Body() { return body_; }
  const CDynamicStreamBuf& Body() const { return body_; }
  // Whether the body is in its transformed form.
  bool IsTransformed() const { return transformed_; }
  void SetTransformed(bool transformed) { transformed_ = transformed; }

 protected:
  void SaveBody(COStream& out) override;
  // A body length past the bytes left fails before anything is copied.
  void LoadBody(CIStream& in) override;

 private:
  std::int32_t command_id_ = -1;
  CInlineStreamBuf<128> body_;
  bool transformed_ = false;
};

using GameCommandEventFactory = CEventFactory<GLEvent_GameCommand>;

// Registers the pooled factory of the command events under class 70 with the
// event-factory registry, once per process (the first call of any thread;
// the others wait for it).
void RegisterGameCommandEventFactory();

// A new command event (one reference, command id -1, empty body, plain),
// owned by the caller; null, after an error line, when the registry gives
// no event of class 70 or one of another class.
GLEvent_GameCommand* NewGameCommandEvent();

// The event as a command event; null for any other event (or none).
GLEvent_GameCommand* AsGameCommandEvent(IEvent* event);

template <class Write>
GLEvent_GameCommand* GameCommandBase::EncodeToEvent(bool transform, std::uint32_t mode, std::uint32_t parameter,
                                                    Write&& write) {
  GLEvent_GameCommand* event = NewGameCommandEvent();
  if (event == nullptr) return nullptr;
  event->SetCommandId(GetCommandId());
  try {
    COStream out(event->Body());
    write(out);
  } catch (...) {
    event->Release();
    throw;
  }
  OnSendTransform(transform, mode, parameter, event);
  return event;
}

}  // namespace KOV_CLIENT
