#pragma once
// The creation records of native windows: what HostUI::CreateWindow reads,
// only during the call. WndData is every window's; each widget kind has a
// record derived from it that appends its own initial values. Texts are
// fixed arrays: wide texts of kWideChars (at most 100 characters and the
// terminator), byte texts of kByteChars. Fields named only by their kind
// carry values the host alone gives a meaning; they keep their defaults
// unless a window writes them. The window style block is the run from
// flags_b to size_pair; widgets set some of its values in their
// constructors.
#include <cstdint>
#include <cwchar>
#include <string>

#include "host/ui_types.h"

namespace KOV_CLIENT {

constexpr int kWideChars = 101;
constexpr int kByteChars = 261;

// A wide text field holding text (cut to fit).
template <std::size_t N>
void SetWideField(wchar_t (&field)[N], const wchar_t* text) {
  std::size_t n = 0;
  for (; text != nullptr && text[n] != 0 && n + 1 < N; ++n) field[n] = text[n];
  field[n] = 0;
}
template <std::size_t N>
void SetByteField(char (&field)[N], const char* text) {
  std::size_t n = 0;
  for (; text != nullptr && text[n] != 0 && n + 1 < N; ++n) field[n] = text[n];
  for (std::size_t i = n; i < N; ++i) field[i] = 0;
}

// The entries of WndData::callbacks, by the window operation the kit puts
// in each (TUIWnd::CreateHostWnd); the host calls an entry when its event
// comes. Which host event stands behind a lettered one is the host's.
enum WndCallbackSlot : int {
  kCallbackEventA = 0,     // TUIWnd::OnNativeEventA
  kCallbackEventB = 1,     // TUIWnd::OnNativeEventB
  kCallbackSetFocus = 2,   // TUIWnd::OnSetFocus
  kCallbackKillFocus = 3,  // TUIWnd::OnKillFocus
  kCallbackKept = 4,       // left as the record has it (null)
  kCallbackCleared = 5,    // set to null
  kCallbackEventC = 6,     // TUIWnd::OnNativeEventC
  kCallbackEventI = 7,     // TUIWnd::OnNativeEventI
  kCallbackSlots = 8,
};

struct WndData {
  WndData() {
    SetWideField(text_style, L"sc_normal");
    SetWideField(cursor, L"NormalCursor");
  }
  virtual ~WndData() = default;
  WndData(const WndData&) = delete;
  WndData& operator=(const WndData&) = delete;

  wchar_t name[kWideChars] = {};         // the control ID
  wchar_t resource_id[kWideChars] = {};  // image or skin resource
  wchar_t text_style[kWideChars] = {};   // "sc_normal"
  wchar_t font_id[kWideChars] = {};
  // By WndCallbackSlot, each handed the callback context below.
  HostEventCallback callbacks[kCallbackSlots] = {};
  wchar_t caption[kWideChars] = {};
  std::intptr_t callback_context = -1;
  std::wstring host_text;
  std::int32_t button_values[2] = {0, 0};  // message boxes write (0, -2)
  std::uint8_t flag_a = 0;
  std::int32_t value_a = 0;
  wchar_t texts[2][kWideChars] = {};
  std::int32_t value_160 = 160;
  UIRect rect{0, 10, 10, 0};  // the initial rectangle
  std::int32_t value_b = 1;
  std::int32_t group[4] = {0, 0, 0, 0};
  std::int32_t value_c = 1;
  std::int32_t values_b[2] = {0, 0};  // the initial position; the slider writes (20, 200)
  std::int32_t mode = 9;
  std::uint8_t visible = 1;  // visible at creation
  std::uint8_t flags_b[2] = {0, 0};
  std::int32_t value_unset;  // neither set nor read by the kit
  std::int32_t value_d = 0;
  std::int32_t size_pair[2] = {5, 5};
  std::int32_t value_e = 0;
  float factors[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  std::int32_t values_c[3] = {0, 0, 0};
  float factor = 1.0f;
  std::int32_t value_f = 0;
  std::int32_t value_20 = 20;
  std::uint8_t flag_c = 1;
  std::uint8_t flag_d = 0;
  std::int32_t value_g = 0;
  std::int32_t pair[2] = {10, 10};
  wchar_t scroll_resource[kWideChars] = {};
  wchar_t scroll_back_resource[kWideChars] = {};
  wchar_t cursor[kWideChars] = {};  // "NormalCursor"
};

struct StaticTextData : WndData {
  std::int32_t value = 0;
  std::int32_t text_values[2] = {0, 1};
};

struct ImageData : WndData {
  std::uint8_t flag = 0;
  std::int32_t value = 0;
  std::int32_t value_360 = 360;
  float factor_b = 1.0f;
};

struct ButtonData : WndData {
  HostEventCallback click_callback = nullptr;
  HostIntIntCallback second_callback = nullptr;
  std::int32_t values[2] = {0, 0};
  std::int32_t value = 1;
  std::uint8_t flag = 0;
};

struct CheckBoxData : WndData {
  std::uint8_t flag = 0;
  HostEventCallback callback_a = nullptr;
  HostIntIntCallback callback_b = nullptr;
  HostEventCallback callback_c = nullptr;
  std::int32_t value_1 = 0;
  std::int32_t value_2 = 0;
  wchar_t text[kWideChars] = {};
  std::int32_t value_3 = 0;
  std::int32_t values[3] = {0, 0, 0};
};

struct DropListData : WndData {
  DropListData() { SetByteField(cursor_resource, "cursor"); }
  wchar_t frame_resource[kWideChars] = {};
  std::int32_t frame_sizes[3] = {12, 12, 120};
  std::int32_t list_tile[2] = {12, 12};
  std::int32_t selection_line[2] = {4, 4};
  std::int32_t first_line_offset_x = 0;
  std::int32_t first_line_offset_w = 0;
  std::int32_t value_2 = 2;
  std::int32_t value_0 = 0;
  std::int32_t value_minus_4 = -4;
  std::int32_t value_0b = 0;
  char cursor_resource[kByteChars] = {};
  std::int32_t caret_width = 2;
  std::int32_t caret_height = 14;
};

struct EffectResData : WndData {
  EffectResData() { SetByteField(effect_path, "../data/universal/asset/null.spe"); }
  char effect_path[kByteChars] = {};
  std::int32_t values[4] = {0, 0, 0, 0};
  float factor_b = 1.0f;
  std::int32_t value = 0;
};

struct NumberResData : WndData {
  wchar_t number_texts[2][kWideChars] = {};
  std::int32_t values[4] = {0, 0, 0, 0};
  std::uint8_t flag = 0;
  float number_factors[2] = {1.0f, 1.0f};
  std::uint8_t flag_b = 0;
};

struct EffectNumberResData : WndData {
  char prefix[kByteChars] = {};
  float span_width = 30.0f;
  std::int32_t value = 0;
};

struct ScrollBarDataAdv : WndData {
  ScrollBarDataAdv() { SetWideField(bar_resource, L"NewScrBar"); }
  wchar_t bar_resource[kWideChars] = {};
  std::int32_t option = 0;
};

struct SliderData : WndData {
  float range_min = 0.0f;
  float range_max = 100.0f;
  float run_length = 1.0f;
  float cursor_width = 20.0f;
  float cursor_height = 20.0f;
  wchar_t cursor_resources[2][kWideChars] = {};
};

struct ProgressBarData : WndData {
  ProgressBarData() {
    SetWideField(piece_resources[0], L"star_NewPrBarLeft");
    SetWideField(piece_resources[1], L"star_NewPrBarRight");
    SetWideField(piece_resources[2], L"star_NewPrBarCenter");
  }
  std::int32_t values[2] = {0, 0};
  float max_value = 100.0f;
  float current_value = 50.0f;
  std::uint8_t zero[16] = {};
  wchar_t piece_resources[3][kWideChars] = {};  // left, right, centre
  std::int32_t sizes[2] = {3, 3};
  std::int32_t value_minus_1 = -1;
  std::int32_t value_0 = 0;
  wchar_t texts_b[2][kWideChars] = {};
  std::int32_t value_0b = 0;
};

struct EditBoxData : WndData {
  std::int32_t value_0 = 0;
  std::int32_t edit_parameter = 16;
  std::int32_t value_unset_b;  // neither set nor read by the kit
  HostEventCallback edit_callback = nullptr;
  std::int32_t value_7 = 7;
  char text[kByteChars] = {};
  std::int32_t values_b[4] = {2, 14, 0, 1};
};

struct CustomWndData : WndData {
  char text[kByteChars] = {};
};

struct RichEditRData : WndData {
  std::int32_t value_256 = 256;
  std::uint8_t flags_r[4] = {0, 0, 0, 0};
  std::int32_t value_minus_3 = -3;
  std::int32_t values_r[4] = {0, 0, 0, 0};
  std::uint8_t flag_r = 0;
  std::int32_t value_20r = 20;
  char text[kByteChars] = {};
  std::int32_t values_r2[6] = {2, 14, 0, 3, 0, 0};
};

struct RichTextData : RichEditRData {
  std::uint16_t value_16 = 0;
};

struct MenuData : WndData {
  std::int32_t values_m[3] = {1, 125, 6};
};

}  // namespace KOV_CLIENT
