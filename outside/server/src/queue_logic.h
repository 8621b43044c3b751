#pragma once
// The logic of the stand-in server's component "QUEUE": it accepts the
// register and bind requests of the test accounts its configuration names
// whose links proved the account, logs every one it accepts or refuses, and
// logs its users in and out.
#include <cstdint>

#include "module_base/component_impl.h"
#include "test_accounts.h"

namespace kvzk2_server {

class QueueLogic final : public CComponentImplBase {
 public:
  // accounts outlives the logic.
  explicit QueueLogic(const TestAccounts& accounts)
      : CComponentImplBase(ComponentUserID::kKindNamed), accounts_(accounts) {}

  void OnUserLogin(IComponentUser* user, IInterfaceCenter*, std::int32_t) override;
  void OnUserLogout(TaskToken&, IComponentUser* user, IInterfaceCenter*, std::int32_t) override;
  // A numeric user whose number is one of the accounts, speaking over a
  // link that proved it (not the account's unproved form).
  bool CheckCredential(const ComponentUserID& from) override;

 private:
  const TestAccounts& accounts_;
};

}  // namespace kvzk2_server
