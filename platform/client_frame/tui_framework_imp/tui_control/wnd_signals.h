#pragma once
// The window signals of the UI kit. Payloads are little-endian 32-bit values
// unless said otherwise, most beginning with the emitting window's instance
// number (id).
namespace KOV_CLIENT::wnd_signal {

constexpr int kHidden = 0x20000046;          // (none): a visible window was hidden
constexpr int kSize = 0x20000050;            // width, height
constexpr int kEventF = 0x20000054;          // id, a, b
constexpr int kKillFocus = 0x20000055;       // id
constexpr int kAnimationCleared = 0x20000056;  // id
constexpr int kEventI = 0x20000057;          // id
constexpr int kMouseEnter = 0x20000058;      // id
constexpr int kMouseLeave = 0x20000059;      // id
constexpr int kSetFocus = 0x2000005A;        // id
constexpr int kEventH = 0x2000005C;          // id, a, b
constexpr int kEventE = 0x2000005F;          // id
constexpr int kEventD = 0x20000061;          // id
constexpr int kEventG = 0x20000062;          // id, a, b
constexpr int kEventJ = 0x200000E6;          // id
constexpr int kEventC = 0x200000E7;          // id

// Widgets.
constexpr int kImageEventA = 0x2000006E;     // id
constexpr int kImageEventB = 0x2000006F;     // id
constexpr int kImageEventC = 0x20000070;     // id
constexpr int kImageEventD = 0x20000071;     // id
constexpr int kButtonClick = 0x20000064;     // id
constexpr int kButtonEventA = 0x20000065;    // id, a, b
constexpr int kButtonEvent = 0x20000068;     // id, a
constexpr int kCheckEventA = 0x20000082;     // id, checked (u8)
constexpr int kCheckEventB = 0x20000083;     // id, a, b
constexpr int kCheckEventC = 0x200000C9;     // id
constexpr int kCheckEventD = 0x20000084;     // id
constexpr int kDropListSelect = 0x200000AA;  // id, index
constexpr int kDropListEvent = 0x200000AB;   // id
constexpr int kDropListTextChange = 0x200000AC;  // id
constexpr int kDropListShow = 0x200000C8;    // shown (u8) only

}  // namespace KOV_CLIENT::wnd_signal
