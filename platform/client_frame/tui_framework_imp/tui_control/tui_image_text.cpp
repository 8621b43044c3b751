/*
 * Lays out text and images in a native rich-text window and fits the window's width to the
 * content. The constructor presets the record that Create hands to the host; Create then switches
 * on two text options and hooks the item callback, which comes back as a signal with narrowed
 * texts. The widget also owns a list of raw item buffers, handed out by AddItem.
 */
#include "platform/client_frame/tui_framework_imp/tui_control/tui_image_text.h"

#include <new>
#include <string>

#include "core/assert.h"
#include "core/text/text_convert.h"
#include "platform/client_frame/tui_framework_imp/tui_control/host_callback.h"
#include "platform/client_frame/tui_framework_imp/tui_control/wnd_signals.h"
#include "platform/client_frame/tui_framework_imp/tui_control/wnd_text.h"

namespace KOV_CLIENT {
namespace {

// What the auto-sized window keeps right of its content.
constexpr int kAutoSizeMargin = 6;

}  // namespace

TUIImageText::TUIImageText() {
  MakeWndData<RichTextData>();
  auto* data = WndDataAs<RichTextData>();
  if (data == nullptr) return;
  data->flags_r[3] = 1;
  data->value_minus_3 = 4;
  data->flags_b[0] = 1;
  data->size_pair[0] = 15;
  data->size_pair[1] = 15;
}

TUIImageText::~TUIImageText() { DeleteWndData(); }

int TUIImageText::Create(IUIWnd* parent) {
  KOV_ASSERT(parent != nullptr);
  if (parent == nullptr || GetNativeWnd() != nullptr) return -1;
  const int rc = CreateHostWnd(20, GetWndData(), parent);
  // The host's code is returned unchanged, so callers may see failures other than the -1 of the
  // guard above.
  if (rc != 0) return rc;
  if (auto* text = NativeAs<IUIRichText>()) {
    text->TextOpA(true);
    text->TextOpB(true);
    text->SetItemCallback(&HostCallback<&TUIImageText::OnImageTextEvent>::Call);
  }
  return 0;
}

void TUIImageText::OnNativeEventC() {
  // The base runs first, so the width set below has the last word on the right edge.
  TUIWnd::OnNativeEventC();
  auto* text = NativeAs<IUIRichText>();
  if (!m_autoSize || text == nullptr) return;
  int width = 0, height = 0;
  text->GetContentSize(&width, &height);
  UIRect rect = *GetNativeWnd()->GetRect();
  // Only the right edge changes, and it is set as a coordinate without adding rect.left: content
  // 100 wide gives right = 106. The measured height is not used.
  rect.right = width + kAutoSizeMargin;
  GetNativeWnd()->SetRect(&rect);
}

void TUIImageText::TextOpC() { ForwardTo(&IUIRichText::TextOpC); }

void TUIImageText::OnImageTextEvent(const wchar_t* a, const wchar_t* b) {
  EmitSignal(wnd_signal::kImageTextItem, GetInstanceID(), g_NarrowText(a), g_NarrowText(b));
}

ImageTextItem* TUIImageText::AddItem() {
  // Each item has its own allocation, so pointers handed out earlier stay valid when the vector
  // grows. They end with the widget, and callers must not delete them.
  m_items.push_back(std::make_unique<ImageTextItem>());
  return m_items.back().get();
}

void TUIImageText::SetItemGap(int v) { ForwardTo(&IUIRichText::SetItemGap, v); }
void TUIImageText::SetImageOffset(int v) { ForwardTo(&IUIRichText::SetImageOffset, v); }
void TUIImageText::SetMRImageOffset(int w, int h, int v) { ForwardTo(&IUIRichText::SetMRImageOffset, w, h, v); }
void TUIImageText::SetTextAlign(int horizontal, int vertical) {
  ForwardTo(&IUIRichText::SetHorizontalAlign, horizontal);
  ForwardTo(&IUIRichText::SetVerticalAlign, vertical);
}

}  // namespace KOV_CLIENT
