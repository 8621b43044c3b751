#pragma once
// The signals between the client's stage and the UI-main module's windows,
// with the arguments each carries in order (u32: a 32-bit value; flag: one
// byte; text: u32 length, bytes, 0; address: 8 bytes, the whole address;
// user id: u32 kind and zone word, 8-byte value).

namespace KOV_CLIENT {

namespace state_signal {
// Every state window's, and the frame's own window's: (u32 unused, sent as
// 0; u32 target status) asks the stage to switch.
constexpr int kSwitchStatus = 0x20003000;
// A state window's: (u32 0, u32 status) completes the switch to status.
constexpr int kFrameSwitch = 0x200031F6;
}  // namespace state_signal

// On the frame's own window (I_WindowFrame::FrameTUIWnd).
namespace frame_signal {
// Heard by the stage.
constexpr int kReleaseLoginWindows = 0x20006201;   // flag
constexpr int kQuitting = 0x20003017;              // none
constexpr int kGameOver = 0x2000317D;              // u32, u32
constexpr int kRoomFlag = 0x2000327F;              // flag
constexpr int kRoomValue = 0x20003288;             // flag
constexpr int kPlayRecord = 0x20003227;            // text: the record's XML
constexpr int kGetStateWindow = 0x20005247;        // u32 status, address of the TUIWnd* to fill
constexpr int kRequestInRoundModule = 0x20005248;  // u32, address of the done flag (a bool)
constexpr int kSwitchChannel = 0x200030FA;         // user id, u32, u32, text, address
constexpr int kHallValue = 0x200030FB;             // u32
constexpr int kLeaveGlobalCommunity = 0x200062D2;  // address
constexpr int kLeaveSimpleGcom = 0x20006304;       // u32
constexpr int kStatusRequestByKey = 0x2000632E;    // text: the key
// Emitted by the stage.
constexpr int kSwitchRequested = 0x200052BE;      // u32 target status
constexpr int kFrameSwitched = 0x200052BD;        // u32 previous, u32 new frame status
constexpr int kConnectionBoxShown = 0x200062EA;   // flag (0): the connection-close box comes up
constexpr int kChangeSysEffect = 0x200040BC;      // text, address of a bool (true)
constexpr int kDownloadErrorNotice = 0x20006315;  // text, u32: a failed download the frame's page reports
}  // namespace frame_signal

// On the frame's focus dispatcher (I_WindowFrame::GetFocusDispatcher).
namespace focus_signal {
constexpr int kLostFocusEnable = 0x2000528C;  // flag
}  // namespace focus_signal

}  // namespace KOV_CLIENT
