/*
 * Answers the window kit's small service calls from memory and journals them, so that a run can be
 * read back afterwards. RootValue is the way in to the numbered services: a successful
 * QueryInterface for a built-in one adds a reference, and the caller's Release takes it away
 * without freeing anything. Settings turns wide or dotted names into lookups in Options. Action
 * tables go one step further, since OpenActionTable makes a reader on the heap that lives until
 * its own Release.
 */
#include "ui_services.h"

#include <cstdio>

namespace headless_host {

// With the journal off, a call is left out of calls_ as well. The callers pass __func__, so a
// click is journalled as "observer.OnButtonClick()", and renaming a method changes that text.
void WidgetObserver::Add(const char* operation, KOV_CLIENT::TUIWnd* window, std::string values) {
  if (!journal_.Enabled()) return;
  journal_.Add(std::string("observer.") + operation + "(" + values + ")");
  // The values are moved only now, after the journal line has copied them.
  calls_.push_back({operation, window, std::move(values)});
}

void WidgetObserver::RegisterWidget(KOV_CLIENT::TUIWnd* w, const char* class_name) {
  Add(__func__, w, FormatValue(class_name));
}
void WidgetObserver::OnImageEvent(KOV_CLIENT::TUIWnd* w) { Add(__func__, w, {}); }
void WidgetObserver::OnButtonClick(KOV_CLIENT::TUIWnd* w) { Add(__func__, w, {}); }
void WidgetObserver::OnCheckChanged(KOV_CLIENT::TUIWnd* w, bool checked) { Add(__func__, w, FormatValue(checked)); }
void WidgetObserver::OnDropListSelect(KOV_CLIENT::TUIWnd* w, int index) { Add(__func__, w, FormatValue(index)); }
void WidgetObserver::OnEditText(KOV_CLIENT::TUIWnd* w, const char* text) { Add(__func__, w, FormatValue(text)); }
void WidgetObserver::OnEditEvent(KOV_CLIENT::TUIWnd* w) { Add(__func__, w, {}); }
void WidgetObserver::OnTabSelected(KOV_CLIENT::TUIWnd* w, int index) { Add(__func__, w, FormatValue(index)); }
void WidgetObserver::OnTabClicked(KOV_CLIENT::TUIWnd* w, bool clicked) { Add(__func__, w, FormatValue(clicked)); }

bool Settings::ReadIntByKey(int* value, const char* dotted_key) {
  std::string section, key;
  Options::SplitName(dotted_key != nullptr ? dotted_key : "", &section, &key);
  return options_.ReadInt(value, section, key, "ReadIntByKey");
}

bool Settings::ReadInt(int* value, const wchar_t* key, const wchar_t* section) {
  // The caller gives the key first, while Options takes the section first.
  return options_.ReadInt(value, Utf8(section), Utf8(key), "ReadInt");
}

bool Settings::ReadBool(bool* value, const char* dotted_key) {
  std::string section, key;
  Options::SplitName(dotted_key != nullptr ? dotted_key : "", &section, &key);
  return options_.ReadBool(value, section, key, "ReadBool");
}

bool Settings::ReadString(const wchar_t** text, const wchar_t* key, const wchar_t* section) {
  const std::string name = Utf8(section) + "." + Utf8(key);
  const std::string* found = options_.Find(Utf8(section), Utf8(key), "ReadString");
  if (found == nullptr || text == nullptr) return false;
  // The caller gets a bare pointer, so the wide text has to stay somewhere: the map keeps one for
  // each "section.key". The pointer holds until the same name is read again, which rewrites the
  // string.
  std::wstring& kept = texts_[name];
  kept = Wide(*found);
  *text = kept.c_str();
  return true;
}

bool Settings::ReadSectionBool(bool* value, const wchar_t* key, const wchar_t* section) {
  options_.ReadBool(value, Utf8(section), Utf8(key), "ReadSectionBool");
  // Gives back the value itself, not whether the option was found.
  return value != nullptr && *value;
}

void Notices::Increase() {
  ++count_;
  journal_.Add("notices.Increase");
}

void Notices::Decrease() {
  --count_;
  journal_.Add("notices.Decrease");
}

void NumberedValues::GetValueText(std::string* out, int number) {
  if (journal_.Enabled()) journal_.Add("values.GetValueText(" + FormatValue(number) + ")");
  auto it = texts_.find(number);
  if (out != nullptr) *out = it != texts_.end() ? it->second : std::string();
}

void NumberedValues::Release() {
  journal_.Add("values.Release");
  // The object is a member of RootValue and is not freed; the number only balances the one
  // QueryInterface added.
  --references;
}

void ValueService::SetValueText(int number, const char* text) {
  if (journal_.Enabled()) journal_.Add("value_service.SetValueText(" + FormatValues(number, text) + ")");
  texts_[number] = text != nullptr ? text : "";
}

void ValueService::Release() {
  journal_.Add("value_service.Release");
  --references;
}

int RootValue::QueryInterface(int interface_id, void** out) {
  char text[64];
  std::snprintf(text, sizeof text, "root.QueryInterface(0x%x)", static_cast<unsigned>(interface_id));
  journal_.Add(text);
  void* service = nullptr;
  // A provided service comes first and hides the built-in one under the same id, without a
  // reference being counted; a provided null makes the query fail with -1.
  if (auto it = services_.find(interface_id); it != services_.end()) {
    service = it->second;
  } else if (interface_id == KOV_CLIENT::IUINumberedValues::kInterfaceId) {
    ++numbered.references;
    // The cast fixes which interface the void pointer stands for, as the caller can only cast it
    // back to that type.
    service = static_cast<KOV_CLIENT::IUINumberedValues*>(&numbered);
  } else if (interface_id == KOV_CLIENT::IUIValueService::kInterfaceId) {
    ++value_service.references;
    service = static_cast<KOV_CLIENT::IUIValueService*>(&value_service);
  } else if (interface_id == KOV_CLIENT::IActionTableProvider::kInterfaceId) {
    ++action_tables.references;
    service = static_cast<KOV_CLIENT::IActionTableProvider*>(&action_tables);
  }
  if (out != nullptr) *out = service;
  return service != nullptr ? 0 : -1;
}

// Reads a copy of its table: a test may refill the tables while it is open.
class ActionTables::Reader final : public KOV_CLIENT::IActionTableReader {
 public:
  Reader(ActionTables& owner, std::vector<ActionTableEntry> entries) : owner_(owner), entries_(std::move(entries)) {}
  bool Next(std::int32_t* id, const char** file_name) override {
    if (next_ >= entries_.size()) return false;
    const ActionTableEntry& entry = entries_[next_++];
    if (id != nullptr) *id = entry.id;
    // Points into the reader's own copy, so the name is good until the reader's Release.
    if (file_name != nullptr) *file_name = entry.file ? entry.file->c_str() : nullptr;
    return true;
  }
  void Release() override {
    owner_.journal_.Add("action_tables.ReleaseTable");
    --owner_.open_readers;
    // Comes last, because the journal and the counter are reached through owner_, a member of the
    // object being deleted.
    delete this;
  }

 private:
  ~Reader() = default;
  ActionTables& owner_;
  std::vector<ActionTableEntry> entries_;
  std::size_t next_ = 0;
};

KOV_CLIENT::IActionTableReader* ActionTables::OpenActionTable(int actor_type, int sub_type) {
  journal_.Add("action_tables.OpenActionTable(" + FormatValues(actor_type, sub_type) + ")");
  const auto found = tables_.find({actor_type, sub_type});
  // No reader is counted for a missing table, while a table set with no entries does open and ends
  // at its first Next.
  if (found == tables_.end()) return nullptr;
  ++open_readers;
  return new Reader(*this, found->second);
}

void ActionTables::Release() {
  journal_.Add("action_tables.Release");
  --references;
}

bool PopupMode::IsPopupMode() {
  journal_.Add("popup.IsPopupMode");
  return mode;
}

void PopupMode::SetPopupMode(bool on) {
  journal_.Add(std::string("popup.SetPopupMode(") + FormatValue(on) + ")");
  mode = on;
}

void PopupMode::SetPopupInput(bool on) {
  journal_.Add(std::string("popup.SetPopupInput(") + FormatValue(on) + ")");
  input = on;
}

int Tasks::PrepareTask() {
  ++counts_.prepare_tasks;
  journal_.Add("tasks.PrepareTask");
  return 0;
}

}  // namespace headless_host
