#include "qos/qos_manager.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <tuple>
#include <vector>

#include "core/log/log.h"
#include "qos/qos_sender.h"

namespace {

constexpr int kLastType = 30;
constexpr int kTypeWithoutPackage = 18;
constexpr int kLeaveType = 5;

std::atomic<bool> g_leave_reported{false};

bool IsSampled(int type) { return type == 6 || type == 11 || type == 15 || type == 16; }

void CopyText(char (&field)[128], const std::string& text) {
  const std::size_t n = text.size() < sizeof field ? text.size() : sizeof field - 1;
  std::memcpy(field, text.data(), n);
  field[n] = '\0';
}

}  // namespace

bool g_QosLeaveReported() { return g_leave_reported.load(); }

CRQosManger::CRQosManger() : creation_time_(static_cast<std::int64_t>(std::time(nullptr))) {
  for (int type = 1; type <= kLastType; ++type)
    if (type != kTypeWithoutPackage)
      packages_.emplace(std::piecewise_construct, std::forward_as_tuple(type), std::forward_as_tuple(type));
  SetIntValue(10001, static_cast<int>(static_cast<std::uint32_t>(creation_time_)));
  g_LogInfo1("CRQosManger::CRQosManger end");
}

int CRQosManger::Init(int nType) {
  if (nType < 0) g_LogInfo2a("CRQosManger::Init end nType ", nType);
  return 0;
}

void CRQosManger::SetSender(IRQosReponse* sender) {
  std::lock_guard lock(main_lock_);
  sender_ = sender;
}

void CRQosManger::SetOpenResult(int result) {
  std::lock_guard lock(main_lock_);
  open_result_ = result;
}

void CRQosManger::FillBase(PACKGE_BASE& package) {
  package.zone_id = GetIntValue(45);
  package.running_env = GetIntValue(72);
  CopyText(package.client_address, GetStringValue(6));
  CopyText(package.role_name, GetStringValue(16));
  CopyText(package.account, GetStringValue(134));
  package.client_code1 = GetIntValue(10014);
  package.client_code2 = GetIntValue(10028);
}

int CRQosManger::Report(int type, int qos_id) {
  IRQosReponse* sender = nullptr;
  int open_result = -1;
  {
    std::lock_guard lock(main_lock_);
    sender = sender_;
    open_result = open_result_;
  }
  if (sender == nullptr) {
    g_LogError1("qos response null");
    return -1;
  }
  if (open_result != 0) {
    g_LogError1("qos init fail");
    return -1;
  }
  const unsigned sample = static_cast<unsigned>(GetIntValue(1)) % 100;
  auto it = packages_.find(type);
  if (it == packages_.end()) {
    g_LogInfo1("pPackageQos == NULL");
    return -2;
  }
  if (IsSampled(type) && sample != 1) return 0;
  if (type == kLeaveType && g_leave_reported.exchange(true)) return 0;

  PACKGE_BASE& package = it->second;
  FillBase(package);
  std::vector<int> integers;
  std::vector<std::string> texts;
  package.AppendFields(integers, texts);
  const int result = sender->SendReport(integers, texts, qos_id);

  g_Log<LogCat::SystemLog, LogLevel::info>("RQos Reponse: type: ", type, " length: ", result);
  for (std::size_t i = 0; i < integers.size(); ++i)
    g_Log<LogCat::SystemLog, LogLevel::info>("int", static_cast<int>(i + 1), ": ", integers[i]);
  for (std::size_t i = 0; i < texts.size(); ++i)
    g_Log<LogCat::SystemLog, LogLevel::info>("string", static_cast<int>(i + 1), ": ", texts[i]);
  return result;
}

void CRQosManger::SetIntValue(int key, int value) { integers_[key] = value; }

void CRQosManger::SetValue(int key, const std::string& text) { texts_[key] = text; }

void CRQosManger::SetStringValue(int key, const std::string& name, int number) {
  std::string text = GetStringValue(key);
  if (text.size() >= 128) return;
  char digits[16];
  std::snprintf(digits, sizeof digits, "%d", number);
  text += name;
  text += ':';
  text += digits;
  text += ',';
  texts_[key] = std::move(text);
}

const std::string& CRQosManger::GetStringValue(int key) {
  static const std::string empty;
  auto it = texts_.find(key);
  return it == texts_.end() ? empty : it->second;
}

int CRQosManger::GetIntValue(int key) {
  auto it = integers_.find(key);
  return it == integers_.end() ? 0 : it->second;
}
