#pragma once
// A line of text and images over a native image text (kind 20), always a
// child, which can size itself to its content.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/client_frame/tui_framework_imp/tui_control/tui_wnd.h"

namespace KOV_CLIENT {

// One item of an image text; its bytes are filled by the window that shows it.
struct ImageTextItem {
  std::array<std::uint8_t, 1060> bytes{};
};

class TUIImageText : public TUIWnd {
 public:
  // Record RichTextData (the fourth flag set, the value 4); the style
  // block's flags_b[0] set and size pair (15, 15).
  TUIImageText();
  // Frees the items with the widget.
  ~TUIImageText() override;
  // The parent is required. TextOpA and TextOpB with true, and the item
  // callback leading to OnImageTextEvent.
  int Create(IUIWnd* parent) override;
  // The base behaviour, then with auto-size the right edge at the content's
  // width + 6.
  void OnNativeEventC() override;

  virtual void TextOpC();
  // wnd_signal::kImageTextItem with both texts in GB18030.
  virtual void OnImageTextEvent(const wchar_t* a, const wchar_t* b);

  // A zeroed item, owned by the widget.
  ImageTextItem* AddItem();
  std::size_t ItemCount() const { return m_items.size(); }
  // On unless a window turns it off.
  void SetAutoSize(bool on) { m_autoSize = on; }
  bool IsAutoSize() const { return m_autoSize; }

  // Layout keys.
  void SetItemGap(int gap);
  void SetImageOffset(int offset);
  void SetMRImageOffset(int screen_width, int screen_height, int offset);
  // Horizontal, then vertical alignment.
  void SetTextAlign(int horizontal, int vertical);

 private:
  std::vector<std::unique_ptr<ImageTextItem>> m_items;
  bool m_autoSize = true;
};

}  // namespace KOV_CLIENT
