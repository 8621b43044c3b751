#pragma once
// The window signals of the UI kit. Payloads are little-endian 32-bit values
// unless said otherwise, most beginning with the emitting window's instance
// number (id).
namespace KOV_CLIENT::wnd_signal {

constexpr int kMessageBox = 0x20000000;        // id: a message box's own signal (EmitBoxSignal)
constexpr int kHidden = 0x20000046;            // (none): a visible window was hidden
constexpr int kSize = 0x20000050;              // width, height
constexpr int kDialogClosed = 0x20000051;      // id, result: a dialog closed (every close)
constexpr int kEventF = 0x20000054;            // id, a, b: TUIWnd::OnNativeEventF
constexpr int kKillFocus = 0x20000055;         // id
constexpr int kAnimationCleared = 0x20000056;  // id
constexpr int kEventI = 0x20000057;            // id: OnNativeEventI (callback slot kCallbackEventI)
constexpr int kMouseEnter = 0x20000058;        // id
constexpr int kMouseLeave = 0x20000059;        // id
constexpr int kSetFocus = 0x2000005A;          // id
constexpr int kEventH = 0x2000005C;            // id, a, b: OnNativeEventH
constexpr int kEventE = 0x2000005F;            // id: OnNativeEventE
constexpr int kEventD = 0x20000061;            // id: OnNativeEventD (IUIWnd::SetEventDCallback)
constexpr int kEventG = 0x20000062;            // id, a, b: OnNativeEventG
constexpr int kEventJ = 0x200000E6;            // id: OnNativeEventJ (IUIWnd::SetEventJCallback)
constexpr int kEventC = 0x200000E7;            // id: OnNativeEventC (callback slot kCallbackEventC)

// Widgets.
constexpr int kImageEventA = 0x2000006E;         // id
constexpr int kImageEventB = 0x2000006F;         // id
constexpr int kImageEventC = 0x20000070;         // id
constexpr int kImageEventD = 0x20000071;         // id
constexpr int kButtonClick = 0x20000064;         // id
constexpr int kButtonEventA = 0x20000065;        // id, a, b
constexpr int kButtonEvent = 0x20000068;         // id, a
constexpr int kCheckEventA = 0x20000082;         // id, checked (u8)
constexpr int kCheckEventB = 0x20000083;         // id, a, b
constexpr int kCheckEventC = 0x200000C9;         // id
constexpr int kCheckEventD = 0x20000084;         // id
constexpr int kDropListSelect = 0x200000AA;      // id, index
constexpr int kDropListEvent = 0x200000AB;       // id
constexpr int kDropListTextChange = 0x200000AC;  // id
constexpr int kDropListShow = 0x200000C8;        // shown (u8) only

// Tab containers.
constexpr int kTabSwitching = 0x200000F0;  // address of the allowed flag (i64), index: before a
                                           // switch; valid only during the emission

// Scroll bars, sliders and progress bars.
constexpr int kScroll = 0x20000096;            // id, event code, position
constexpr int kScrollAnimation = 0x20000097;   // id, state: 1 started, 0 ended
constexpr int kScrolled = 0x20000098;          // id: after a scroll callback of the animated bar
constexpr int kScrollPosChanged = 0x20000099;  // id
constexpr int kSliderChanged = 0x2000008C;     // id, value (f32)

// Edit boxes (texts: u32 length, the GB18030 bytes, a 0 byte).
constexpr int kEditEvent = 0x20000078;        // id
constexpr int kEditTextChanged = 0x20000079;  // id
constexpr int kEditEventA = 0x2000007A;       // id
constexpr int kEditEventB = 0x2000007B;       // id
constexpr int kEditSetFocus = 0x2000007C;     // id
constexpr int kEditorEventC = 0x200000BE;     // id
constexpr int kEditorEventF = 0x200000BF;     // id
constexpr int kEditorEventE = 0x200000C0;     // id
constexpr int kEditorEventD = 0x200000C1;     // id
constexpr int kEditorEventB = 0x200000C4;     // id
constexpr int kEditorEventA = 0x200000C5;     // id
constexpr int kEditorTextA = 0x200000C6;      // id, text
constexpr int kEditorTextB = 0x20000119;      // id, text

// Rich text.
constexpr int kRichLinkOver = 0x200000F3;   // id, text, text
constexpr int kRichText = 0x200000F4;       // id, text
constexpr int kRichLinkA = 0x200000F5;      // id, text, text
constexpr int kRichLinkClick = 0x200000F6;  // id, text, text
constexpr int kRichLinkB = 0x200000F7;      // id, text, text
constexpr int kRichValue = 0x200000F8;      // id, value
constexpr int kImageTextItem = 0x200000C3;  // id, text, text

// Menus.
constexpr int kMenuItemA = 0x200000B4;       // item id only
constexpr int kMenuEventA = 0x200000B5;      // id
constexpr int kMenuItemChosen = 0x200000B6;  // id, item id
constexpr int kMenuEventB = 0x200000B7;      // id, true (u8)
constexpr int kMenuItemB = 0x200000B8;       // item id only

}  // namespace KOV_CLIENT::wnd_signal
