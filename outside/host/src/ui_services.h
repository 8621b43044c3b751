/*
 * Keeps the services the window manager hands to the UI as plain objects, with public counters or
 * flags where the manager looks in. ConfigSource groups the settings with the error handler, and
 * RootValue groups the numbered texts, the value service and the action tables. Callers see them
 * through their interfaces and never get to own them. The journal, options and counters are held
 * by reference, so they must live longer than the services.
 */
#pragma once
// The window manager's small services: the recording widget observer, the
// configuration source over the host's options, the root value and the task
// host chain.
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/action_tables.h"
#include "host/headless_host.h"

namespace headless_host {

// Records what the widgets report, once as journal text and once as ObserverCall entries that
// carry the window pointer. The windows are not owned, so an entry may name one that is gone by
// the time calls() is read.
class WidgetObserver final : public KOV_CLIENT::IUIWidgetObserver {
 public:
  explicit WidgetObserver(Journal& journal) : journal_(journal) {}
  void RegisterWidget(KOV_CLIENT::TUIWnd* window, const char* class_name) override;
  void OnImageEvent(KOV_CLIENT::TUIWnd* image) override;
  void OnButtonClick(KOV_CLIENT::TUIWnd* button) override;
  void OnCheckChanged(KOV_CLIENT::TUIWnd* check_box, bool checked) override;
  void OnDropListSelect(KOV_CLIENT::TUIWnd* drop_list, int index) override;
  void OnEditText(KOV_CLIENT::TUIWnd* editor, const char* text) override;
  void OnEditEvent(KOV_CLIENT::TUIWnd* edit_box) override;
  void OnTabSelected(KOV_CLIENT::TUIWnd* tab_container, int index) override;
  void OnTabClicked(KOV_CLIENT::TUIWnd* tab_box, bool clicked) override;
  const std::vector<ObserverCall>& calls() const { return calls_; }

 private:
  void Add(const char* operation, KOV_CLIENT::TUIWnd* window, std::string values);
  Journal& journal_;
  std::vector<ObserverCall> calls_;
};

// Answers from the host's options (journalled there).
class Settings final : public KOV_CLIENT::SettingsReader {
 public:
  explicit Settings(Options& options) : options_(options) {}
  bool ReadIntByKey(int* value, const char* dotted_key) override;
  bool ReadInt(int* value, const wchar_t* key, const wchar_t* section) override;
  bool ReadBool(bool* value, const char* dotted_key) override;
  bool ReadString(const wchar_t** text, const wchar_t* key, const wchar_t* section) override;
  bool ReadSectionBool(bool* value, const wchar_t* key, const wchar_t* section) override;

 private:
  Options& options_;
  std::map<std::string, std::wstring> texts_;  // what ReadString handed out
};

// Keeps no error state, so whoever wants to know about a report has to look for its line in the
// journal.
class DownloadErrors final : public KOV_CLIENT::IDownloadErrorHandler {
 public:
  explicit DownloadErrors(Journal& journal) : journal_(journal) {}
  void OnDownloadError() override { journal_.Add("download_errors.OnDownloadError"); }

 private:
  Journal& journal_;
};

// The settings and the error handler are members, so the pointers handed out stay the same for as
// long as the source lives.
class ConfigSource final : public KOV_CLIENT::IUIConfigSource {
 public:
  ConfigSource(Options& options, Journal& journal) : settings_(options), errors_(journal) {}
  KOV_CLIENT::SettingsReader* GetSettings() override { return &settings_; }
  KOV_CLIENT::IDownloadErrorHandler* GetDownloadErrorHandler() override { return &errors_; }

 private:
  Settings settings_;
  DownloadErrors errors_;
};

// The pop-up counter, journalled as "notices.Increase" and "notices.Decrease".
class Notices final : public KOV_CLIENT::INoticeService, public KOV_CLIENT::IPopupCounter {
 public:
  explicit Notices(Journal& journal) : journal_(journal) {}
  // The service is its own counter, so each caller changes the same count_.
  KOV_CLIENT::IPopupCounter* GetPopupCounter() override { return this; }
  void Increase() override;
  void Decrease() override;
  int count() const { return count_; }

 private:
  Journal& journal_;
  int count_ = 0;
};

// Texts under numbers, "" unless set; counts the references handed out.
class NumberedValues final : public KOV_CLIENT::IUINumberedValues {
 public:
  explicit NumberedValues(Journal& journal) : journal_(journal) {}
  void GetValueText(std::string* out, int number) override;
  void Release() override;
  void Set(int number, std::string text) { texts_[number] = std::move(text); }
  // Raised by RootValue::QueryInterface and lowered by Release; 0 means that as many were given
  // back as were taken.
  int references = 0;

 private:
  Journal& journal_;
  std::map<int, std::string> texts_;
};

// Journals what it is told and keeps the last text of each number.
class ValueService final : public KOV_CLIENT::IUIValueService {
 public:
  explicit ValueService(Journal& journal) : journal_(journal) {}
  void SetValueText(int number, const char* text) override;
  void Release() override;
  int references = 0;

 private:
  Journal& journal_;
  std::map<int, std::string> texts_;
};

// The action tables the tests fill, by (actor type, sub type); a type never
// filled has none. Counts the references and readers handed out.
class ActionTables final : public KOV_CLIENT::IActionTableProvider {
 public:
  explicit ActionTables(Journal& journal) : journal_(journal) {}
  KOV_CLIENT::IActionTableReader* OpenActionTable(int actor_type, int sub_type) override;
  void Release() override;
  // Replaces the whole table of that type pair; readers already open go on with their copies.
  void Set(int actor_type, int sub_type, std::vector<ActionTableEntry> entries) {
    tables_[{actor_type, sub_type}] = std::move(entries);
  }
  int references = 0;
  // Counted apart from references, so a reader left open shows up even after the provider was
  // released.
  int open_readers = 0;

 private:
  // Nested so that it can reach the private journal_ when it is released.
  class Reader;
  Journal& journal_;
  std::map<std::pair<int, int>, std::vector<ActionTableEntry>> tables_;
};

// Answers the three services above, and whatever a test provides instead.
class RootValue final : public KOV_CLIENT::IUIRootValue {
 public:
  explicit RootValue(Journal& journal)
      : numbered(journal), value_service(journal), action_tables(journal), journal_(journal) {}
  int QueryInterface(int interface_id, void** out) override;
  // The pointer is kept as it is and not owned. It must already point to the interface the id
  // names, since QueryInterface passes it on without a cast. A second call for the same id
  // replaces the first.
  void Provide(int interface_id, void* service) { services_[interface_id] = service; }

  NumberedValues numbered;
  ValueService value_service;
  ActionTables action_tables;

 private:
  Journal& journal_;
  std::map<int, void*> services_;
};

// The mode and the input flag are set by separate calls, and neither changes the other.
class PopupMode final : public KOV_CLIENT::IPopupModeHost {
 public:
  explicit PopupMode(Journal& journal) : journal_(journal) {}
  bool IsPopupMode() override;
  void SetPopupMode(bool on) override;
  void SetPopupInput(bool on) override;
  bool mode = false;
  bool input = false;

 private:
  Journal& journal_;
};

// Host and context in one object. Preparing a task only counts and journals it, with 0 as the
// result.
class Tasks final : public KOV_CLIENT::TaskHost, public KOV_CLIENT::TaskContext {
 public:
  Tasks(Journal& journal, UICounts& counts) : journal_(journal), counts_(counts) {}
  KOV_CLIENT::TaskContext* GetTaskContext() override { return this; }
  int PrepareTask() override;

 private:
  Journal& journal_;
  UICounts& counts_;
};

}  // namespace headless_host
