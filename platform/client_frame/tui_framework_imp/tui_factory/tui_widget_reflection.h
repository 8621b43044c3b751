#pragma once
// The window base and the widget classes in the reflection registry's type
// map (class-id group 1500, tui_reflected_classes.h), so that the layout
// factory creates controls by class name and every module sharing the type
// map finds the classes by name or id, walks their reflected bases and
// finds their methods: the layout keys of each class, bound to the very
// operations the keys reach, and "GetParentTUI".
#include <cstring>
#include <new>
#include <type_traits>

namespace KOV_CLIENT {

class TUIComplex;
class TUIContainerDD;

// Registers the classes in their fixed order, each with its reflected base,
// object size, casts, methods and creator (none for TUIWnd). A class whose
// name is registered already is left as it is, with nothing added; one
// whose id another name holds is logged ("REFELCTION_SUPPORT repeat id ...")
// and skipped. So a second call adds nothing.
void InitTUIWidgetReflection();

// The creator of a widget class: a new default-constructed T, or null when
// memory runs out. A complex window and a plain drag-and-drop container are
// zero-filled before their constructor runs.
template <class T>
void* NewWidgetInstance() {
  if constexpr (std::is_same_v<T, TUIComplex> || std::is_same_v<T, TUIContainerDD>) {
    void* memory = ::operator new(sizeof(T), std::nothrow);
    if (memory == nullptr) return nullptr;
    std::memset(memory, 0, sizeof(T));
    return new (memory) T();
  } else {
    return new (std::nothrow) T();
  }
}

}  // namespace KOV_CLIENT
