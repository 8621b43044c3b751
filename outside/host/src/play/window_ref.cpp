/*
 * Resolves a window path such as "box/#2" against the live windows. Parse splits the text into
 * parts once; FindAllShown then starts from every shown window that matches the first part and
 * narrows the set part by part. The search runs afresh on each call, so the result follows windows
 * as they come, go, hide or show.
 */
#include "window_ref.h"

#include <charconv>

#include "host/headless_ui.h"

namespace headless_host {
namespace {

// Either the caption or the ID may match, compared whole as UTF-8.
bool Named(const NativeWindow& window, const std::string& name) {
  return Utf8(window.caption().c_str()) == name || Utf8(window.id_text().c_str()) == name;
}

// The shown descendants of window of that name, depth first in creation
// order; none below one of them.
void FindBelow(const NativeWindow& window, const std::string& name, std::vector<NativeWindow*>& found) {
  // Hidden or dead children are skipped with all that is below them, so what is found below a
  // shown window is itself shown.
  for (NativeWindow* child : window.children()) {
    if (!child->alive() || !child->visible()) continue;
    if (Named(*child, name)) {
      found.push_back(child);
    } else {
      FindBelow(*child, name, found);
    }
  }
}

}  // namespace

bool Shows(const NativeWindow& window) {
  for (const NativeWindow* w = &window; w != nullptr; w = w->parent())
    if (!w->alive() || !w->visible()) return false;
  return true;
}

bool WindowRef::Parse(const std::string& text, std::string* why) {
  text_ = text;
  parts_.clear();
  std::size_t start = 0;
  while (true) {
    // "box/#2" gives {"box", 0} and then {"", 2}. A leading, trailing or doubled '/' yields an
    // empty part and is refused, as is an empty text.
    const std::size_t slash = text.find('/', start);
    const std::string part = text.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (part.empty()) {
      *why = "the window '" + text + "' has an empty name between its '/'";
      return false;
    }
    Part p;
    if (part[0] == '#') {
      const auto [end, error] = std::from_chars(part.data() + 1, part.data() + part.size(), p.child);
      // The whole part has to be digits after '#', so "#2x" and "#" fail; a child number also
      // needs a window before it to count in.
      if (error != std::errc() || end != part.data() + part.size() || p.child < 1 || parts_.empty()) {
        *why = "the window '" + text + "': '" + part + "' is no child number (#1 the first, after a window's name)";
        return false;
      }
    } else {
      p.name = part;
    }
    parts_.push_back(std::move(p));
    if (slash == std::string::npos) return true;
    start = slash + 1;
  }
}

WindowRef WindowRef::Single(const std::string& name) {
  WindowRef window;
  window.text_ = name;
  window.parts_.push_back(Part{name, 0});
  return window;
}

NativeWindow* WindowRef::FindShown(UIControl& ui) const {
  const std::vector<NativeWindow*> windows = FindAllShown(ui);
  return windows.empty() ? nullptr : windows.front();
}

std::vector<NativeWindow*> WindowRef::FindAllShown(UIControl& ui) const {
  std::vector<NativeWindow*> windows;
  if (parts_.empty()) return windows;
  for (NativeWindow* window : ui.LiveWindows())
    if (Named(*window, parts_[0].name) && Shows(*window)) windows.push_back(window);
  for (std::size_t i = 1; i < parts_.size() && !windows.empty(); ++i) {
    const Part& part = parts_[i];
    std::vector<NativeWindow*> next;
    for (NativeWindow* window : windows) {
      if (!part.name.empty()) {
        FindBelow(*window, part.name, next);
        continue;
      }
      int seen = 0;
      // Hidden children still count, so a number keeps meaning the same child while its siblings
      // hide and show; dead ones do not. With a hidden first child and a shown second, "#2" finds
      // the second and "#1" nothing.
      for (NativeWindow* c : window->children())
        if (c->alive() && ++seen == part.child && c->visible()) next.push_back(c);
    }
    windows = std::move(next);
  }
  return windows;
}

}  // namespace headless_host
