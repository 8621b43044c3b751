// The manager's fill of a package from its value store, and the log lines
// some fills write, both as the package's description says.
#include <cstring>

#include "core/log/log.h"
#include "os/tick.h"
#include "qos/log_mask.h"
#include "qos/qos_keys.h"
#include "qos/qos_manager.h"
#include "qos/system_probes.h"

using qos::Entry;
using qos::Form;
using qos::Item;

namespace {

// The longest text that fits a 128-byte field with its terminator.
constexpr std::size_t kText128 = 127;

// Cuts to 127 characters and always terminates: 200 characters leave 127 copied and the terminator
// in field[127]. Bytes after the terminator keep their old content.
void CopyText(char (&field)[128], const std::string& text) {
  const std::size_t n = text.size() < sizeof field ? text.size() : sizeof field - 1;
  std::memcpy(field, text.data(), n);
  field[n] = '\0';
}

// The length is bounded by the array, so a field without a terminator is not read past its end.
std::string FieldText(const char (&field)[128]) { return std::string(field, strnlen(field, sizeof field)); }

}  // namespace

void CRQosManger::FillBase(PACKGE_BASE& package) {
  package.zone_id = GetIntValue(qos::kZoneId);
  package.running_env = GetIntValue(qos::kRunningEnv);
  CopyText(package.client_address, TextValue(qos::kClientAddress));
  CopyText(package.role_name, TextValue(qos::kRoleName));
  CopyText(package.account, TextValue(qos::kAccountText));
  package.client_code1 = GetIntValue(qos::kClientCode1);
  package.client_code2 = GetIntValue(qos::kClientCode2);
}

int CRQosManger::FilledInteger(const Entry& entry) {
  switch (entry.item) {
    case Item::kSecondsSinceStart:
      return static_cast<int>(static_cast<std::uint32_t>(os::GetUnixTime() - creation_time_));
    case Item::kKeySum: {
      // Wrapping as 32-bit machine arithmetic does.
      std::uint32_t sum = 0;
      // Summed unsigned because signed overflow is undefined: 2147483647 and 1 give -2147483648.
      for (int key : entry.keys) sum += static_cast<std::uint32_t>(GetIntValue(key));
      return static_cast<int>(sum);
    }
    case Item::kRunningClients: return running_clients_.load();
    case Item::kTicksSinceKey:
      // The unsigned difference stays right when the tick count wraps: 5 now and a stored -10 give
      // 15.
      return static_cast<int>(os::GetTickCount() - static_cast<std::uint32_t>(GetIntValue(entry.key)));
    default: return GetIntValue(entry.key);
  }
}

std::string CRQosManger::FilledText(const Entry& entry) {
  switch (entry.item) {
    // The slash is there even if a text is empty: "a" and "" give "a/". Joined always supplies the
    // two keys read here.
    case Item::kJoinedKeys: return TextValue(entry.keys[0]) + "/" + TextValue(entry.keys[1]);
    case Item::kMacText: return GetMacAddressText();
    default: {
      std::string text = TextValue(entry.key);
      if (entry.form == Form::kText128 && text.size() > kText128) text.resize(kText128);
      return text;
    }
  }
}

// Base fields and own fields come first, since LogFilled reads its values from the package and not
// from the store. Entries without a field are skipped, and a kUnfilled text keeps what it already
// holds. The memory items that have a key get the stored integer here; they are measured only when
// appending.
void CRQosManger::Fill(DescribedPackage& package) {
  FillBase(package);
  for (const Entry& entry : package.description().entries) {
    if (entry.field < 0 || entry.item == Item::kUnfilled) continue;
    const auto field = static_cast<std::size_t>(entry.field);
    if (entry.form == Form::kInt)
      package.int_fields[field] = FilledInteger(entry);
    else
      package.text_fields[field] = FilledText(entry);
  }
  LogFilled(package);
}

// Each line is put together piece by piece, and the literal is added before the kind of value is
// looked at, so a piece with no value still shows its text. Numbers are added at once and move on
// to the next piece; only texts reach the masking step.
void CRQosManger::LogFilled(const DescribedPackage& package) {
  for (const auto& pieces : package.description().log_lines) {
    std::string line;
    for (const qos::LogPiece& piece : pieces) {
      line += piece.literal;
      const qos::ValueRef& value = piece.value;
      std::string text;
      switch (value.kind) {
        case qos::ValueRef::kNone: continue;
        case qos::ValueRef::kIntField:
          line += std::to_string(package.int_fields[static_cast<std::size_t>(value.field)]);
          continue;
        case qos::ValueRef::kTextField: text = package.text_fields[static_cast<std::size_t>(value.field)]; break;
        case qos::ValueRef::kBase:
          if (value.base == Item::kZoneId) {
            line += std::to_string(package.zone_id);
            continue;
          }
          text = FieldText(value.base == Item::kAccount         ? package.account
                           : value.base == Item::kClientAddress ? package.client_address
                                                                : package.role_name);
          break;
      }
      // An empty masked text stays empty, so the log still tells a missing account from one that
      // is there.
      line += value.masked ? qos::MaskedForLog(text) : text;
    }
    g_Log<LogCat::SystemLog, LogLevel::info>(line);
  }
}
