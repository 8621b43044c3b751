#include "game_command/command_event.h"

#include <mutex>

#include "core/log/log.h"
#include "core/registry/rumo_registry_access.h"
#include "game_command/command_registry.h"

namespace KOV_CLIENT {

namespace {

// Kept after the registration, which it also records.
IEventFactoryRegistry* g_event_factories = nullptr;
std::once_flag g_registration;

template <class... V>
void LogError(const V&... values) {
  g_Log<LogCat::SystemLog, LogLevel::error>(values...);
}

}  // namespace

void GLEvent_GameCommand::SaveBody(COStream& out) { out << command_id_ << transformed_ << body_; }

void GLEvent_GameCommand::LoadBody(CIStream& in) { in >> command_id_ >> transformed_ >> body_; }

I_GameCommand* GLEvent_GameCommand::Dispatch(bool transform, std::uint32_t mode, std::uint32_t parameter) {
  OwnedCommand command(CGameCommandCreatorFactor::Instance().CreateCommand(command_id_));
  if (command == nullptr) return nullptr;
  // This event is a command event, the one case the read does not refuse.
  (void)command->ReadFromEvent(this, transform, mode, parameter);
  return command.release();
}

void RegisterGameCommandEventFactory() {
  std::call_once(g_registration, [] {
    IEventFactoryRegistry* registry = g_GetRumoRegistry()->GetEventFactoryRegistry();
    if (registry == nullptr) return;
    // The registry keeps the first factory of a class and releases any other.
    registry->RegisterFactory(GLEvent_GameCommand::kClsid, new GameCommandEventFactory(GLEvent_GameCommand::kName));
    g_event_factories = registry;
  });
}

GLEvent_GameCommand* NewGameCommandEvent() {
  RegisterGameCommandEventFactory();
  IEvent* event = g_event_factories != nullptr ? g_event_factories->CreateEvent(GLEvent_GameCommand::kClsid) : nullptr;
  if (event == nullptr) {
    LogError("NewGameCommandEvent NULL");
    return nullptr;
  }
  GLEvent_GameCommand* command_event = AsGameCommandEvent(event);
  if (command_event == nullptr) {
    LogError("NewGameCommandEvent not a GLEvent_GameCommand: ", event->GetName());
    event->Release();
  }
  return command_event;
}

GLEvent_GameCommand* AsGameCommandEvent(IEvent* event) { return dynamic_cast<GLEvent_GameCommand*>(event); }

// The command event flows of every class but the round result.

GLEvent_GameCommand* GameCommandBase::WriteToEvent(bool transform, std::uint32_t mode, std::uint32_t parameter) {
  return EncodeToEvent(transform, mode, parameter, [this](COStream& out) { WriteFields(out); });
}

bool GameCommandBase::ReadFromEvent(IEvent* event, bool transform, std::uint32_t mode, std::uint32_t parameter) {
  GLEvent_GameCommand* command_event = CommandEventFor(event);
  if (command_event == nullptr) return false;
  OnReceiveTransform(transform, mode, parameter, command_event);
  CIStream in(command_event->Body());
  ReadFields(in);
  return true;
}

GLEvent_GameCommand* GameCommandBase::CommandEventFor(IEvent* event) const {
  GLEvent_GameCommand* command_event = AsGameCommandEvent(event);
  if (command_event == nullptr) return nullptr;
  // A body is read only by the class it was written from.
  if (command_event->GetCommandId() != GetCommandId()) {
    LogError("ReadFromEvent command id ", command_event->GetCommandId(), " is not ", GetCommandId(), " of ",
             GetCommandName());
    return nullptr;
  }
  return command_event;
}

}  // namespace KOV_CLIENT
