// Random text as the full web loading window's tips file: read through the
// outside XML DOM, then a tip drawn. Nothing crashes, there are never more
// tips than the text has "Item" tags, each is bounded by the text's size,
// and the line shows one of them.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "client_flow/loading/tui_web_full_loading.h"
#include "core/registry/rumo_registry_access.h"
#include "fuzz/fuzz_input.h"
#include "host/headless_host.h"
#include "vfs/stand_in.h"

namespace {

using KOV_CLIENT::fuzz::Check;

class TipsWorld {
 public:
  TipsWorld() : root_(std::filesystem::temp_directory_path() / ("fuzz_loading_tips_" + std::to_string(::getpid()))) {
    g_GetRumoRegistry()->ObtainLogger()->SetLevel(10, 300);
    std::filesystem::create_directories(root_ / "level");
    VFS::SetStoreRoot(root_.string());
    host_.GetWndManagerFactory()->CreateWndManager(&ui_, nullptr, 0, 0, 1024, 768, 0, nullptr, 0, nullptr);
    host_.journal().SetEnabled(false);
    Check(window_.CreateTopLevel(ui_) == 0);
  }
  ~TipsWorld() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  void Run(const std::string& text) {
    std::ofstream(root_ / "level" / "loading_assistant_info.xml", std::ios::binary | std::ios::trunc) << text;
    window_.LoadToolTips();
    // Either the former tips stayed (no list read) or the list came from
    // this text: one tip per "Item" tag at most, none longer than four bytes
    // per byte of the text (a byte that is not UTF-8 becomes U+FFFD, four
    // bytes in GB18030).
    const std::vector<std::string>& tips = window_.GetTips();
    std::size_t items = 0;
    for (std::size_t at = text.find("<Item"); at != std::string::npos; at = text.find("<Item", at + 1)) ++items;
    bool fits = tips.size() <= items;
    for (const std::string& tip : tips) fits = fits && tip.size() <= 4 * text.size();
    Check(fits || tips == former_);
    const std::string drawn = window_.GetToolTipStr();
    bool listed = tips.empty() && drawn.empty();
    for (const std::string& tip : tips) listed = listed || tip == drawn;
    Check(listed);
    former_ = tips;
  }

 private:
  std::filesystem::path root_;
  headless_host::Host host_;
  KOV_CLIENT::HostUI* ui_ = nullptr;
  KOV_CLIENT::TUIweb_full_loading window_;
  std::vector<std::string> former_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static TipsWorld* world = new TipsWorld;
  world->Run(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
