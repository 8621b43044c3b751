#include "platform/client_frame/tui_framework_imp/tui_factory/tui_set_param.h"

#include <cstddef>

#include "core/text/str_to_number.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_tab_container.h"

namespace KOV_CLIENT {

template <>
int g_LayoutValue<int>(TUIValue text) {
  // Most values are a few plain digits, maybe negative: those are read here
  // (nine digits cannot overflow), anything else by the full reading.
  const std::size_t sign = !text.empty() && text[0] == '-' ? 1 : 0;
  const std::size_t digits = text.size() - sign;
  if (digits >= 1 && digits <= 9) {
    int value = 0;
    std::size_t i = sign;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) value = value * 10 + (text[i] - '0');
    if (i == text.size()) return sign != 0 ? -value : value;
  }
  return g_LeadingNumberOrZero<int>(text.c_str());
}

template <>
float g_LayoutValue<float>(TUIValue text) {
  return g_LeadingNumberOrZero<float>(text.c_str());
}

template <>
long long g_LayoutValue<long long>(TUIValue text) {
  return g_LeadingNumberOrZero<long long>(text.c_str());
}

template <>
bool g_LayoutValue<bool>(TUIValue text) {
  const std::string_view view = text;
  return view == "true" || view == "True";
}

void TUISetParam_TabContainer_AddTab::Apply(TUIWnd* target, const std::string&, const TUIValueList& values,
                                            TUIControlMap* controls) {
  if (values.size() < 2) return;
  TUITabBox* tab = g_LayoutControl<TUITabBox>(controls, values[0]);
  TUIWindow* page = g_LayoutControl<TUIWindow>(controls, values[1]);
  auto* container = dynamic_cast<TUITabContainer*>(target);
  if (tab != nullptr && page != nullptr && container != nullptr) container->AddTab(tab, page);
}

}  // namespace KOV_CLIENT
