// The round result's event body: the round value (4 bytes), then the
// entries of a compression manager up to the end of the body.
#include <cstdint>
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

// The walk of a list is a chain of loads, each node's place known only from
// the one before, so a long list out of the cache costs a memory latency a
// node. Nodes made one after another mostly repeat the spacing of the last
// few (the allocator hands out its freed blocks in runs), so the node
// kFileAhead further on is fetched where the last kFileAhead steps put it;
// a wrong guess costs a fetch nobody reads.
class NodeGuess {
 public:
  void FetchAfter(const void* node) {
    const auto at = reinterpret_cast<std::uintptr_t>(node);
    std::uintptr_t& then = seen_[next_++ % kFileAhead];
    if (then != 0) __builtin_prefetch(reinterpret_cast<const void*>(2 * at - then));
    then = at;
  }

 private:
  std::uintptr_t seen_[kFileAhead] = {};
  unsigned next_ = 0;
};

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
    NodeGuess guess;
    for (const auto& [key, command] : *m_result_list) {
      if (ahead != m_result_list->end()) {
        guess.FetchAfter(&*ahead);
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
