// The play file: a <play> element whose elements are its steps, in order.
// Every attribute of a step is checked before the run: a step the runner
// could not understand is refused with its line and column.
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <set>

#include <pugixml.hpp>

#include "answer_step.h"
#include "host/headless_play.h"
#include "play_steps.h"
#include "signal_step.h"

namespace headless_host {
namespace {

// How long a step waits unless its timeout says otherwise.
constexpr int kDefaultTimeoutMs = 10000;
// The longest wait a play may ask for, a day.
constexpr double kLongestSeconds = 86400;
// The day above times 60, or 5184000, which fits the int that SleepStep::Frames takes.
constexpr std::int64_t kLongestFrames = 86400 * 60;

// What is wrong with the step being read.
struct Refused {
  // Thrown while a step's attributes are read and caught in ParsePlay, which knows the node and
  // adds its line and column.
  std::string what;
};

// A step's attributes, each read once by the step's maker; those left unread
// are refused.
class Attributes final : public SignalValues {
 public:
  Attributes(const pugi::xml_node& step, const std::string& folder) : step_(step), folder_(folder) {}

  // Marks the name as read even when the attribute is absent. Null means absent; an attribute
  // written as "" comes back as an empty string, so callers can tell the two apart.
  const char* Find(const char* name) {
    used_.insert(name);
    const pugi::xml_attribute attribute = step_.attribute(name);
    return attribute ? attribute.value() : nullptr;
  }
  // Does not mark the name as read. A maker that only asks whether an attribute is there leaves it
  // to be refused by CheckAllRead.
  bool Has(const char* name) const { return !step_.attribute(name).empty(); }

  std::string Required(const char* name) {
    const char* value = Find(name);
    if (value == nullptr) throw Refused{Step() + " wants " + name + "=\"...\""};
    return value;
  }
  // The default is returned as given, without the range check. A value that is present must be a
  // whole number from low to high, both included.
  std::int64_t Int(const char* name, std::optional<std::int64_t> by_default, std::int64_t low, std::int64_t high) {
    const char* value = Find(name);
    if (value == nullptr) {
      if (by_default) return *by_default;
      throw Refused{Step() + " wants " + name + "=\"<a whole number>\""};
    }
    std::int64_t number = 0;
    const char* end = value + std::strlen(value);
    // from_chars takes neither leading spaces nor a plus sign, and stops at the first character
    // that does not fit. Comparing stop with end therefore refuses "12x", which would otherwise
    // pass as 12.
    const auto [stop, error] = std::from_chars(value, end, number);
    if (*value == '\0' || error != std::errc() || stop != end || number < low || number > high)
      throw Refused{Step() + ": " + name + "=\"" + value + "\" is no whole number from " + std::to_string(low) +
                    " to " + std::to_string(high)};
    return number;
  }
  int Milliseconds(const char* name, std::optional<int> by_default) {
    const char* value = Find(name);
    if (value == nullptr) {
      if (by_default) return *by_default;
      throw Refused{Step() + " wants " + name + "=\"<seconds>\""};
    }
    double seconds = 0;
    const char* end = value + std::strlen(value);
    // from_chars also accepts "inf" and "nan" for a double. The finite test is what refuses "nan",
    // since both range comparisons are false for it.
    const auto [stop, error] = std::from_chars(value, end, seconds);
    if (*value == '\0' || error != std::errc() || stop != end || !std::isfinite(seconds) || seconds < 0 ||
        seconds > kLongestSeconds)
      throw Refused{Step() + ": " + name + "=\"" + value + "\" is no number of seconds from 0 to 86400"};
    // Rounds to the nearest millisecond: "1.5" gives 1500 and "0.0004" gives 0. The longest wait,
    // 86400 seconds, gives 86400000, which fits an int.
    return static_cast<int>(std::lround(seconds * 1000));
  }
  // An absent optional attribute gives a default WindowRef; one that is present must parse,
  // whether required or not.
  WindowRef Window(const char* name, bool required) {
    const char* value = Find(name);
    if (value == nullptr && required) throw Refused{Step() + " wants " + name + "=\"<window>\""};
    WindowRef window;
    std::string why;
    if (value != nullptr && !window.Parse(value, &why)) throw Refused{Step() + ": " + why};
    return window;
  }
  // Refuses what the step's maker did not read.
  void CheckAllRead() const {
    // Only meaningful once the maker has finished reading, because it compares the step's
    // attributes with the names passed to Find so far. A misspelt optional attribute is thus
    // refused, not silently ignored.
    for (const pugi::xml_attribute& attribute : step_.attributes())
      if (used_.count(attribute.name()) == 0) throw Refused{Step() + " takes no attribute " + attribute.name()};
    for (const pugi::xml_node& child : step_.children())
      if (child.type() == pugi::node_element || child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
        throw Refused{Step() + " holds nothing: its values are its attributes"};
  }

  // SignalValues
  std::uint32_t U32(const char* name, std::optional<std::uint32_t> by_default) override {
    // The range passed to Int keeps the cast from losing bits.
    return static_cast<std::uint32_t>(Int(name, by_default, 0, 0xFFFFFFFFll));
  }
  std::int64_t I64(const char* name, std::optional<std::int64_t> by_default) override {
    return Int(name, by_default, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max());
  }
  bool Flag(const char* name) override { return Int(name, std::nullopt, 0, 1) != 0; }
  std::string Text(const char* name, std::optional<std::string> by_default) override {
    const char* value = Find(name);
    if (value == nullptr) {
      if (by_default) return *by_default;
      throw Refused{Step() + " wants " + name + "=\"<text>\""};
    }
    return value;
  }
  // The name is taken relative to the folder of the play, not the working directory. Binary mode
  // keeps the bytes as they are in the file.
  std::string FileText(const char* name) override {
    const std::string file = Required(name);
    const std::filesystem::path path = std::filesystem::path(folder_) / file;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Refused{Step() + ": cannot read " + name + " " + path.string() + ": " + std::strerror(errno)};
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

 private:
  std::string Step() const { return std::string("<") + step_.name() + ">"; }

  pugi::xml_node step_;
  // A reference, so the folder string must outlive this object; MakeStep keeps both within one
  // call.
  const std::string& folder_;
  std::set<std::string> used_;
};

std::unique_ptr<PlayStep> MakeWait(Attributes& a, int timeout) {
  // Each Has counts as 0 or 1, so the sum is 1 only when exactly one is given. None gives 0 and
  // two give 2, and both are refused.
  if (a.Has("status") + a.Has("window") + a.Has("music") != 1)
    throw Refused{"<wait> wants one of status=\"<n>\", window=\"<window>\" and music=\"<song id>\""};
  if (a.Has("status")) return std::make_unique<WaitStatusStep>(static_cast<int>(a.Int("status", 0, 0, 255)), timeout);
  if (a.Has("music")) {
    // Going through a number drops leading zeros: music="007" waits for song "7", the form
    // WaitMusicStep compares with a file name.
    const std::int64_t song = a.Int("music", std::nullopt, 1, 0xFFFFFFFFll);
    return std::make_unique<WaitMusicStep>(std::to_string(song), timeout);
  }
  WindowRef window = a.Window("window", true);
  // Read only for a window wait, so shown or filled on a status or music wait is left unread and
  // refused.
  const bool shown = a.Int("shown", 1, 0, 1) != 0;
  const bool filled = a.Int("filled", 0, 0, 1) != 0;
  const bool has_text = a.Has("text");
  if (!shown && (filled || has_text))
    throw Refused{"<wait>: a window that hides holds no text (shown=\"0\" with filled=\"1\" or text=\"...\")"};
  if (filled && has_text) throw Refused{"<wait> wants one of filled=\"1\" and text=\"...\""};
  if (a.Has("except") && !filled) throw Refused{"<wait>: except=\"...\" goes with filled=\"1\""};
  if (has_text)
    return std::make_unique<WaitWindowStep>(std::move(window), WaitWindowStep::Until::kText, timeout,
                                            a.Text("text", std::nullopt));
  if (filled)
    return std::make_unique<WaitWindowStep>(std::move(window), WaitWindowStep::Until::kFilled, timeout,
                                            a.Text("except", std::string()));
  // Text waits have returned by now, so what remains is whether the window should show or hide.
  return std::make_unique<WaitWindowStep>(
      std::move(window), shown ? WaitWindowStep::Until::kShown : WaitWindowStep::Until::kHidden, timeout);
}

std::unique_ptr<PlayStep> MakePointer(Attributes& a, int timeout) {
  const std::string action = a.Required("do");
  PointerStep::Action kind;
  if (action == "move") {
    kind = PointerStep::Action::kMove;
  } else if (action == "click") {
    kind = PointerStep::Action::kClick;
  } else if (action == "drag") {
    kind = PointerStep::Action::kDrag;
  } else {
    throw Refused{"<pointer>: do=\"" + action + "\" is none of move, click and drag"};
  }
  PointerStep::Where where;
  // With a window, x and y count from its position and may be left out, in which case the step
  // uses its centre. Without one they are screen coordinates and required.
  if (a.Has("at")) where.window = a.Window("at", true);
  if (a.Has("x") || a.Has("y")) {
    where.point = PointerStep::Point{static_cast<int>(a.Int("x", std::nullopt, -32768, 32767)),
                                     static_cast<int>(a.Int("y", std::nullopt, -32768, 32767))};
  } else if (!where.window) {
    throw Refused{"<pointer> wants x=\"...\" y=\"...\" on the screen, or at=\"<window>\""};
  }
  // Read only for a drag, so to_x or to_y on a move or click is refused as unknown. In the same
  // way, button is refused on a move.
  if (kind == PointerStep::Action::kDrag) {
    where.to = {static_cast<int>(a.Int("to_x", std::nullopt, -32768, 32767)),
                static_cast<int>(a.Int("to_y", std::nullopt, -32768, 32767))};
  }
  int button = 0;
  if (kind != PointerStep::Action::kMove) {
    const std::string name = a.Text("button", std::string("left"));
    if (name != "left" && name != "right")
      throw Refused{"<pointer>: button=\"" + name + "\" is neither left nor right"};
    button = name == "left" ? 0 : 1;
  }
  return std::make_unique<PointerStep>(kind, std::move(where), button, timeout);
}

// Turns one element into its step, or throws Refused. Each branch reads the attributes its kind
// accepts, and the check at the end refuses the rest, so a new attribute must be read here or in a
// maker called from here.
std::unique_ptr<PlayStep> MakeStep(const pugi::xml_node& node, const std::string& folder) {
  Attributes a(node, folder);
  const std::string kind = node.name();
  std::unique_ptr<PlayStep> step;
  if (kind == "sleep") {
    // Only one of the two is read: giving both frames and seconds is refused for the unread
    // seconds. A sleep does not read timeout either, so that is refused too.
    if (a.Has("frames"))
      step = SleepStep::Frames(static_cast<int>(a.Int("frames", std::nullopt, 0, kLongestFrames)));
    else
      step = std::make_unique<SleepStep>(a.Milliseconds("seconds", std::nullopt));
  } else {
    const int timeout = a.Milliseconds("timeout", kDefaultTimeoutMs);
    if (kind == "wait") {
      step = MakeWait(a, timeout);
    } else if (kind == "press") {
      step = std::make_unique<PressStep>(a.Window("button", true), timeout);
    } else if (kind == "type") {
      // Read before the call below, whose arguments have no fixed order of evaluation, so a step
      // lacking both attributes is refused for into first.
      WindowRef box = a.Window("into", true);
      step = std::make_unique<TypeStep>(std::move(box), a.Text("text", std::nullopt), timeout);
    } else if (kind == "pointer") {
      step = MakePointer(a, timeout);
    } else if (kind == "signal") {
      const std::string name = a.Required("name");
      step = MakeSignalStep(name, a, timeout);
      if (step == nullptr) throw Refused{"<signal>: no signal is named " + name + " (" + SignalNames() + ")"};
    } else if (kind == "answer") {
      const std::string name = a.Required("name");
      std::string why;
      // The limits match the int that MakeAnswerStep narrows the value to.
      step = MakeAnswerStep(name, a.Int("value", std::nullopt, INT32_MIN, INT32_MAX), timeout, &why);
      if (step == nullptr) throw Refused{why};
    } else {
      throw Refused{"<" + kind + "> is no step (wait, press, type, pointer, signal, answer, sleep)"};
    }
  }
  a.CheckAllRead();
  return step;
}

// The line and column (in characters) of a byte offset of text; an
// element's offset, that of its name, is moved back to its '<'.
void Place(const std::string& text, std::ptrdiff_t offset, PlayProblem* problem) {
  problem->line = 1;
  problem->column = 1;
  // Clamped to the text, so a negative offset or one past the end still gives a place.
  auto end = static_cast<std::size_t>(
      std::max<std::ptrdiff_t>(0, std::min<std::ptrdiff_t>(offset, static_cast<std::ptrdiff_t>(text.size()))));
  if (end > 0 && text[end - 1] == '<') --end;
  for (std::size_t i = 0; i < end; ++i) {
    if (text[i] == '\n') {
      ++problem->line;
      // The test below skips UTF-8 continuation bytes (10xxxxxx), so a character of several bytes
      // moves the column by one.
      problem->column = 1;
    } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      ++problem->column;
    }
  }
}

PlaySteps Refuse(const std::string& text, std::ptrdiff_t offset, std::string what, PlayProblem* problem) {
  Place(text, offset, problem);
  problem->what = std::move(what);
  return {};
}

}  // namespace

// An empty result means the play was refused and problem is filled in. A play without steps is
// itself refused, so the caller cannot confuse the two. On success problem is left untouched.
PlaySteps ParsePlay(const std::string& text, const std::string& folder, PlayProblem* problem) {
  pugi::xml_document document;
  const pugi::xml_parse_result parsed =
      document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!parsed) return Refuse(text, parsed.offset, std::string("no XML: ") + parsed.description(), problem);
  const pugi::xml_node play = document.document_element();
  if (std::strcmp(play.name(), "play") != 0)
    return Refuse(text, play.offset_debug(), std::string("<") + play.name() + "> is no <play>", problem);
  PlaySteps steps;
  for (const pugi::xml_node& node : play.children()) {
    if (node.type() != pugi::node_element) return Refuse(text, node.offset_debug(), "text between the steps", problem);
    try {
      steps.push_back(MakeStep(node, folder));
    } catch (const Refused& refused) {
      // One refused step refuses the whole play: the steps already made are dropped with the
      // vector.
      return Refuse(text, node.offset_debug(), refused.what, problem);
    }
  }
  if (steps.empty()) return Refuse(text, play.offset_debug(), "the play has no step", problem);
  return steps;
}

PlaySteps LoadPlayFile(const std::string& path, PlayProblem* problem) {
  std::ifstream in(path, std::ios::binary);
  std::error_code error;
  // Some platforms open a directory as a stream without an error, so it is tested for separately.
  if (!in || std::filesystem::is_directory(path, error)) {
    // Line and column 0 mark a problem with the file as a whole; places in the text start at 1.
    problem->line = problem->column = 0;
    problem->what = std::string("cannot read the play: ") +
                    (std::filesystem::is_directory(path, error) ? "it is a directory" : std::strerror(errno));
    return {};
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The parent folder becomes the base for files named in the steps: "plays/a.xml" gives "plays".
  return ParsePlay(text, std::filesystem::path(path).parent_path().string(), problem);
}

PlaySteps PressPlay(const std::string& control) {
  PlaySteps steps;
  // A negative timeout keeps the runner from timing the step out, so the press waits until its
  // button shows or the run ends.
  steps.push_back(std::make_unique<PressStep>(WindowRef::Single(control), -1));
  return steps;
}

}  // namespace headless_host
