#include "os/management.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <mutex>
#include <utility>
#include <vector>

#include "drm.h"
#include "os/management_stand_in.h"

namespace os {
namespace {

constexpr std::size_t kSteps = static_cast<std::size_t>(ManagementStep::kNext) + 1;

struct Failure {
  ManagementResult result = kManagementOk;
  int remaining = 0;  // -1: every call
};

struct State {
  std::mutex mutex;
  std::array<Failure, kSteps> failures;
  bool simulated = false;
  std::vector<SimulatedController> controllers;
  ManagementOpen open;
};

// Never destroyed: the QoS reporter thread may query while the process ends.
State& TheState() {
  static auto* state = new State;
  return *state;
}

// The step's answer: its failure while one is left, else success.
ManagementResult Answer(ManagementStep step) {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  Failure& f = s.failures[static_cast<std::size_t>(step)];
  if (f.remaining == 0) return kManagementOk;
  if (f.remaining > 0) --f.remaining;
  return f.result;
}

void CountObject(int change) {
  std::lock_guard lock(TheState().mutex);
  TheState().open.objects += change;
}

// The instrumentation gives its unsigned 32-bit properties as signed ones,
// and memory past them as the last whole MiB below 4 GiB.
constexpr std::uint64_t kLargestValue = 0xFFF00000u;

ManagementValue Int32Value(std::uint64_t value) {
  const auto bits = static_cast<std::uint32_t>(value > kLargestValue ? kLargestValue : value);
  ManagementValue v;
  v.type = ManagementValue::Type::kInt32;
  v.integer = static_cast<std::int32_t>(bits);
  return v;
}

ManagementValue TextValue(const std::string& ascii) {
  ManagementValue v;
  v.type = ManagementValue::Type::kText;
  v.text.assign(ascii.begin(), ascii.end());
  return v;
}

SimulatedController ControllerOf(const DrmCard& card) {
  SimulatedController properties;
  std::string ids = card.vendor.empty() && card.device.empty() ? std::string() : card.vendor + ":" + card.device;
  std::string description = card.driver;
  if (!ids.empty()) description += (description.empty() ? "" : " ") + ids;
  if (!description.empty()) properties[L"Description"] = TextValue(description);
  if (card.memory_bytes) properties[L"AdapterRAM"] = Int32Value(*card.memory_bytes);
  if (card.mode) {
    properties[L"CurrentHorizontalResolution"] = Int32Value(card.mode->width);
    properties[L"CurrentVerticalResolution"] = Int32Value(card.mode->height);
  }
  return properties;
}

std::vector<SimulatedController> VideoControllers() {
  {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    if (s.simulated) return s.controllers;
  }
  std::vector<SimulatedController> controllers;
  for (const DrmCard& card : ReadDrmCards()) controllers.push_back(ControllerOf(card));
  return controllers;
}

// Each object counts itself while it is alive, until released.
template <class Face>
class Counted : public Face {
 public:
  Counted() { CountObject(1); }
  Counted(const Counted&) = delete;
  Counted& operator=(const Counted&) = delete;
  void Release() override {
    CountObject(-1);
    delete this;
  }

 protected:
  virtual ~Counted() = default;
};

class Object final : public Counted<ManagementObject> {
 public:
  explicit Object(SimulatedController properties) : properties_(std::move(properties)) {}
  ManagementResult Get(const wchar_t* property, ManagementValue* value) override {
    const auto it = properties_.find(property != nullptr ? property : L"");
    *value = it != properties_.end() ? it->second : ManagementValue{};
    return kManagementOk;
  }

 private:
  SimulatedController properties_;
};

class Enumerator final : public Counted<ManagementEnumerator> {
 public:
  explicit Enumerator(std::vector<SimulatedController> controllers) : controllers_(std::move(controllers)) {}
  ManagementResult Next(std::uint32_t, ManagementObject** object) override {
    *object = nullptr;
    if (const ManagementResult failed = Answer(ManagementStep::kNext); failed != kManagementOk) return failed;
    if (next_ == controllers_.size()) return kManagementNoMore;
    *object = new Object(controllers_[next_++]);
    return kManagementOk;
  }

 private:
  std::vector<SimulatedController> controllers_;
  std::size_t next_ = 0;
};

class Services final : public Counted<ManagementServices> {
 public:
  ManagementResult SetProxySecurity(int, int) override { return Answer(ManagementStep::kProxy); }
  ManagementResult CreateInstanceEnum(const wchar_t* class_name, int, ManagementEnumerator** enumerator) override {
    *enumerator = nullptr;
    if (const ManagementResult failed = Answer(ManagementStep::kEnumerate); failed != kManagementOk) return failed;
    if (class_name == nullptr || std::wstring(class_name) != L"Win32_VideoController") return kManagementFailed;
    *enumerator = new Enumerator(VideoControllers());
    return kManagementOk;
  }
};

class Locator final : public Counted<ManagementLocator> {
 public:
  ManagementResult ConnectServer(const wchar_t* namespace_path, ManagementServices** services) override {
    *services = nullptr;
    if (const ManagementResult failed = Answer(ManagementStep::kConnect); failed != kManagementOk) return failed;
    if (namespace_path == nullptr || std::wstring(namespace_path) != L"root\\cimv2") return kManagementFailed;
    *services = new Services;
    return kManagementOk;
  }
};

template <class T>
bool FitInto(std::int64_t value, bool unsigned_bits, T* out) {
  if (unsigned_bits) {
    const auto u = static_cast<std::uint64_t>(value);
    if (u > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return false;
    *out = static_cast<T>(u);
    return true;
  }
  if (value < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
      value > static_cast<std::int64_t>(std::numeric_limits<T>::max()))
    return false;
  *out = static_cast<T>(value);
  return true;
}

template <class T>
bool Convert(const ManagementValue& value, T* out) {
  using Type = ManagementValue::Type;
  switch (value.type) {
    case Type::kNull: return false;
    case Type::kText: {
      std::string digits;
      for (const wchar_t c : value.text) {
        if (c > 0x7F) return false;
        digits += static_cast<char>(c);
      }
      std::int64_t number = 0;
      const char* end = digits.data() + digits.size();
      auto [next, error] = std::from_chars(digits.data(), end, number);
      return !digits.empty() && error == std::errc() && next == end && FitInto(number, false, out);
    }
    default: return FitInto(value.integer, value.type == Type::kUInt64, out);
  }
}

}  // namespace

bool ManagementValueToInt32(const ManagementValue& value, std::int32_t* out) { return Convert(value, out); }
bool ManagementValueToUInt32(const ManagementValue& value, std::uint32_t* out) { return Convert(value, out); }

ManagementResult InitializeManagement() {
  {
    std::lock_guard lock(TheState().mutex);
    ++TheState().open.initialisations;
  }
  return Answer(ManagementStep::kInitialize);
}

void UninitializeManagement() {
  std::lock_guard lock(TheState().mutex);
  --TheState().open.initialisations;
}

ManagementResult InitializeManagementSecurity(int, int) { return Answer(ManagementStep::kSecurity); }

ManagementResult CreateManagementLocator(ManagementLocator** locator) {
  *locator = nullptr;
  if (const ManagementResult failed = Answer(ManagementStep::kLocator); failed != kManagementOk) return failed;
  *locator = new Locator;
  return kManagementOk;
}

void FailManagementStep(ManagementStep step, ManagementResult result, int count) {
  std::lock_guard lock(TheState().mutex);
  TheState().failures[static_cast<std::size_t>(step)] = Failure{result, count};
}

void SimulateVideoControllers(std::vector<SimulatedController> controllers) {
  std::lock_guard lock(TheState().mutex);
  TheState().simulated = true;
  TheState().controllers = std::move(controllers);
}

void UseDrmFolder(std::string folder) { SetDrmFolder(std::move(folder)); }

void UseRealManagement() {
  {
    std::lock_guard lock(TheState().mutex);
    State& s = TheState();
    s.failures = {};
    s.simulated = false;
    s.controllers.clear();
  }
  SetDrmFolder("/sys/class/drm");
}

ManagementOpen OpenManagement() {
  std::lock_guard lock(TheState().mutex);
  return TheState().open;
}

}  // namespace os
