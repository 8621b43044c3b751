#include "client_flow/loading/tui_web_quick_loading.h"

#include "core/log/log.h"
#include "engine/renderer.h"
#include "platform/client_frame/tui_framework_imp/tui_control/wnd_signals.h"

namespace KOV_CLIENT {
namespace {

constexpr UIRect kDesignScreen{0, 1200, 1920, 0};

struct ScreenSize {
  int width, height;
};
constexpr ScreenSize kWholeScreenSizes[] = {{1920, 1080}, {1280, 768}, {1280, 720}, {1366, 768}};

void SetChildRecord(TUIWnd& child, const char* name, const char* image, const UIRect* rect) {
  WndData* data = child.GetWndData();
  if (data == nullptr) return;
  child.SetDataName(name);
  if (image != nullptr) child.SetDataResourceID(image);
  if (rect != nullptr) data->rect = *rect;
}

}  // namespace

TUIweb_quick_loadingRes::~TUIweb_quick_loadingRes() = default;

int TUIweb_quick_loadingRes::Create(IUIWnd* parent) {
  InitWndData();
  if (TUIDialog::Create(parent) != 0) return -1;
  InitChildData();
  CreateChildren();
  InitMultiResolution();
  RegisterLayoutRes();
  return 0;
}

void TUIweb_quick_loadingRes::InitWndData() {
  if (WndData* data = GetWndData()) {
    SetDataName("web_quick_loading");
    SetDataResourceID("");
    data->rect = kDesignScreen;
  }
}

void TUIweb_quick_loadingRes::InitChildData() {
  SetChildRecord(Image7, "Image7", "Sys_Black", &kDesignScreen);
  constexpr UIRect kLogo{0, 268, 464, 0};
  SetChildRecord(back_img, "back_img", "newhome_jiazai_logo", &kLogo);
  SetChildRecord(progress_img_back, "progress_img_back", "LoadingBarBkg", nullptr);
  SetChildRecord(progress_img, "progress_img", "LoadingBar", nullptr);
  SetChildRecord(prompt_text, "prompt_text", nullptr, nullptr);
  prompt_text.SetDataCaption("正在加载资源，请稍等片刻哦~");
  prompt_text.SetDataFontID("jiazai_bailan_36");
  SetChildRecord(progress_text, "progress_text", nullptr, nullptr);
  progress_text.SetDataCaption("25%");
  progress_text.SetDataFontID("jiazai_bai_40");
}

void TUIweb_quick_loadingRes::CreateChildren() {
  for (TUIWnd* child :
       {static_cast<TUIWnd*>(&Image7), static_cast<TUIWnd*>(&back_img), static_cast<TUIWnd*>(&progress_img_back),
        static_cast<TUIWnd*>(&progress_img), static_cast<TUIWnd*>(&prompt_text), static_cast<TUIWnd*>(&progress_text)})
    child->CreateChild(this);
  progress_text.SetMRPosition(1280, 1024, 0, 60);
  prompt_text.SetMRPosition(1280, 1024, 0, 60);
}

void TUIweb_quick_loadingRes::InitMultiResolution() {
  for (const ScreenSize& size : kWholeScreenSizes) SetMRRect(size.width, size.height, 0, size.height, size.width, 0);
  SetMRRectNarrow(0, 1200, 1600, 0);
}

void TUIweb_quick_loadingRes::RegisterLayoutRes() {
  IUIResourceRegistry* registry = GetHostUI() != nullptr ? GetHostUI()->GetUIResourceRegistry() : nullptr;
  if (registry == nullptr) return;
  for (const char* image : {"LoadingBar", "LoadingBarBkg", "newhome_jiazai_logo", "Sys_Black"})
    registry->RegisterImage(image);
}

TUIweb_quick_loading::~TUIweb_quick_loading() = default;

int TUIweb_quick_loading::Create(IUIWnd* parent) {
  if (TUIweb_quick_loadingRes::Create(parent) != 0) return -1;
  SetLayer(kLoadingLayer);
  SetZLevel(4);
  ShowWindow(false);
  Refresh();
  prompt_text.SetCaption("玩命加载新玩意儿，下次不用再等待！");
  progress_img_back.ShowWindow(false);
  progress_img.ShowWindow(false);
  return 0;
}

void TUIweb_quick_loading::SetProgress(int percentage) {
  char line[32];
  g_SafeSprintf(line, sizeof line, "%d%%", percentage);
  progress_text.SetText(line);
  IUIWnd* logo = back_img.GetNativeWnd();
  IUIRenderObject* render = logo != nullptr ? logo->GetRenderObject() : nullptr;
  ZARO::IMaterial* material = render != nullptr ? render->GetMaterial() : nullptr;
  if (material != nullptr) material->SetFloat("pv", static_cast<float>(percentage) / 100.0f);
}

void TUIweb_quick_loading::EmitSerialSignal() { EmitSignal(wnd_signal::kMessageBox, GetInstanceID()); }

}  // namespace KOV_CLIENT
