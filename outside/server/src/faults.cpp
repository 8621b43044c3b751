/*
 * Lets failures be scripted for single operations and handed out when those operations are called.
 * ParseRefusal and ParseFault turn a text such as "LoadRole=-1" into a CallFault and store it
 * under the operation's signature, which OperationSig finds in the table of ServedOperations. Take
 * later looks a fault up by that signature and counts down its uses, while queue retries have a
 * counter of their own. Both parsers store nothing unless the whole text is good.
 */
#include "kvzk2_server/faults.h"

#include <charconv>
#include <utility>
#include <vector>

#include "module_base/login_calls.h"

namespace kvzk2_server {
namespace {

// Accepts the text only if all of it is one number that fits T. On a text such as "5x" it returns
// false although *out already holds 5, so callers use *out only after true.
template <class T>
bool Number(const std::string& text, T* out) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *out);
  return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

}  // namespace

void Faults::Clear() {
  calls_.clear();
  queue_retries_ = 0;
}

std::optional<CallFault> Faults::Take(std::uint32_t sig_id) {
  auto it = calls_.find(sig_id);
  if (it == calls_.end()) return std::nullopt;
  // The copy is made before the entry is counted down, as the erase below would leave it pointing
  // at nothing. With times at 2 the first two calls get the fault and the third gets none; with
  // times at 0 it stays until it is cleared or replaced.
  CallFault fault = it->second;
  if (it->second.times > 0 && --it->second.times == 0) calls_.erase(it);
  return fault;
}

bool Faults::TakeQueueRetry() {
  if (queue_retries_ <= 0) return false;
  --queue_retries_;
  return true;
}

// These names are the ones ParseRefusal and ParseFault accept, so an operation missing from the
// table cannot be given a fault by text.
const std::vector<std::pair<const char*, std::uint32_t>>& ServedOperations() {
  namespace call = login_call;
  static const std::vector<std::pair<const char*, std::uint32_t>> operations = {
      {"AccountLogin", call::kAccountLogin},
      {"EnterServer", call::kEnterServer},
      {"PlogReport", call::kPlogReport},
      {"LoadRole", call::kLoadRole},
      {"ChooseRole", call::kChooseRole},
      {"LoadPet", call::kLoadPet},
      {"RandomNick", call::kRandomNick},
      {"CreateRole", call::kCreateRole},
      {"CreatePet", call::kCreatePet},
      {"InitPeerageLevel", call::kInitPeerageLevel},
      {"InitPeerageDecs", call::kInitPeerageDecs},
      {"GetPeerageDetailList", call::kGetPeerageDetailList},
      {"PeerageReport", call::kPeerageReport},
      {"EnterChannel", call::kEnterChannel},
      {"SwitchChannel", call::kSwitchChannel},
      {"QuickSwitch", call::kQuickSwitch},
      {"InitSongList", call::kInitSongList},
      {"LoadMusicUrl", call::kLoadMusicUrl},
      {"GetSongMenuList", call::kGetSongMenuList},
      {"GetSongMenu", call::kGetSongMenu},
      {"GetSongList", call::kGetSongList},
      {"GetSongUrl", call::kGetSongUrl},
      {"LoadWorld", call::kLoadWorld},
      {"GetWorldId", call::kGetWorldId},
      {"ReportUIStatus", call::kReportUIStatus},
      {"SwitchToGlobalCommunityChannel", call::kSwitchToGlobalCommunityChannel},
      {"EnterGlobalCommunityChannel", call::kEnterGlobalCommunityChannel},
      {"LeaveGlobalCommunityChannel", call::kLeaveGlobalCommunityChannel},
      {"EnterGCommInteract", call::kEnterGCommInteract},
      {"EnterGlobalInteract", call::kEnterGlobalInteract},
      {"NotifyGComLeave", call::kNotifyGComLeave},
      {"Enqueue", call::kEnqueue},
      {"InitClient", call::kInitClient},
      {"Echo", kEchoCall},
  };
  return operations;
}

std::uint32_t OperationSig(const std::string& name) {
  for (const auto& [operation, sig] : ServedOperations())
    if (name == operation) return sig;
  // Both parsers read 0 as an unknown name, so no operation in the table may have the signature 0.
  return 0;
}

bool ParseRefusal(const std::string& text, Faults& faults, std::string* error) {
  const std::size_t equals = text.find('=');
  // Without an equals sign this takes the whole text, which the check below then refuses.
  const std::string operation = text.substr(0, equals);
  const std::uint32_t sig = OperationSig(operation);
  std::int32_t code = 0;
  if (equals == std::string::npos || sig == 0) {
    *error = "no operation named in '" + text + "'";
    return false;
  }
  const bool queue = sig == login_call::kEnqueue;
  // 0 is not accepted as a code, and Enqueue takes positive ones only, since its code becomes the
  // reason for ending the link: "Enqueue=5" sets end_link_reason to 5 and leaves refusal at 0.
  if (!Number(text.substr(equals + 1), &code) || code == 0 || (queue && code < 0)) {
    *error =
        "bad code in '" + text + "': " + (queue ? "a reason above 0" : "a whole number other than 0") + " is wanted";
    return false;
  }
  CallFault fault;
  if (queue) {
    fault.refusal = 0;
    fault.end_link_reason = code;
  } else {
    fault.refusal = code;
  }
  faults.Script(sig, fault);
  return true;
}

bool ParseFault(const std::string& text, Faults& faults, std::string* error) {
  const std::size_t equals = text.find('=');
  const std::uint32_t sig = OperationSig(text.substr(0, equals));
  if (equals == std::string::npos || sig == 0) {
    *error = "no operation named in '" + text + "'";
    return false;
  }
  CallFault fault;
  std::size_t start = equals + 1;
  // In "Echo=delay:50,times:2" start goes from 5 to 14 and then to 22, past the size of 21, which
  // ends the loop. Because start may equal the size, an empty list or a trailing comma yields an
  // empty part, which is refused.
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find(',', start), text.size());
    const std::string part = text.substr(start, end - start);
    const std::size_t colon = part.find(':');
    const std::string kind = part.substr(0, colon), value = colon == std::string::npos ? "" : part.substr(colon + 1);
    // A fresh number for each part keeps a failed parse from leaking into the next one. A kind
    // given twice keeps its last value.
    std::int32_t number = 0;
    if (kind == "unanswered" && colon == std::string::npos) {
      fault.unanswered = true;
    } else if (kind == "result" && Number(value, &number)) {
      fault.result = number;
    } else if (kind == "delay" && Number(value, &number) && number >= 0) {
      fault.delay_ms = static_cast<std::uint32_t>(number);
    } else if (kind == "end" && Number(value, &number) && number > 0) {
      fault.end_link_reason = number;
    } else if (kind == "router" && Number(value, &number) && number > 0) {
      fault.router_error = number;
    } else if (kind == "too-large" && colon == std::string::npos) {
      fault.too_large = true;
    } else if (kind == "times" && Number(value, &number) && number > 0) {
      fault.times = number;
    } else {
      *error = "bad fault '" + part + "' in '" + text + "'";
      return false;
    }
    start = end + 1;
  }
  faults.Script(sig, fault);
  return true;
}

}  // namespace kvzk2_server
