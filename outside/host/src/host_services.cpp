/*
 * Plays the services behind the window manager: it writes many of the calls to the Journal,
 * answers from ServiceAnswers, and keeps what it was given so that the effects can be looked up
 * later. Music entities and the configuration object are owned here, and their Release methods
 * free nothing. StepMusic drives the controls attached to the music. JSON commands are turned to
 * text, and their trees freed, as they arrive.
 */
#include "host_services.h"

#include <cstdio>
#include <cstdlib>

#include "os/tick.h"

namespace headless_host {
namespace {

// A std::string must not be built from a null pointer, so null becomes the word "null" in journal
// lines and in the kept lists.
std::string Text(const char* text) { return text != nullptr ? text : "null"; }

// Escapes only the quote and the backslash, so a"b becomes "a\"b"; other bytes, control characters
// included, go through as they are. Null gives an empty pair of quotes.
std::string Quoted(const char* text) {
  std::string out = "\"";
  for (const char* p = text != nullptr ? text : ""; *p != '\0'; ++p) {
    if (*p == '"' || *p == '\\') out += '\\';
    out += *p;
  }
  return out + "\"";
}

// Walks siblings in a loop and recurses only into children, so a long list costs no stack depth.
// The items, their keys and their texts must all come from malloc or its kin.
void FreeTree(KOV_CLIENT::JsonItem* item) {
  while (item != nullptr) {
    // Read before the item is freed, since the link lies inside it.
    KOV_CLIENT::JsonItem* next = item->next;
    FreeTree(item->child);
    std::free(item->text);
    std::free(item->key);
    std::free(item);
    item = next;
  }
}

}  // namespace

std::uint32_t HostServices::Timer::Now() { return os::GetTickCount(); }
std::uint32_t HostServices::Timer::GetFrameTime() { return Now(); }
std::uint32_t HostServices::Timer::GetElapsedTime() { return Now() - start_; }
// Only noted in the journal: start_ keeps its value, so GetElapsedTime goes on counting from the
// same point.
void HostServices::Timer::Restart() { journal_.Add("timer.Restart"); }

// Writes an object as {"key":"value"}, with nested objects by recursion. A type other than string
// or object shows as "?" and its number, so an unexpected item is visible in the text instead of
// being dropped.
std::string JsonText(const KOV_CLIENT::JsonItem* item) {
  if (item == nullptr) return "null";
  if (item->type == KOV_CLIENT::JsonItem::kString) return item->text != nullptr ? Quoted(item->text) : "null";
  if (item->type != KOV_CLIENT::JsonItem::kObject) return "?" + std::to_string(item->type);
  std::string out = "{";
  const KOV_CLIENT::JsonItem* before = nullptr;
  // Members lie in the tree at most as deep as the module builds them.
  for (const KOV_CLIENT::JsonItem* member = item->child; member != nullptr; member = member->next) {
    if (before != nullptr) out += ",";
    // A member that does not link back to the one before it, or whose unused
    // bytes are not zero, is marked: the host would read a broken tree.
    bool whole = member->prev == before;
    for (std::uint8_t byte : member->reserved) whole = whole && byte == 0;
    if (!whole) out += "!";
    out += (member->key != nullptr ? Quoted(member->key) : "null") + ":" + JsonText(member);
    before = member;
  }
  return out + "}";
}

// One piece of music made by CreateMusic. Its calls update the record and add a journal line under
// the label, so the record tells the latest state and the journal tells the order.
class HostServices::MusicEntity final : public KOV_CLIENT::IMusicEntity {
 public:
  MusicEntity(Journal& journal, std::string label, MusicRecord kept)
      : journal_(journal), label_(std::move(label)), record(std::move(kept)) {}
  void SetVolume(float volume) override {
    record.volume = volume;
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(volume));
    journal_.Add(label_ + ".SetVolume(" + text + ")");
  }
  void SetControl(KOV_CLIENT::I_MusicEntityControl* control) override {
    record.control = control;
    journal_.Add(label_ + (control != nullptr ? ".SetControl" : ".SetControl(null)"));
  }
  void SetFlag(bool on) override {
    record.flag = on;
    journal_.Add(label_ + ".SetFlag(" + (on ? "true" : "false") + ")");
  }
  void Start() override {
    record.started = true;
    journal_.Add(label_ + ".Start");
  }
  void Stop() override {
    record.stopped = true;
    journal_.Add(label_ + ".Stop");
  }
  void Release() override {
    // Marks the record and deletes nothing: music_ owns the entity, so its record can still be
    // read through Music, and Step leaves it alone from now on.
    record.released = true;
    journal_.Add(label_ + ".Release");
  }
  // The control may let go of this entity, or delete itself, in its Update:
  // it is not touched after the call.
  void Step(std::uint32_t elapsed_ms) {
    // Neither started nor stopped is asked here: a control gets its updates from the moment it is
    // set until the music is released or the control is replaced.
    if (!record.released && record.control != nullptr) record.control->Update(this, elapsed_ms);
  }

 private:
  Journal& journal_;
  std::string label_;

 public:
  MusicRecord record;
};

// The configuration object and its pose list, journalled as "config." and
// "pose_list.".
class HostServices::ConfigObject final : public KOV_CLIENT::IHostConfigObject, public KOV_CLIENT::IPoseListConfig {
 public:
  ConfigObject(Journal& journal, const ServiceAnswers& answers) : journal_(journal), answers_(answers) {}
  // Hands out the pose list interface only while the answers allow it. A grant adds a reference
  // that the caller gives back with Release; a refusal returns -1 and a null service.
  int QueryInterface(int interface_id, void** out) override {
    journal_.Add("config.QueryInterface(" + std::to_string(interface_id) + ")");
    void* service = nullptr;
    if (interface_id == KOV_CLIENT::IPoseListConfig::kInterfaceId && answers_.pose_list_interface) {
      ++references;
      // The cast is needed before the pointer becomes void*: with two base classes, the
      // IPoseListConfig part may lie at another address than the object itself.
      service = static_cast<KOV_CLIENT::IPoseListConfig*>(this);
    }
    if (out != nullptr) *out = service;
    return service != nullptr ? 0 : -1;
  }
  const std::vector<KOV_CLIENT::HostPoseEntry>* GetPoseList() override {
    journal_.Add("pose_list.GetPoseList");
    // The pointer leads to the list held here, so a later SetPoseList changes or ends what it
    // points to. Without a list the answer is null, which differs from an empty list.
    return poses ? &*poses : nullptr;
  }
  void Release() override {
    journal_.Add("pose_list.Release");
    --references;
  }

  // std::in_place makes an empty list that is present, so GetPoseList returns a list, not null,
  // until SetPoseList says otherwise.
  std::optional<std::vector<KOV_CLIENT::HostPoseEntry>> poses{std::in_place};
  // Grants less releases: 0 means that the references handed out were given back. The count never
  // deletes the object.
  int references = 0;

 private:
  Journal& journal_;
  const ServiceAnswers& answers_;
};

// The configuration object keeps a reference to answers_, so answers changed after construction
// still count.
HostServices::HostServices(Journal& journal)
    : journal_(journal), timer_(journal), config_(std::make_unique<ConfigObject>(journal, answers_)) {}
// Defined below MusicEntity and ConfigObject because a unique_ptr can delete its object only where
// the class is complete.
HostServices::~HostServices() = default;

void HostServices::SetPoseList(std::optional<std::vector<KOV_CLIENT::HostPoseEntry>> entries) {
  config_->poses = std::move(entries);
}
int HostServices::PoseListReferences() const { return config_->references; }
KOV_CLIENT::IHostConfigObject* HostServices::config_object() { return config_.get(); }

void HostServices::MoveLoadingProgress(int from, int to, int milliseconds, const char* text) {
  journal_.Add("wm.MoveLoadingProgress(" + std::to_string(from) + "," + std::to_string(to) + "," +
               std::to_string(milliseconds) + "," + Text(text) + ")");
  // The progress jumps to its end at once; from, milliseconds and text are only journalled. A move
  // from 10 to 60 over 500 ms leaves 60 straight away.
  loading_percent_ = to;
}

void HostServices::SetLoadingProgress(int percent) { loading_percent_ = percent; }

void HostServices::RefreshLoading(int flag) { journal_.Add("wm.RefreshLoading(" + std::to_string(flag) + ")"); }

void HostServices::ShowLoading(int flag) { loading_up_ = flag != 0; }

void HostServices::HideLoading() {
  journal_.Add("wm.HideLoading");
  loading_up_ = false;
}

void HostServices::RegisterMainWindow(const char* class_name, KOV_CLIENT::IUIWnd* window) {
  journal_.Add("wm.RegisterMainWindow(" + Text(class_name) + ")");
  // The call is journalled first, but a null name cannot serve as a key. With a name, a null
  // window takes the entry out.
  if (class_name == nullptr) return;
  if (window != nullptr) {
    main_windows_[class_name] = window;
  } else {
    main_windows_.erase(class_name);
  }
}

void HostServices::ForgetMainWindow(KOV_CLIENT::IUIWnd* window) {
  // Searches by window rather than by name, so a window registered under several class names loses
  // them all.
  std::erase_if(main_windows_, [window](const auto& entry) { return entry.second == window; });
}

KOV_CLIENT::IUIWnd* HostServices::FindMainWindow(const char* class_name) {
  auto it = class_name != nullptr ? main_windows_.find(class_name) : main_windows_.end();
  return it != main_windows_.end() ? it->second : nullptr;
}

void HostServices::RegisterTopWindow(int kind, KOV_CLIENT::IUIWnd* window) {
  journal_.Add("wm.RegisterTopWindow(" + std::to_string(kind) + ")");
  top_windows_.emplace(kind, window);
}

void HostServices::SetComponent(void* component) {
  journal_.Add(component != nullptr ? "wm.SetComponent" : "wm.SetComponent(null)");
  component_ = component;
}

void HostServices::SetInteractActionDownloader(void* downloader) {
  journal_.Add(downloader != nullptr ? "wm.SetInteractActionDownloader" : "wm.SetInteractActionDownloader(null)");
  interact_downloader_ = downloader;
}

int HostServices::GetHostValue(int argument) {
  journal_.Add("wm.GetHostValue(" + std::to_string(argument) + ")");
  return answers_.host_value;
}

int HostServices::ConvertHostValue(int value) {
  journal_.Add("wm.ConvertHostValue(" + std::to_string(value) + ")");
  // The result differs from the argument, 7 becomes 8, so a converted value can be told from a raw
  // one in ApplyHostValue's journal line.
  return value + 1;
}

void HostServices::ApplyHostValue(int value) {
  journal_.Add("wm.ApplyHostValue(" + std::to_string(value) + ")");
  applied_host_value_ = value;
}

void HostServices::PostMessage(int id, int wparam, int lparam) {
  journal_.Add("engine.PostMessage(" + std::to_string(id) + "," + std::to_string(wparam) + "," +
               std::to_string(lparam) + ")");
  messages_.push_back({id, wparam, lparam});
}

void HostServices::NotifyLeave() {
  journal_.Add("engine.NotifyLeave");
  ++leaves_;
}

// Takes over the tree that ToJson returns and frees it here. The text is made first, and it is
// what the journal and json_ keep; nothing holds on to the tree or the command.
void HostServices::HandleJsonCommand(KOV_CLIENT::IJsonCommand* command) {
  if (command == nullptr) return;
  KOV_CLIENT::JsonItem* tree = command->ToJson();
  const std::string text = JsonText(tree);
  FreeTree(tree);
  journal_.Add("engine.Json(" + text + ")");
  json_.push_back(text);
}

void HostServices::TriggerEngineAction() { journal_.Add("engine.TriggerEngineAction"); }

void HostServices::PlayMusicByName(const char* name) { journal_.Add("engine.PlayMusicByName(" + Text(name) + ")"); }

void HostServices::SetRenderLod(int lod) {
  journal_.Add("engine.SetRenderLod(" + std::to_string(lod) + ")");
  lod_ = lod;
}

const std::vector<MusicRecord>& HostServices::Music() const {
  // Rebuilds a list of copies on each call. A reference from an earlier call shows the new
  // contents, and pointers to its elements do not survive.
  music_records_.clear();
  for (const auto& music : music_) music_records_.push_back(music->record);
  return music_records_;
}

void HostServices::RestoreInput(int value) { journal_.Add("input.RestoreInput(" + std::to_string(value) + ")"); }
void HostServices::RestoreCursor(int value) { journal_.Add("input.RestoreCursor(" + std::to_string(value) + ")"); }
void HostServices::SetLoadingInput(int value) { journal_.Add("input.SetLoadingInput(" + std::to_string(value) + ")"); }

int HostServices::GetSessionValue() { return answers_.session_value; }

// Writes *out in both cases, null on refusal, so out must point to a variable. The answer depends
// on engine_root and is not journalled.
int HostServices::QueryInterface(std::uint32_t interface_id, void** out) {
  if (interface_id == KOV_CLIENT::IEngineSwitch::kInterfaceId && answers_.engine_root) {
    *out = static_cast<KOV_CLIENT::IEngineSwitch*>(this);
    return 0;
  }
  *out = nullptr;
  return -1;
}

void HostServices::SetSwitchFlag(bool on) {
  journal_.Add(std::string("engine_switch.SetSwitchFlag(") + (on ? "true" : "false") + ")");
  switch_flags_.push_back(on);
}

void HostServices::RegisterImage(const char* name) {
  journal_.Add("resources.RegisterImage(" + Text(name) + ")");
  images_.push_back(Text(name));
}

void HostServices::RegisterEffect(const char* path, bool flag1, bool flag2) {
  journal_.Add("resources.RegisterEffect(" + Text(path) + "," + (flag1 ? "true" : "false") + "," +
               (flag2 ? "true" : "false") + ")");
  effects_.push_back(Text(path));
}

void HostServices::ResetRebuild() {
  journal_.Add("resources.ResetRebuild");
  // Clears the answer itself, so a rebuild is reported as wanted only until this call, or until
  // the answer is set again.
  answers_.rebuild = false;
}

// The size is read again each round, so music made by an Update is stepped within the same pass.
// The running entity stays in place when music_ grows, since the vector holds only pointers.
void HostServices::StepMusic(std::uint32_t elapsed_ms) {
  // By index: a control's Update may make more music.
  for (std::size_t i = 0; i < music_.size(); ++i) music_[i]->Step(elapsed_ms);
}

KOV_CLIENT::IMusicEntity* HostServices::CreateMusic(const char* name, const char* file, int a, int b) {
  // Nothing is taken out of music_ here, even after a release, so the numbers are not reused: the
  // first piece is music1, the next music2.
  const std::string label = "music" + std::to_string(music_.size() + 1);
  journal_.Add("sound.CreateMusic(" + Text(name) + "," + Text(file) + "," + std::to_string(a) + "," +
               std::to_string(b) + ")=" + label);
  music_.push_back(std::make_unique<MusicEntity>(journal_, label, MusicRecord{Text(name), Text(file), a, b}));
  // The caller gets a plain pointer while music_ keeps ownership, so it must not delete the
  // entity.
  return music_.back().get();
}

}  // namespace headless_host
