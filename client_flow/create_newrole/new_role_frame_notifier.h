#pragma once
// What the role-creation window reports to the stage: an error tip, the
// background downloads run or held, the choice of the role just created
// (in the window's task), and the end of the role-creation sequence.
class TaskToken;

namespace KOV_CLIENT {

class I_NewRole_Frame_Notifier {
 public:
  virtual void ShowNewRoleError(int tip) = 0;
  virtual void NewRoleBackDldMngRun(bool run) = 0;
  // 1 without a login component, 2 a remote call failed, 3 chosen and
  // logged in, 4 refused.
  virtual int ChooseNewRole(TaskToken& token) = 0;
  virtual void OnNewRoleDone() = 0;

 protected:
  ~I_NewRole_Frame_Notifier() = default;
};

}  // namespace KOV_CLIENT
