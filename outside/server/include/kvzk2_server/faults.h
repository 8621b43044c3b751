#pragma once
// Faults a test scripts into the stand-in server's answers, in process or
// from kvzk2_server's command line: per operation (by SigID) a refusal
// before the call is served, another result, no answer at all (the client's
// call then fails in transport), or an answer held back; the queue asking for N retries before it assigns a
// login server; and a user's link ended with a reason once an operation of
// it has been served.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kvzk2_server {

struct CallFault {
  // The call is refused with this result before it is served: nothing of it
  // is done, and the answer carries no more.
  std::optional<std::int32_t> refusal;
  std::optional<std::int32_t> result;  // the answer's result instead of the server's
  bool unanswered = false;
  std::uint32_t delay_ms = 0;
  // After the answer, the caller's link ends with this reason (0: it stays).
  std::int32_t end_link_reason = 0;
  // After the answer, the router tells the caller this error (0: none) and,
  // with too_large, a text saying a packet was too large.
  std::int32_t router_error = 0;
  bool too_large = false;
  // How many calls it applies to; -1 every one.
  int times = -1;
};

class Faults {
 public:
  // Replaces the fault of the operation.
  void Script(std::uint32_t sig_id, const CallFault& fault) { calls_[sig_id] = fault; }
  void SetQueueRetries(int retries) { queue_retries_ = retries; }
  void Clear();

  // The fault of this call of the operation, counted; none when none applies.
  std::optional<CallFault> Take(std::uint32_t sig_id);
  // Whether the queue asks once more before it assigns a login server.
  bool TakeQueueRetry();

 private:
  std::map<std::uint32_t, CallFault> calls_;
  int queue_retries_ = 0;
};

// An operation of every login server beside the game's, for benchmarks: its
// argument is a count (u32, at most kMaxEcho) and it answers that many bytes.
inline constexpr std::uint32_t kEchoCall = 0x7E0001;
inline constexpr std::uint32_t kMaxEcho = 1u << 20;

// Every operation the world's servers serve, by name, with its SigID.
const std::vector<std::pair<const char*, std::uint32_t>>& ServedOperations();
// An operation's SigID by its name ("AccountLogin", "ChooseRole", ...); 0
// for a name that is none.
std::uint32_t OperationSig(const std::string& name);
// "<operation>=<fault>[,<fault>]..." with faults "result:N", "unanswered",
// "delay:MS", "end:REASON", "router:ERROR", "too-large" and "times:N"; false
// (with the reason) when the text is not such a script.
bool ParseFault(const std::string& text, Faults& faults, std::string* error);
// "<operation>=<code>": every call of the operation is refused with that
// code (not 0) before it is served. Enqueue, which the queue answers with a
// signal of its own, is refused by ending the link with the code (above 0)
// as its reason, as a busy queue does. False (with the reason) for any
// other text.
bool ParseRefusal(const std::string& text, Faults& faults, std::string* error);

}  // namespace kvzk2_server
