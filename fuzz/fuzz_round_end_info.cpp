// Random bytes as the frame companion's client-information buffer, which the
// UI-main module fills (foreign memory, its texts perhaps unterminated),
// before the return from a round: the texts handed to the login component
// stay within their fields.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "client_flow/star_uistage.h"
#include "client_flow/tests/support/fake_login.h"
#include "client_flow/tests/support/recording_ui_main.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  stage_test::LoginApplication app;
  stage_test::Calls calls;
  stage_test::RecordingUIMain ui_main(calls);
  ui_main.frame.has_companion = true;
  KOV_CLIENT::FrameClientInfo& info = ui_main.frame.companion.info;
  std::memset(&info, size > 0 ? data[0] : 'x', sizeof info);
  if (size > 0) std::memcpy(&info, data, size < sizeof info ? size : sizeof info);
  {
    KOV_CLIENT::UIStgage stage(0, nullptr, nullptr, nullptr, true);
    stage.AdoptUIMain(&ui_main);
    stage.BindUIMain();
    KOV_CLIENT::UIStgage::ForgetRoundEndInfo();
    stage.notifyGameOver(size > sizeof info ? data[sizeof info] : 33, 1);
  }
  Check(app.login.submitted.size() == 1);
  const RoundEndClientInfo& sent = app.login.submitted[0];
  Check(sent.second_text.size() <= sizeof info.text_a);
  Check(sent.first_text.size() <= sizeof info.text_b);
  Check(sent.third_text.size() <= sizeof info.text_c);
  Check(sent.number == static_cast<std::int32_t>(info.number));
  return 0;
}
