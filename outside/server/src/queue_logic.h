#pragma once
// The logic of the stand-in server's component "QUEUE": it accepts the
// register and bind requests of the test accounts its configuration names,
// logs every one it accepts or refuses, and logs its users in and out.
#include <cstdint>
#include <set>

#include "module_base/component_impl.h"

namespace kvzk2_server {

class QueueLogic final : public CComponentImplBase {
 public:
  explicit QueueLogic(std::set<std::int64_t> accounts)
      : CComponentImplBase(ComponentUserID::kKindNamed), accounts_(std::move(accounts)) {}

  void OnUserLogin(IComponentUser* user, IInterfaceCenter*, std::int32_t) override;
  void OnUserLogout(TaskToken&, IComponentUser* user, IInterfaceCenter*, std::int32_t) override;
  // A numeric user whose number is one of the accounts.
  bool CheckCredential(const ComponentUserID& from) override;

 private:
  std::set<std::int64_t> accounts_;
};

}  // namespace kvzk2_server
