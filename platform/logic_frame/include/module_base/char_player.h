#pragma once
// The role interface of the login component (char_player, 0x1604): the
// account's role and pet at the login server. Records cross in their stream
// forms (record_list.h).
#include <cstdint>

#include "corekit/task_scheduler.h"
#include "module_base/wellknown.h"

class ISerializable;

class char_player : public IWellknown {
 public:
  static constexpr std::uint32_t kInterfaceId = 0x1604;

  // Each call suspends the calling task until the answer and returns the
  // server's result (0 success, negative codes the server's refusals); a
  // transport failure returns rmi::kTransportFailure, the rmi error left as
  // the registry's last remote-call error. Records to fill are read only from a
  // successful answer.
  class Remote {
   public:
    // role: a char_info, filled with the account's role.
    virtual std::int32_t LoadRole(TaskToken& token, ISerializable& role) = 0;
    virtual std::int32_t ChooseRole(TaskToken& token, std::int64_t role_id) = 0;
    virtual std::int32_t LoadPet(TaskToken& token) = 0;
    // result: a rand_role_nick_result.
    virtual std::int32_t RandomNick(TaskToken& token, ISerializable& result) = 0;
    // param: a create_role_param; role: a char_info, filled with the new role.
    virtual std::int32_t CreateRole(TaskToken& token, const ISerializable& param, ISerializable& role) = 0;
    virtual std::int32_t CreatePet(TaskToken& token, bool female) = 0;

   protected:
    ~Remote() = default;
  };

  virtual Remote* GetRemote() = 0;

 protected:
  ~char_player() = default;
};
