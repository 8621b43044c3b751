#include "queue_logic.h"

#include "core/log/log.h"
#include "module_base/component_user.h"

namespace kvzk2_server {
namespace {

std::string Id(IComponentUser* user) {
  const ComponentUserID* id = user != nullptr ? user->GetPrimaryId() : nullptr;
  return id != nullptr ? g_UserIDToString(*id) : std::string("?");
}

}  // namespace

bool QueueLogic::CheckCredential(const ComponentUserID& from) {
  const bool known = from.IsNumeric() && accounts_.count(from.value) != 0;
  if (known) {
    g_Log<LogCat::SystemLog, LogLevel::info>("[kvzk2_server] accepted the request of user ", g_UserIDToString(from));
  } else {
    g_Log<LogCat::SystemLog, LogLevel::warning>("[kvzk2_server] refused the request of ", g_UserIDToString(from),
                                                ": not a test account");
  }
  return known;
}

void QueueLogic::OnUserLogin(IComponentUser* user, IInterfaceCenter*, std::int32_t) {
  user->Login();
  g_Log<LogCat::SystemLog, LogLevel::info>("[kvzk2_server] user ", Id(user), " logged in to QUEUE");
}

void QueueLogic::OnUserLogout(TaskToken&, IComponentUser* user, IInterfaceCenter*, std::int32_t) {
  g_Log<LogCat::SystemLog, LogLevel::info>("[kvzk2_server] user ", Id(user), " left QUEUE (reason ",
                                           user->LogoutReason(), ")");
}

}  // namespace kvzk2_server
