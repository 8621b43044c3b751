#pragma once
// The face of the deferred-destruction manager, which destroys hidden
// dialogs a while after they were hidden. Its library installs a maker of the
// one manager at load time, so that the toolkit's dialogs reach it without
// linking it. Frame thread only.
#include <cstdint>

namespace KOV_CLIENT {

class TUIWnd;
class DialogDestructOwner;

// Answers whether an owner's item is to be forgotten.
class IDialogForgetChecker {
 public:
  virtual bool ShouldForget(DialogDestructOwner* owner) = 0;

 protected:
  ~IDialogForgetChecker() = default;
};

// Whoever registers items for dialogs.
class DialogDestructOwner {
 public:
  // Null: nothing is ever forgotten.
  virtual IDialogForgetChecker* GetForgetChecker() = 0;

 protected:
  ~DialogDestructOwner() = default;
};

// What a registrant supplies for one dialog; the manager deletes it after
// destroying its dialog.
class DialogDestructItem {
 public:
  virtual ~DialogDestructItem() = default;
  // Seconds between hiding and destruction.
  virtual std::uint32_t GetDestroyDelay() = 0;
  // The dialog (a TUIDialog).
  virtual TUIWnd* GetDialog() = 0;
  virtual void DestroyDialog() = 0;
  virtual DialogDestructOwner* GetOwner() = 0;
};

class Dialog_Destruct_Interface {
 public:
  virtual ~Dialog_Destruct_Interface() = default;
  // The dialog's item from now on; ignored without an item, a dialog or an
  // owner. An earlier item of the dialog is forgotten, not deleted.
  virtual void Register(DialogDestructItem* item) = 0;
  // Schedules the destruction of a registered dialog; nothing for another.
  virtual void OnDialogHidden(TUIWnd* dialog) = 0;
  // A registered dialog is due at once; another window is deleted once it
  // has no UI tasks left.
  virtual void DestroyWhenIdle(TUIWnd* window) = 0;
};

// The one manager, made on the first call by the installed maker; null while
// none is installed (a program without the manager's library).
Dialog_Destruct_Interface* g_GetDialogDestructManager();
void g_SetDialogDestructMaker(Dialog_Destruct_Interface* (*maker)());

}  // namespace KOV_CLIENT
