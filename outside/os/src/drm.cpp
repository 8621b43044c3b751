#include "drm.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string_view>

namespace os {
namespace {

namespace fs = std::filesystem;

struct Folder {
  std::mutex mutex;
  std::string path = "/sys/class/drm";
};

// Never destroyed: the QoS reporter thread may read it while the process ends.
Folder& TheFolder() {
  static auto* folder = new Folder;
  return *folder;
}

std::string FirstLine(const fs::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
  return line;
}

// "card<digits>" and nothing more: its number.
std::optional<unsigned> CardNumber(const std::string& name) {
  if (name.rfind("card", 0) != 0 || name.size() == 4) return std::nullopt;
  unsigned number = 0;
  const char* end = name.data() + name.size();
  auto [next, error] = std::from_chars(name.data() + 4, end, number);
  if (error != std::errc() || next != end) return std::nullopt;
  return number;
}

std::string PciId(const fs::path& file) {
  std::string id = FirstLine(file);
  if (id.rfind("0x", 0) == 0) id.erase(0, 2);
  return id;
}

std::optional<std::uint64_t> Bytes(const fs::path& file) {
  const std::string text = FirstLine(file);
  std::uint64_t value = 0;
  auto [next, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || next != text.data() + text.size()) return std::nullopt;
  return value;
}

// "1920x1080" (a mode may carry a suffix, as "1920x1080i").
std::optional<DrmMode> Mode(std::string_view text) {
  DrmMode mode;
  const char* end = text.data() + text.size();
  auto [x, e1] = std::from_chars(text.data(), end, mode.width);
  if (e1 != std::errc() || x == end || *x != 'x') return std::nullopt;
  auto [rest, e2] = std::from_chars(x + 1, end, mode.height);
  if (e2 != std::errc() || rest == x + 1) return std::nullopt;
  return mode;
}

std::optional<DrmMode> ConnectorMode(const fs::path& folder, const std::string& card) {
  std::vector<std::string> connectors;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(card + "-", 0) == 0) connectors.push_back(name);
  }
  std::sort(connectors.begin(), connectors.end());
  for (const std::string& name : connectors) {
    const fs::path connector = folder / name;
    if (FirstLine(connector / "status") != "connected" || FirstLine(connector / "enabled") != "enabled") continue;
    if (auto mode = Mode(FirstLine(connector / "modes"))) return mode;
  }
  return std::nullopt;
}

}  // namespace

void SetDrmFolder(std::string folder) {
  std::lock_guard lock(TheFolder().mutex);
  TheFolder().path = std::move(folder);
}

std::vector<DrmCard> ReadDrmCards() {
  fs::path folder;
  {
    std::lock_guard lock(TheFolder().mutex);
    folder = TheFolder().path;
  }
  std::vector<std::pair<unsigned, std::string>> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (auto number = CardNumber(name)) names.emplace_back(*number, name);
  }
  std::sort(names.begin(), names.end());
  std::vector<DrmCard> cards;
  for (const auto& [number, name] : names) {
    const fs::path device = folder / name / "device";
    DrmCard card;
    std::error_code link_error;
    const fs::path driver = fs::read_symlink(device / "driver", link_error);
    if (!link_error) card.driver = driver.filename().string();
    card.vendor = PciId(device / "vendor");
    card.device = PciId(device / "device");
    card.memory_bytes = Bytes(device / "mem_info_vram_total");
    card.mode = ConnectorMode(folder, name);
    cards.push_back(std::move(card));
  }
  return cards;
}

}  // namespace os
