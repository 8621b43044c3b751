#pragma once
// A message box as MessageBoxA showed one (no owner window, an OK button),
// in the form that never waits: the frame thread that asks for one goes on
// at once. The text becomes a line of the debugger output (os/debug.h) and
// is kept for tests (os/message_box_stand_in.h).

namespace os {

// What MessageBoxA answers for its OK button.
constexpr int kMessageBoxOk = 1;

// Shows text (null: an empty one) under caption (null: the system's default
// title) and answers kMessageBoxOk without waiting for anybody.
int MessageBox(const char* text, const char* caption);

}  // namespace os
