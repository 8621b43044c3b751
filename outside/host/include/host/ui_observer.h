#pragma once
// The host's widget observer: told of every widget the kit creates and of
// the widget events the host follows (its test automation, above all).
// Windows are the kit's objects, which the host only names.
namespace KOV_CLIENT {

class TUIWnd;

class IUIWidgetObserver {
 public:
  // class_name: the widget's class ("TUIButton").
  virtual void RegisterWidget(TUIWnd* window, const char* class_name) = 0;
  virtual void OnImageEvent(TUIWnd* image) = 0;
  virtual void OnButtonClick(TUIWnd* button) = 0;
  virtual void OnCheckChanged(TUIWnd* check_box, bool checked) = 0;
  virtual void OnDropListSelect(TUIWnd* drop_list, int index) = 0;
  // text: GB18030.
  virtual void OnEditText(TUIWnd* editor, const char* text) = 0;
  virtual void OnEditEvent(TUIWnd* edit_box) = 0;
  // A tab container showed (or was refused) the page of tab index.
  virtual void OnTabSelected(TUIWnd* tab_container, int index) = 0;
  virtual void OnTabClicked(TUIWnd* tab_box, bool clicked) = 0;

 protected:
  ~IUIWidgetObserver() = default;
};

}  // namespace KOV_CLIENT
