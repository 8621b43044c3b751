// The round result's event body: the round value (4 bytes), then the
// entries of a compression manager up to the end of the body.
#include <memory>

#include "core/log/log.h"
#include "game_command/command_compress_view.h"
#include "game_command/command_event.h"
#include "game_command/round_commands.h"

namespace KOV_CLIENT {

namespace {

// How many list entries ahead of the one filed its command is fetched: the
// commands and the list's nodes lie apart on the heap.
constexpr int kFileAhead = 8;

// The thread's view for one write, its room kept from round to round; a
// write made while it is in use (from inside a field stream) has its own.
class ViewInUse {
 public:
  ViewInUse() : own_(busy_ ? std::make_unique<CommandCompressView>() : nullptr) {
    if (own_ == nullptr) busy_ = true;
  }
  ~ViewInUse() {
    if (own_ != nullptr) return;
    kept_.Clear();
    busy_ = false;
  }
  ViewInUse(const ViewInUse&) = delete;
  ViewInUse& operator=(const ViewInUse&) = delete;
  CommandCompressView& operator*() { return own_ != nullptr ? *own_ : kept_; }

 private:
  static thread_local inline CommandCompressView kept_;
  static thread_local inline bool busy_ = false;
  std::unique_ptr<CommandCompressView> own_;
};

}  // namespace

GLEvent_GameCommand* RespRoundCmd::WriteToEvent(bool transform, std::uint32_t mode, std::uint32_t parameter) {
  // A view of this write's own: writing again sends the list once more, not
  // twice, and the command's own manager keeps only what was read.
  ViewInUse view;
  CommandCompressView& grouped = *view;
  if (m_result_list != nullptr) {
    auto ahead = m_result_list->begin();
    for (int n = 0; n < kFileAhead && ahead != m_result_list->end(); ++n) ++ahead;
    for (const auto& [key, command] : *m_result_list) {
      if (ahead != m_result_list->end()) {
        __builtin_prefetch(ahead->second);
        ++ahead;
      }
      grouped.Add(key, command);
    }
  }
  CompressLimitError error{};
  if (!grouped.CheckLimits(error)) {
    g_Log<LogCat::SystemLog, LogLevel::error>("RespRoundCmd WriteToEvent refused: ", error.what, " ", error.value,
                                              " of command ", error.command_id);
    return nullptr;
  }
  return EncodeToEvent(transform, mode, parameter, [this, &grouped](COStream& out) {
    out << m_round_value;
    grouped.Write(out);
  });
}

bool RespRoundCmd::ReadFromEvent(IEvent* event, bool transform, std::uint32_t mode, std::uint32_t parameter) {
  GLEvent_GameCommand* command_event = CommandEventFor(event);
  if (command_event == nullptr) return false;
  OnReceiveTransform(transform, mode, parameter, command_event);
  CIStream in(command_event->Body());
  in >> m_round_value;
  return m_compress_mng.Read(in);
}

}  // namespace KOV_CLIENT
