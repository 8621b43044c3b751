#pragma once
// The module's record of the calls it was given, in call order, and the
// answers the test control set (uimain/uimain_stand_in.h tells the forms).
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "uimain/frame_companion.h"
#include "uimain/simple_gcom_view.h"

namespace uimain {

class Journal {
 public:
  // "<object>.<operation>(<values>)".
  template <class... V>
  void Call(const std::string& object, const char* operation, const V&... values) {
    std::ostringstream line;
    line << object << '.' << operation << '(';
    [[maybe_unused]] const char* separator = "";
    ((line << separator << Form(values), separator = ","), ...);
    line << ')';
    lines_.push_back(line.str());
  }
  // A line of its own ("Wnd33.TaskMain").
  void Note(std::string line) { lines_.push_back(std::move(line)); }

  const std::vector<std::string>& Lines() const { return lines_; }
  void Clear() { lines_.clear(); }

  int module_updates = 0;
  int frame_updates = 0;
  int download_value = 0;

 private:
  template <class V>
  static std::string Form(const V& value) {
    if constexpr (std::is_same_v<V, bool>) {
      return value ? "1" : "0";
    } else if constexpr (std::is_convertible_v<V, const char*>) {
      const char* text = value;
      return text != nullptr ? text : "null";
    } else if constexpr (std::is_same_v<V, std::string>) {
      return value;
    } else if constexpr (std::is_pointer_v<V>) {
      return value != nullptr ? "set" : "null";
    } else {
      return std::to_string(static_cast<long long>(value));
    }
  }

  std::vector<std::string> lines_;
};

// What the frame and its parts answer until a test says otherwise: a frame
// with a companion, a simple-community view, a switch cover and a focus
// dispatcher, every question false, every value 0.
struct Answers {
  std::map<std::string, bool> tests;
  bool companion = true;
  int return_mode = 0;
  KOV_CLIENT::FrameClientInfo client_info{};
  int active_status = 0;
  int channel_mode = 0;
  std::vector<std::string> pending_scenes;
  bool simple_gcom = true;
  int gcom_event_type = -1;
  // Null: the caller's info is left as it came.
  std::unique_ptr<KOV_CLIENT::SimpleGcomEventInfo> gcom_event;
  std::uint32_t gcom_ids[2] = {0, 0};
  bool switch_cover = true;
  bool focus_dispatcher = true;
  std::set<int> held_statuses;
  std::map<int, std::string> a_resource_names;
  // The answers the test control set ("ReturnMode", "ActiveStatus",
  // "ChannelMode", a question's name), which the host's settings leave alone.
  std::set<std::string> set_by_control;
};

// The one context every object of the module shares.
struct Context {
  Journal journal;
  Answers answers;
};

}  // namespace uimain
