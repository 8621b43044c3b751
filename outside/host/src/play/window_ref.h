#pragma once
// How a play names a window: names between '/', each a caption or ID looked
// for among the descendants of the window before it (the first among every
// window), in creation order, or "#N", the window before's Nth child.
#include <string>
#include <vector>

namespace headless_host {

class NativeWindow;
class UIControl;

class WindowRef {
 public:
  // False with *why said for a name with an empty part or a "#N" whose N is
  // no whole number from 1.
  bool Parse(const std::string& text, std::string* why);
  // A single name, taken whole ('/' and '#' included): --press's button.
  static WindowRef Single(const std::string& name);
  // The first window it names, it and every window above it shown; null
  // when none is.
  NativeWindow* FindShown(UIControl& ui) const;
  // Every such window, in creation order, each part looked for below every
  // window the parts before it name ("songbook_msgbox/rv_des" in each box).
  std::vector<NativeWindow*> FindAllShown(UIControl& ui) const;
  const std::string& text() const { return text_; }

 private:
  struct Part {
    std::string name;  // "" for a child number
    int child = 0;     // 1 the first
  };
  std::string text_;
  std::vector<Part> parts_;
};

// Whether the window and every window above it show.
bool Shows(const NativeWindow& window);

}  // namespace headless_host
