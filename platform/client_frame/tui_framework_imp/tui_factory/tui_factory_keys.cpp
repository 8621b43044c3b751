#include <tuple>
#include <type_traits>

#include "platform/client_frame/tui_framework_imp/tui_factory/tui_factory.h"
#include "platform/client_frame/tui_framework_imp/tui_factory/tui_layout_keys.h"

namespace KOV_CLIENT {

template <class K>
void TUIFactory::Register(const K& key) {
  // The factory's own tab setter looks both IDs up; the reflected method
  // takes the windows.
  if constexpr (std::is_same_v<K, std::remove_cv_t<decltype(layout_key::BindWindow)>>) {
    Register(key.name, new TUISetParam_TabContainer_AddTab());
  } else {
    Register(key.name, g_NewSetParam<typename K::Widget>(key.operation));
  }
}

namespace {

template <class... W, class Each>
void ForEachKey(layout_key::WidgetList<W...>, Each&& each) {
  (std::apply([&each](const auto&... keys) { (each(keys), ...); }, layout_key::kKeysOf<W>), ...);
}

}  // namespace

// The table is looked up by name, so the order of registration is not
// seen.
void TUIFactory::RegisterKeys() {
  ForEachKey(layout_key::KeyedWidgets{}, [this](const auto& key) { Register(key); });
}

}  // namespace KOV_CLIENT
