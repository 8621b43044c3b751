#include "queue_logic.h"

#include "module_base/component_user.h"
#include "server_log.h"

namespace kvzk2_server {
namespace {

std::string Id(IComponentUser* user) {
  const ComponentUserID* id = user != nullptr ? user->GetPrimaryId() : nullptr;
  return id != nullptr ? IdText(*id) : std::string("?");
}

}  // namespace

bool QueueLogic::CheckCredential(const ComponentUserID& from) {
  const char* refusal = nullptr;
  if (!from.IsNumeric() || !accounts_.Has(from.value)) {
    refusal = "not a test account";
  } else if (IsUnproved(from)) {
    refusal = "its link did not prove the account";
  }
  if (refusal != nullptr) {
    Log(LogLevel::warning, "refused the request of " + IdText(from) + ": " + refusal);
    return false;
  }
  Log(LogLevel::info, "accepted the request of user " + IdText(from));
  return true;
}

void QueueLogic::OnUserLogin(IComponentUser* user, IInterfaceCenter*, std::int32_t) {
  user->Login();
  Log(LogLevel::info, "user " + Id(user) + " logged in to QUEUE");
}

void QueueLogic::OnUserLogout(TaskToken&, IComponentUser* user, IInterfaceCenter*, std::int32_t) {
  Log(LogLevel::info, "user " + Id(user) + " left QUEUE (reason " + std::to_string(user->LogoutReason()) + ")");
}

}  // namespace kvzk2_server
