// The role-creation page's four operations-log reports, each one record
// through the login interface's remote object; nothing waits for an answer.
#include <algorithm>
#include <string>

#include "client_flow/create_newrole/tui_wnd_create_newrole.h"
#include "core/log/log.h"
#include "host/account_record.h"
#include "module_base/interface_ptr.h"
#include "module_base/login_interface.h"
#include "module_base/shared_settings.h"
#include "records/role_records.h"

namespace KOV_CLIENT {
namespace {

// The caps bound the numbers in the report: a count of 150 is sent as 99.
constexpr std::int64_t kCountCap = 99;
constexpr std::int64_t kSecondsCap = 999999;
constexpr int kStatKinds = 4;

const char* CreateRoleMode() { return g_IsCreateRoleState() ? "0" : "1"; }

}  // namespace

// The kind numbers here must agree with the branches in FormatStat and with the order of the array
// in BuildStatValues.
const char* TUIwnd_create_newrole::GetStatLabel(int kind) {
  switch (kind) {
    case 1: return "修改性别";
    case 2: return "随机改名";
    case 3: return "手动改名";
    case 4: return "停留时间";
    default: return "";
  }
}

// Gives "kind:value". Kind 4 comes in milliseconds and is cut to whole seconds before its cap
// applies, so 65432 becomes "4:65" and 999 becomes "4:0". Kinds 1 to 3 are capped as counts, and
// another kind would pass unchanged.
std::string TUIwnd_create_newrole::FormatStat(int kind, std::int64_t value) {
  if (kind == 4) {
    value = std::min(value / 1000, kSecondsCap);
  } else if (kind >= 1 && kind <= 3) {
    value = std::min(value, kCountCap);
  }
  return std::to_string(kind) + ":" + std::to_string(value);
}

std::string TUIwnd_create_newrole::BuildStatValues() const {
  // The position decides the kind: index 0 is kind 1. A new counter needs its place here, a label,
  // a branch in FormatStat and a higher kStatKinds.
  const std::int64_t values[kStatKinds] = {m_sex_change_count, m_random_nick_count, m_manual_rename_count,
                                           m_stay_total_ms};
  std::string text;
  // Two changes of sex, no random name, one manual rename and 65 seconds give "1:2_2:0_3:1_4:65".
  for (int kind = 1; kind <= kStatKinds; ++kind) {
    if (kind > 1) text += '_';
    text += FormatStat(kind, values[kind - 1]);
  }
  return text;
}

// Uses the same order and separator as BuildStatValues, so the two texts can be matched piece by
// piece.
std::string TUIwnd_create_newrole::BuildStatLabels() {
  std::string text;
  for (int kind = 1; kind <= kStatKinds; ++kind) {
    if (kind > 1) text += '_';
    text += GetStatLabel(kind);
  }
  return text;
}

void TUIwnd_create_newrole::GetStatStrings(std::string* values, std::string* labels) const {
  *values = BuildStatValues();
  *labels = BuildStatLabels();
}

void TUIwnd_create_newrole::RecordKvGamePlogTask() {
  SendPlog("TUIwnd_create_newrole::RecordKvGamePlogTask", "show_create_char", "", "", false);
}

void TUIwnd_create_newrole::ReportPlogAfterCreate(const char* step) {
  SendPlog("TUIwnd_create_newrole::ReportPlogAfterCreate", "after_create", CreateRoleMode(), step, false);
}

void TUIwnd_create_newrole::ReportPlogDownloadFinished() {
  SendPlog("TUIwnd_create_newrole::ReportPlogDownloadFinished", "minigame_download_finish", "", "", false);
}

// Of the four reports, the one that carries the page's counters.
void TUIwnd_create_newrole::ReportPlogStay() {
  SendPlog("TUIwnd_create_newrole::RecordKvGamePlogTask", "stay_in_create_char", CreateRoleMode(), "", true);
}

// Shared end of the four reports. Without the login interface, its account or its remote object,
// the report is dropped with no log line.
void TUIwnd_create_newrole::SendPlog(const char* log_name, const char* event, const char* mode, const char* step,
                                     bool stay) {
  InterfacePtr<ILoginInterface> login(HostComponent());
  const AccountRecord* account = login ? login->GetAccountInfo() : nullptr;
  ILoginInterface::Remote* remote = login ? login->GetRemote() : nullptr;
  if (account == nullptr || remote == nullptr) return;
  // Logged after the checks, so a name in the log means that the record went on to SendPlogReport.
  g_Log<LogCat::SystemLog, LogLevel::info>(log_name);
  VersionKvGamePlogData record;
  record.event_name = event;
  record.account_value = static_cast<long long>(account->account_id);
  record.value_b = 0;
  record.account_value_b = static_cast<std::int32_t>(account->login_type);
  record.account_value_c = static_cast<std::int32_t>(account->client_type);
  record.create_role_mode = mode;
  record.extra_text = step;
  // The other reports leave open_key and open_id as the record was constructed.
  if (stay) {
    // Only the page's counters go into the first two texts, as the log
    // lines show them.
    GetStatStrings(&record.open_key, &record.open_id);
    g_Log<LogCat::SystemLog, LogLevel::info>("[create_role] plog openkey:", record.open_key.c_str());
    g_Log<LogCat::SystemLog, LogLevel::info>("[create_role] plog openid:", record.open_id.c_str());
  }
  remote->SendPlogReport(record);
}

}  // namespace KOV_CLIENT
