/*
 * Builds the windows that the headless host gives out in place of drawn controls. MakeNativeWindow
 * picks a class by kind number, and that class joins a NativeWindow with a face, which implements
 * the control's interface and passes the calls back into the same window. Setters are recorded
 * through Told, callbacks are kept under their method's name through Register, and many results
 * come from Answer. Some faces also keep state, such as a text, a check mark or a scroll position,
 * so that a caller reads back what it set. Click and Type act for the user: they change that state
 * and fire the callbacks by name.
 */
#include "native_controls.h"

#include <cwchar>

#include "wnd_manager.h"

namespace headless_host {
namespace {

using namespace KOV_CLIENT;

// Every face records into its window, under its own operation names.
class Face {
 protected:
  // prefix: a literal, put before every operation's name.
  explicit Face(NativeWindow& window, const char* prefix = "") : w_(window), prefix_(prefix) {}
  // Callers pass __func__ as the operation, so the method's own name becomes the recorded name and
  // renaming a method changes the record. The Recording test comes first to spare building the
  // string when nothing is kept.
  template <class... A>
  void Told(const char* operation, const A&... values) {
    if (w_.Recording()) w_.Told((std::string(prefix_) + operation).c_str(), values...);
  }
  // Unlike Told this does not ask whether the window is recording, because a callback has to be
  // there for a later Fire in either case. The name is the key that Fire uses, so both sides must
  // spell it alike.
  template <class F>
  void Register(const char* operation, F function, std::intptr_t context = 0) {
    // Without a prefix the name is passed on as it is, and no string is put together here.
    if (*prefix_ == '\0') {
      w_.Register(operation, context, function);
    } else {
      w_.Register(std::string(prefix_) + operation, context, function);
    }
  }
  // For settings that belong to one screen size: the width and height go apart from the values, so
  // the window can tell one resolution's setting from another's.
  template <class... A>
  void ToldForScreen(const char* operation, int screen_width, int screen_height, const A&... values) {
    if (w_.Recording())
      w_.ToldForScreen((std::string(prefix_) + operation).c_str(), screen_width, screen_height, values...);
  }
  // The prefix counts here as well: PassA on a drop list's bar asks for the answer
  // "ScrollBar.PassA", while a scroll bar window asks for "PassA".
  int Answer(const char* operation) const { return w_.Answer(std::string(prefix_) + operation); }
  // The window this face is a part of, or for a drop list's bar the window of the list. It is held
  // by reference and not owned.
  NativeWindow& w_;
  // Only the pointer is kept, so the text has to outlive the face; a string literal does.
  const char* prefix_;
};

class StaticTextFace : public IUIStaticText, Face {
 public:
  explicit StaticTextFace(NativeWindow& w) : Face(w) {}
  void SetText(const wchar_t* text) override { Told(__func__, text); }
  void SetTextAlign(int h, int v) override { Told(__func__, h, v); }
};

class ImageFace : public IUIImage, Face {
 public:
  explicit ImageFace(NativeWindow& w) : Face(w) {}
  void SetEventCallbackA(HostEventCallback f) override { Register(__func__, f); }
  void SetEventCallbackB(HostEventCallback f) override { Register(__func__, f); }
  void SetEventCallbackC(HostEventCallback f) override { Register(__func__, f); }
  void SetVisibleRange(int start, int end) override { Told(__func__, start, end); }
};

class ButtonFace : public IUIButton, Face {
 public:
  explicit ButtonFace(NativeWindow& w) : Face(w) {}
  // Asks the window for an answer and records nothing, so a caller that polls the state does not
  // fill the journal.
  int GetButtonState() override { return Answer(__func__); }
  void SetButtonEventCallback(void* c, HostIntCallback f) override {
    // The caller's context pointer travels as an integer, the one form in which Register takes a
    // context.
    Register(__func__, f, reinterpret_cast<std::intptr_t>(c));
  }
  void SetMRTextOffsetX(int a, int b, int c) override { ToldForScreen(__func__, a, b, c); }
  void SetMRTextOffsetY(int a, int b, int c) override { ToldForScreen(__func__, a, b, c); }
  void Enable() override { Told(__func__); }
  void Disable() override { Told(__func__); }
  // The pattern for operations with a result: record the call first, then return the answer set
  // for the same name.
  int ButtonOpA() override {
    Told(__func__);
    return Answer(__func__);
  }
  int ButtonOpB() override {
    Told(__func__);
    return Answer(__func__);
  }
};

class CheckBoxFace : public IUICheckBox, Face {
 public:
  explicit CheckBoxFace(NativeWindow& w) : Face(w) {}
  int CheckOpA(int v) override {
    Told(__func__, v);
    return Answer(__func__);
  }
  int CheckOpB(int v) override {
    Told(__func__, v);
    return Answer(__func__);
  }
  // Gives the box's own state and not a prepared answer, so it follows SetChecked, SetCheck and
  // the user's clicks.
  bool IsChecked() override { return checked_; }
  void SetChecked(bool v) override {
    Told(__func__, v);
    checked_ = v;
  }
  void Enable() override { Told(__func__); }
  void Disable() override { Told(__func__); }
  void SetCheck(bool v) override {
    Told(__func__, v);
    checked_ = v;
  }
  void SetAlignOffset(int v) override { Told(__func__, v); }
  void SetAlignOffsetY(int v) override { Told(__func__, v); }
  void SetTextAlign(int v) override { Told(__func__, v); }
  void SetMode(int v) override { Told(__func__, v); }
  void SetMRTextOffsetX(int a, int b, int c) override { ToldForScreen(__func__, a, b, c); }
  void SetMRTextOffsetY(int a, int b, int c) override { ToldForScreen(__func__, a, b, c); }

 protected:
  // Protected, so the face ends as a part of its window and cannot be deleted through a
  // CheckBoxFace pointer.
  ~CheckBoxFace() = default;
  // Flips the box without a Told, since the change comes from the user and is no call made on the
  // control.
  void TurnOver() { checked_ = !checked_; }

 private:
  bool checked_ = false;
};

// Serves both as a window of its own and as the bar inside a drop list, where the prefix keeps its
// names apart from the list's. The lengths and the position are kept just as given, with no
// clamping: after SetTotalLength(100) and SetPosition(500), GetPosition returns 500. Setting the
// position does not fire the scroll callback.
class ScrollBarFace : public I_ScrollBar_Adv, Face {
 public:
  explicit ScrollBarFace(NativeWindow& w, const char* prefix = "") : Face(w, prefix) {}
  void SetScrollCallback(ScrollCallback f) override { Register(__func__, f); }
  void SetReleaseCallback(HostIntIntCallback f) override { Register(__func__, f); }
  void SetButtonHeight(int v) override { Told(__func__, v); }
  int GetTotalLength() override { return total_; }
  int GetPageLength() override { return page_; }
  void SetTotalLength(int v) override {
    Told(__func__, v);
    total_ = v;
  }
  void SetPageLength(int v) override {
    Told(__func__, v);
    page_ = v;
  }
  int PassA(int v) override {
    Told(__func__, v);
    return Answer(__func__);
  }
  void SetPosition(int v) override {
    Told(__func__, v);
    position_ = v;
  }
  int GetPosition() override { return position_; }
  void SetEndButtonSize(int v) override { Told(__func__, v); }
  void SetUpDownSize(int v) override { Told(__func__, v); }
  void SetVertical(bool v) override { Told(__func__, v); }
  void SetScrollAlways(bool v) override { Told(__func__, v); }
  void SetFixSize(int v) override { Told(__func__, v); }
  void SetHeadTailSize(int a, int b) override { Told(__func__, a, b); }
  void SetScrollRes(const wchar_t* t) override { Told(__func__, t); }
  void SetScrollBack(const wchar_t* t) override { Told(__func__, t); }
  void SetAniEnable(bool v) override { Told(__func__, v); }
  int PassB(int v) override {
    Told(__func__, v);
    return Answer(__func__);
  }
  void SetAnimating(bool v) override { Told(__func__, v); }

 private:
  // All three start at 0, which is what the getters return until the matching setter has been
  // called.
  int total_ = 0, page_ = 0, position_ = 0;
};

class DropListFace : public IUIDropList, Face {
 public:
  // The bar gets the list's own window, so its calls land in the list's record as
  // "ScrollBar.SetTotalLength" and so on.
  explicit DropListFace(NativeWindow& w) : Face(w), bar_(w, "ScrollBar.") {}
  void AddItem(const DropListItem* item, int position) override {
    // A null item is recorded but not added, so it takes up no index in items_.
    if (item == nullptr) return Told(__func__, "null", position);
    Told(__func__, item->value, item->text, item->second_text, item->flag != 0, static_cast<int>(item->zero), position);
    // The text is copied to the end of the list, so the index that SetCurSel uses follows the
    // order of the AddItem calls; the position is recorded above. A null text becomes an empty
    // one, because a wstring cannot be built from null and the item must still hold its index.
    items_.emplace_back(item->text != nullptr ? item->text : L"");
  }
  // The selection comes from the window's answers and is separate from current_, which SetCurSel
  // sets for GetCurText.
  int GetSelection() override { return Answer(__func__); }
  void SetSelectCallback(HostIntCallback f) override { Register(__func__, f); }
  void SetListShowCallback(HostBoolCallback f) override { Register(__func__, f); }
  void SetListEventCallback(HostEventCallback f) override { Register(__func__, f); }
  void SetTextChangeCallback(HostEventCallback f) override { Register(__func__, f); }
  I_ScrollBar_Adv* GetScrollBar() override { return &bar_; }
  void SetMRTextOffsetX(int a, int b, int c) override { ToldForScreen(__func__, a, b, c); }
  void SetMRTextOffsetY(int a, int b, int c) override { ToldForScreen(__func__, a, b, c); }
  void SetFrameRes(const char* t) override { Told(__func__, t); }
  void SetFrameS(int a, int b, int c) override { Told(__func__, a, b, c); }
  void SetListTile(int a, int b) override { Told(__func__, a, b); }
  void SetSelLineT(int a, int b) override { Told(__func__, a, b); }
  void SetFLOffsetX(int v) override { Told(__func__, v); }
  void SetFLOffsetW(int v) override { Told(__func__, v); }
  void SetCursorUir(const wchar_t* t) override { Told(__func__, t); }
  void SetCaretWidth(int v) override { Told(__func__, v); }
  void SetCaretHeight(int v) override { Told(__func__, v); }
  void SetCurSel(int v) override {
    Told(__func__, v);
    current_ = v;
  }
  const wchar_t* GetCurText() override {
    // Covers the starting value -1 and an index past the end, both of which give an empty text.
    // The sign is tested before the cast, as -1 would turn into a huge size. The pointer leads
    // into items_, so a caller should not hold it across an AddItem, which may move the strings.
    return current_ >= 0 && static_cast<std::size_t>(current_) < items_.size() ? items_[current_].c_str() : L"";
  }

 private:
  ScrollBarFace bar_;
  std::vector<std::wstring> items_;
  // No item is chosen at first; 0 would already mean the first one added.
  int current_ = -1;
};

// Keeps no state: playing, scale and loop are recorded and nothing runs, so an effect does not
// finish by itself here.
class EffectFace : public I_EffectRes, Face {
 public:
  explicit EffectFace(NativeWindow& w) : Face(w) {}
  void SetEffectPath(const char* t) override { Told(__func__, t); }
  void Apply() override { Told(__func__); }
  void SetPlaying(bool v) override { Told(__func__, v); }
  void SetScaleX(float v) override { Told(__func__, v); }
  void SetScaleY(float v) override { Told(__func__, v); }
  void SetLoop(int v) override { Told(__func__, v); }
  void Start() override { Told(__func__); }
  void SetEffectValue(float v) override { Told(__func__, v); }
  int EffectCallA(int v) override {
    Told(__func__, v);
    return Answer(__func__);
  }
  void SetZoomRatio(float v) override { Told(__func__, v); }

 protected:
  ~EffectFace() = default;
};

// Formatting calls are recorded and no digits are laid out. The two calls with a result take it
// from the answers "NumberCallA" and "NumberCallB".
class NumberFace : public I_NumberRes, Face {
 public:
  explicit NumberFace(NativeWindow& w) : Face(w) {}
  void SetNumWH(float a, float b) override { Told(__func__, a, b); }
  void SetNumberAlign(int v) override { Told(__func__, v); }
  void SetAlpha(float a, float b) override { Told(__func__, a, b); }
  void SetIsBlend(bool v) override { Told(__func__, v); }
  void SetPrefix(const char* a, const char* b) override { Told(__func__, a, b); }
  void SetBlendTime(float v) override { Told(__func__, v); }
  void SetNumberInterval(float v) override { Told(__func__, v); }
  int NumberCallA(int v) override {
    Told(__func__, v);
    return Answer(__func__);
  }
  int NumberCallB(int v) override {
    Told(__func__, v);
    return Answer(__func__);
  }
};

// SetNumber is recorded but the number is not kept, and RefreshNumber is recorded as a call of its
// own, so the order of the two can be seen in the record.
class EffectNumberFace : public I_EffectNumberRes, Face {
 public:
  explicit EffectNumberFace(NativeWindow& w) : Face(w) {}
  void SetNumber(int v) override { Told(__func__, v); }
  void RefreshNumber() override { Told(__func__); }
  void SetPrefix(const char* t) override { Told(__func__, t); }
  void SetSpanW(float v) override { Told(__func__, v); }
  void SetNumberAlign(int v) override { Told(__func__, v); }
  int EffectNumberCallA(int v) override {
    Told(__func__, v);
    return Answer(__func__);
  }
  int EffectNumberCallB(int v) override {
    Told(__func__, v);
    return Answer(__func__);
  }
};

class EditBoxFace : public IUIEditBox, Face {
 public:
  explicit EditBoxFace(NativeWindow& w) : Face(w) {}
  void SetTextChangeCallback(HostEventCallback f) override { Register(__func__, f); }
  void SetEditCallbackA(HostEventCallback f) override { Register(__func__, f); }
  void SetEditCallbackB(HostEventCallback f) override { Register(__func__, f); }
  // A password box's text never reaches the journal or the last values.
  void SetText(const wchar_t* t) override {
    // The mask is for the record alone: text_ below takes the real text, and GetText returns it.
    Told(__func__, input_type_ == kPasswordInputType ? L"***" : t);
    text_ = t != nullptr ? t : L"";
  }
  // The pointer belongs to text_ and is good until the next SetText or typing changes the string.
  const wchar_t* GetText() override { return text_.c_str(); }
  void PrepareInput() override { Told(__func__); }
  void SetHelpText(const wchar_t* t) override { Told(__func__, t); }
  void SetTextStartX(int v) override { Told(__func__, v); }
  void SetMaxInputLen(int v) override { Told(__func__, v); }
  void SetCursorResource(const char* t) override { Told(__func__, t); }
  void SetCaretWidth(int v) override { Told(__func__, v); }
  void SetCaretHeight(int v) override { Told(__func__, v); }
  void SetInputType(int v) override {
    Told(__func__, v);
    // Kept because SetText looks at it to choose between the text and the mask.
    input_type_ = v;
  }
  int EditOpA(int v) override { return Pass(__func__, v); }
  int EditOpB(int v) override { return Pass(__func__, v); }
  int EditOpC(int v) override { return Pass(__func__, v); }
  int EditOpD(int v) override { return Pass(__func__, v); }
  void SetMRTextOffsetX(int a, int b, int c) override { ToldForScreen(__func__, a, b, c); }
  void SetMRTextOffsetY(int a, int b, int c) override { ToldForScreen(__func__, a, b, c); }
  // What the user typed: the box's text, then its text-change notice.
  void TakeTyping(const std::wstring& text) {
    // The text is stored before the notice goes out, so a callback that calls GetText sees what
    // was typed. The name fired has to match the method SetTextChangeCallback above, whose
    // __func__ is the key it was registered under.
    text_ = text;
    w_.Fire("SetTextChangeCallback");
  }
  const std::wstring& Text() const { return text_; }

 private:
  // Takes the name as a parameter because __func__ in here would give "Pass" for all the callers.
  int Pass(const char* operation, int v) {
    Told(operation, v);
    return Answer(operation);
  }
  std::wstring text_;
  int input_type_ = 0;
};

// Holds no text or layout: limits, margins and line settings are recorded, and the callbacks wait
// in the window under their methods' names.
class MLEditorFace : public I_UIMLEditor, Face {
 public:
  explicit MLEditorFace(NativeWindow& w) : Face(w) {}
  void SetEventCallbackA(HostEventCallback f) override { Register(__func__, f); }
  void SetEventCallbackB(HostEventCallback f) override { Register(__func__, f); }
  void SetEventCallbackC(HostEventCallback f) override { Register(__func__, f); }
  void SetEventCallbackD(HostEventCallback f) override { Register(__func__, f); }
  void SetEventCallbackE(HostEventCallback f) override { Register(__func__, f); }
  void SetTextCallbackA(HostTextCallback f) override { Register(__func__, f); }
  void SetTextCallbackB(HostTextCallback f) override { Register(__func__, f); }
  void SetMRCursorHeight(int a, int b, int c) override { ToldForScreen(__func__, a, b, c); }
  void SetCursorHeight(int v) override { Told(__func__, v); }
  void SetCursorResource(const wchar_t* t) override { Told(__func__, t); }
  void SetEventCallbackF(HostEventCallback f) override { Register(__func__, f); }
  void SetSingleLineMode(bool v) override { Told(__func__, v); }
  void SetMarginLeft(int v) override { Told(__func__, v); }
  void SetMarginRight(int v) override { Told(__func__, v); }
  void SetMarginTop(int v) override { Told(__func__, v); }
  void SetMRSpaceToBottom(int a, int b, int c) override { ToldForScreen(__func__, a, b, c); }
  void SetSpaceToBottom(int v) override { Told(__func__, v); }
  void SetMRSpaceBetweenLine(int a, int b, int c) override { ToldForScreen(__func__, a, b, c); }
  void SetSpaceBetweenLine(int v) override { Told(__func__, v); }
  void SetMaxInputLen(int v) override { Told(__func__, v); }
  void SetMaxLine(int v) override { Told(__func__, v); }
  // The bar is recorded by its address and is neither called nor kept, so this class sets no rule
  // for how long it lives.
  void BindScrollBar(I_ScrollBar_Adv* bar) override { Told(__func__, static_cast<const void*>(bar)); }
};

// The rich view's markup as host/ui_controls.h gives it. Every append and
// clear also records what the view shows so far ("Shown") and how many links
// it holds ("Links").
class RichViewFace : public I_UIRichView, Face {
 public:
  explicit RichViewFace(NativeWindow& w) : Face(w) {}
  const std::wstring& Shown() const { return shown_; }
  // With script set, "a$nb" shows as two lines, "a" and "b"; without it the same text shows as
  // written, dollar sign included. A null text adds nothing, but the state is still recorded
  // afterwards.
  void AppendText(const wchar_t* t, bool script) override {
    Told(__func__, t, script);
    if (script) {
      Interpret(t != nullptr ? t : L"");
    } else if (t != nullptr) {
      shown_ += t;
    }
    TellShown();
  }
  bool IsScript(const wchar_t* t) override {
    // Looks for "$n", "$l" or "$c<" and stops at the first one. Other tags, such as "$z" or "$t",
    // do not make a text a script by themselves. Reading t[1] is within bounds since *t is not the
    // end, and t[2] is read only after a 'c'.
    for (; t != nullptr && *t != 0; ++t) {
      if (*t != L'$') continue;
      if (t[1] == L'$') {
        // Steps over the second '$' of an escaped pair, so "$$n" is a dollar sign and an 'n' and
        // not a line break.
        ++t;
        continue;
      }
      if (t[1] == L'n' || t[1] == L'l' || (t[1] == L'c' && t[2] == L'<')) return true;
    }
    return false;
  }
  void SetSingleLineMode(bool v) override { Told(__func__, v); }
  void SetMaxLine(int v) override { Told(__func__, v); }
  void SetScriptCut(bool v) override { Told(__func__, v); }
  void SetCutString(const wchar_t* t) override { Told(__func__, t); }
  void SetAlignToTop(bool v) override { Told(__func__, v); }
  void RichOpA(int a, int b) override { Told(__func__, a, b); }
  void SetMRLineHeight(int a, int b, int c) override { ToldForScreen(__func__, a, b, c); }
  void BindScrollBar(I_ScrollBar_Adv* bar, int v) override { Told(__func__, static_cast<const void*>(bar), v); }
  void SetZoomByAxisY(bool v) override { Told(__func__, v); }
  void SetZoomByWndRes(bool v) override { Told(__func__, v); }
  void SetAutoSize(bool v) override { Told(__func__, v); }
  void SetFirstLineIndex(int v) override { Told(__func__, v); }
  void SetMaxDisplayLine(int v) override { Told(__func__, v); }
  int RichOpB(int v) override {
    Told(__func__, v);
    return Answer(__func__);
  }
  void RichOpC() override { Told(__func__); }
  void Clear() override {
    Told(__func__);
    shown_.clear();
    // The links go with the text that held them, so the count starts again from 0 for the next
    // append.
    links_ = 0;
    TellShown();
  }
  void SetCallbackLinkA(HostTextTextCallback f) override { Register(__func__, f); }
  void SetCallbackValue(HostIntCallback f) override { Register(__func__, f); }
  void SetCallbackLinkClick(HostTextTextCallback f) override { Register(__func__, f); }
  void SetCallbackLinkB(HostTextTextCallback f) override { Register(__func__, f); }
  void SetCallbackText(HostTextCallback f) override { Register(__func__, f); }
  void SetCallbackLinkOver(HostTextTextCallback f) override { Register(__func__, f); }

 private:
  void TellShown() {
    // "Shown" and "Links" are no methods of the control, but they are recorded like calls, which
    // gives the whole text so far after every change and not just the piece added.
    Told("Shown", shown_.c_str());
    Told("Links", links_);
  }
  // Skips the '$'-ended fields of a tag; the position after them.
  static const wchar_t* SkipFields(const wchar_t* t, int fields) {
    // From the start of "1$22$0$Name" with three fields this stops at "Name". It also stops at the
    // end of the text, so a tag that is cut short cannot lead past it.
    for (; fields > 0 && *t != 0; ++t)
      if (*t == L'$') --fields;
    return t;
  }
  // Walks the markup once, adding what can be seen to shown_ and dropping the tags. For
  // "$l1$22$0$Name$z!" it counts one link, skips its three fields, adds "Name", drops "$z" and
  // adds "!", so "Name!" is shown. Every branch moves t forward, which the loop needs to end.
  void Interpret(const wchar_t* t) {
    while (*t != 0) {
      if (*t != L'$') {
        shown_ += *t++;
        continue;
      }
      // *t is a '$' here, so t[1] is at worst the closing zero. That falls to the default case,
      // and a lone '$' at the end is shown as it is.
      switch (t[1]) {
        case L'$':
          shown_ += L'$';
          t += 2;
          break;
        case L'n':
          shown_ += L'\n';
          t += 2;
          break;
        case L'z': t += 2; break;
        case L't': t = SkipFields(t + 2, 1); break;  // a font, to its '$'
        case L'l':
          ++links_;
          // Only the fields are skipped; the link's caption after them is read as ordinary text
          // and shown.
          t = SkipFields(t + 2, 3);  // kind, number, font
          break;
        case L'c':
          if (t[2] == L'<') {
            // Starts after "$c<" and runs to the '>', so "$c<1>red" shows "red". Without a '>' the
            // rest of the text is taken as part of the tag and not shown.
            for (t += 3; *t != 0 && *t != L'>';) ++t;
            if (*t != 0) ++t;
            break;
          }
          [[fallthrough]];
        // An unknown tag stays visible: this adds the '$' alone and the next round adds the
        // letter, so "$x" is shown as "$x". A "$c" with no '<' after it arrives here too.
        default: shown_ += *t++; break;
      }
    }
  }
  std::wstring shown_;
  int links_ = 0;
};

class RichTextFace : public IUIRichText, Face {
 public:
  explicit RichTextFace(NativeWindow& w) : Face(w) {}
  void SetMRImageOffset(int a, int b, int c) override { ToldForScreen(__func__, a, b, c); }
  void TextOpA(bool v) override { Told(__func__, v); }
  void TextOpB(bool v) override { Told(__func__, v); }
  void SetImageOffset(int v) override { Told(__func__, v); }
  void SetItemGap(int v) override { Told(__func__, v); }
  void SetHorizontalAlign(int v) override { Told(__func__, v); }
  void SetVerticalAlign(int v) override { Told(__func__, v); }
  void SetItemCallback(HostTextTextCallback f) override { Register(__func__, f); }
  // The answers "GetContentSize.width" and "GetContentSize.height".
  void GetContentSize(int* width, int* height) override {
    // Width and height are answered under separate names, and a caller that wants one of them may
    // pass null for the other.
    if (width != nullptr) *width = Answer("GetContentSize.width");
    if (height != nullptr) *height = Answer("GetContentSize.height");
  }
  void TextOpC() override { Told(__func__); }
};

// Unlike ScrollBarFace this keeps no lengths or position, as the interface methods here include no
// getters for them.
class ScrollBar2Face : public I_ScrollBar_Adv2, Face {
 public:
  explicit ScrollBar2Face(NativeWindow& w) : Face(w) {}
  void EnableButtons(bool v) override { Told(__func__, v); }
  void SetButtonLength(int v) override { Told(__func__, v); }
  void SetTotalLength(int v) override { Told(__func__, v); }
  void SetPageLength(int v) override { Told(__func__, v); }
  void SetCurrentPos(int v) override { Told(__func__, v); }
  void SetCursorCenterFixSize(int v) override { Told(__func__, v); }
  void SetCursorHeadLength(int v) override { Told(__func__, v); }
  void EnableHandleWheel(bool v) override { Told(__func__, v); }
  void SetScrollCallback(HostIntCallback f) override { Register(__func__, f); }
  int PassC(int v) override {
    Told(__func__, v);
    return Answer(__func__);
  }
};

// The slider's value is a whole-number answer divided by 100, so an answer of 50 is read as 0.5.
// It is not held to the range set with SetRangeMin and SetRangeMax, which are recorded only.
class SliderFace : public IUISlider, Face {
 public:
  explicit SliderFace(NativeWindow& w) : Face(w) {}
  // The answer "GetValue" in hundredths.
  float GetValue() override { return static_cast<float>(Answer(__func__)) / 100.0f; }
  void SetChangeCallback(HostEventCallback f) override { Register(__func__, f); }
  void SetRangeMin(float v) override { Told(__func__, v); }
  void SetRangeMax(float v) override { Told(__func__, v); }
  void SetRunLength(float v) override { Told(__func__, v); }
  void SetCursorWidth(float v) override { Told(__func__, v); }
  void SetCursorHeight(float v) override { Told(__func__, v); }
  void SetCursorPressedDownResource(const wchar_t* t) override { Told(__func__, t); }
  void SetCursorNormalResource(const wchar_t* t) override { Told(__func__, t); }
};

// The maximum and current values are recorded as they come; no fraction is worked out and the
// current value is not limited to the maximum.
class ProgressBarFace : public IUIProgressBar, Face {
 public:
  explicit ProgressBarFace(NativeWindow& w) : Face(w) {}
  void SetMaxValue(float v) override { Told(__func__, v); }
  void SetCurrentValue(float v) override { Told(__func__, v); }
  void SetIntValue(int v) override { Told(__func__, v); }
  void SetTextMode(int v) override { Told(__func__, v); }
  void SetHSize(int v) override { Told(__func__, v); }
  void SetTSize(int v) override { Told(__func__, v); }
  void SetGridCount(int v) override { Told(__func__, v); }
  void SetIgnoreHT(bool v) override { Told(__func__, v); }
  void SetShowEvenZero(bool v) override { Told(__func__, v); }
  void SetFirstResMaxValue(float v) override { Told(__func__, v); }
  void SetProgressType(int v) override { Told(__func__, v); }
  void SetIsLightPiece(bool v) override { Told(__func__, v); }
  void SetLightW(int v) override { Told(__func__, v); }
  void SetLightH(int v) override { Told(__func__, v); }
  void SetMRSequinOffsetX(int a, int b, int c) override { ToldForScreen(__func__, a, b, c); }
  void SetSequinOffsetX(int v) override { Told(__func__, v); }
};

// Declared ahead because MenuItem refers to its menu, while MenuFace below owns the items.
class MenuFace;

// An item is no window: it registers its callbacks in the menu's window with its id in the name,
// such as "item7.SetItemCallbackA". Items with different ids therefore keep theirs apart, while
// two with the same id share the names.
class MenuItem final : public IUIMenuItem {
 public:
  MenuItem(MenuFace& menu, NativeWindow& w, int id) : menu_(menu), w_(w), id_(id) {}
  int GetItemId() override { return id_; }
  IUIMenu* GetMenu() override;
  void SetItemCallbackA(Callback f) override { w_.Register("item" + std::to_string(id_) + ".SetItemCallbackA", 0, f); }
  void SetItemCallbackB(Callback f) override { w_.Register("item" + std::to_string(id_) + ".SetItemCallbackB", 0, f); }

 private:
  MenuFace& menu_;
  NativeWindow& w_;
  int id_;
};

class MenuFace : public IUIMenu, Face {
 public:
  explicit MenuFace(NativeWindow& w) : Face(w) {}
  IUIMenuItem* AppendItem(int id, const wchar_t* t) override {
    Told(__func__, id, t);
    // The items are held by pointer so that the address returned stays good when the vector grows.
    // The menu owns them, and a caller must not use one after the menu's window is gone.
    items_.push_back(std::make_unique<MenuItem>(*this, w_, id));
    return items_.back().get();
  }
  void SetItemFont(int id, const wchar_t* t) override { Told(__func__, id, t); }
  void SetItemResource(int id, const wchar_t* t) override { Told(__func__, id, t); }
  void SetItemIsArrow(int id, bool v) override { Told(__func__, id, v); }
  void SetTextAlign(int v) override { Told(__func__, v); }
  void SetMenuCallbackA(HostEventCallback f) override { Register(__func__, f); }
  void SetMenuCallbackB(HostEventCallback f) override { Register(__func__, f); }

 private:
  std::vector<std::unique_ptr<MenuItem>> items_;
};

// Defined down here because turning a MenuFace pointer into an IUIMenu pointer needs the full
// class.
IUIMenu* MenuItem::GetMenu() { return &menu_; }

// The host object behind a custom window; its callbacks are the window's
// registrations "host.SetCallbackA" to "host.SetCallbackH".
class CustomHost final : public IUICustomHost {
 public:
  explicit CustomHost(NativeWindow& w) : w_(w) {}
  // __func__ supplies the method's name, so this one is registered as "host.SetCallbackA". The
  // prefix keeps the host object's callbacks apart from names used by the window itself.
  void SetCallbackA(Callback0 f) override { w_.Register(std::string("host.") + __func__, 0, f); }
  void SetCallbackB(Callback0 f) override { w_.Register(std::string("host.") + __func__, 0, f); }
  void SetCallbackC(Callback0 f) override { w_.Register(std::string("host.") + __func__, 0, f); }
  void SetCallbackD(Callback2 f) override { w_.Register(std::string("host.") + __func__, 0, f); }
  void SetCallbackE(Callback2 f) override { w_.Register(std::string("host.") + __func__, 0, f); }
  void SetCallbackF(Callback2 f) override { w_.Register(std::string("host.") + __func__, 0, f); }
  void SetCallbackG(Callback1 f) override { w_.Register(std::string("host.") + __func__, 0, f); }
  void SetCallbackH(Callback1 f) override { w_.Register(std::string("host.") + __func__, 0, f); }
  I_UI_CustomFunc* GetCustomFunc() override { return func; }
  // Set by CustomFace::SetCustomFunc and null until then. It is a plain pointer that is not
  // deleted here.
  I_UI_CustomFunc* func = nullptr;

 private:
  NativeWindow& w_;
};

class CustomFace : public IUICustomWnd, Face {
 public:
  explicit CustomFace(NativeWindow& w) : Face(w), host_(w) {}
  int CustomOpA(int v) override { return Pass(__func__, v); }
  int CustomOpB(int v) override { return Pass(__func__, v); }
  int CustomOpC(int v) override { return Pass(__func__, v); }
  int CustomOpD(int v) override { return Pass(__func__, v); }
  int CustomOpE(int v) override { return Pass(__func__, v); }
  void SetCustomFunc(I_UI_CustomFunc* func, int flags) override {
    Told(__func__, static_cast<const void*>(func), flags);
    // The pointer is stored and the window told of its host before BindHost runs, since BindHost
    // gets the host object and may call back into it, for GetCustomFunc or to register callbacks.
    // A null func clears the pointer and binds nothing, though the window still gets the host.
    host_.func = func;
    w_.SetCustomHost(&host_);
    if (func != nullptr) func->BindHost(&host_);
  }
  int CustomOpF(int v) override { return Pass(__func__, v); }
  int CustomOpG(int v) override { return Pass(__func__, v); }
  int CustomOpH(int v) override { return Pass(__func__, v); }
  IUICustomHost* host() { return &host_; }

 protected:
  ~CustomFace() = default;

 private:
  // Shared by the operations with one number and a result; the caller's __func__ names both the
  // record and the answer.
  int Pass(const char* operation, int v) {
    Told(operation, v);
    return Answer(operation);
  }
  // A member and not a separate allocation, so the pointers given to the window and to BindHost
  // are good for as long as this window lives.
  CustomHost host_;
};

// Joins a window with the faces named in the list, for kinds that need no reaction to clicks or
// typing of their own. An empty list gives a bare window.
template <class... Faces>
class KindWindow final : public NativeWindow, public Faces... {
 public:
  // NativeWindow stands first among the bases and is built first, so the reference handed to the
  // faces already points to a finished window base.
  KindWindow(WndManager& m, int kind, int id, const WndData& data, NativeWindow* parent)
      : NativeWindow(m, kind, id, data, parent), Faces(static_cast<NativeWindow&>(*this))... {}
};

// The check box keeps its last callback in the host's check-box object.
class CheckBoxWindow final : public NativeWindow, public CheckBoxFace, public CUICheckBox {
 public:
  CheckBoxWindow(WndManager& m, int kind, int id, const WndData& data, NativeWindow* parent)
      : NativeWindow(m, kind, id, data, parent), CheckBoxFace(static_cast<NativeWindow&>(*this)) {
    // The creation data may be of the plain type; the cast then gives null and the box starts with
    // no callbacks from it.
    if (const auto* d = dynamic_cast<const CheckBoxData*>(&data)) {
      // The class name is spelled out because Face has a Register too, and the bare name would be
      // ambiguous between the two bases.
      NativeWindow::Register("CheckBoxData.callback_a", data.callback_context, d->callback_a);
      NativeWindow::Register("CheckBoxData.callback_b", data.callback_context, d->callback_b);
      NativeWindow::Register("CheckBoxData.callback_c", data.callback_context, d->callback_c);
    }
  }
  // A click turns the box over, then tells its first registration, as the
  // host's box does.
  bool Click() override {
    // The box is turned over first, so a callback that asks IsChecked gets the new state: an
    // unchecked box reads as checked inside its first click's callback.
    TurnOver();
    Fire("CheckBoxData.callback_a");
    // True whatever Fire returned, since the click has changed the box even when no callback is
    // set.
    return true;
  }

 protected:
  void SyncCallbacks() override {
    // m_eventCallback is a data member that others can assign without a call, so a change shows
    // only by comparing it with the last value seen. Registering on a change alone avoids
    // repeating it at each sync; going back to null counts as a change as well.
    if (m_eventCallback != synced_) {
      synced_ = m_eventCallback;
      NativeWindow::Register("CUICheckBox.m_eventCallback", 0, m_eventCallback);
    }
  }

 private:
  // The value of m_eventCallback at the last registration; null at first, so a callback that was
  // not set is not registered.
  HostEventCallback synced_ = nullptr;
};

class EditBoxWindow final : public NativeWindow, public EditBoxFace {
 public:
  EditBoxWindow(WndManager& m, int kind, int id, const WndData& data, NativeWindow* parent)
      : NativeWindow(m, kind, id, data, parent), EditBoxFace(static_cast<NativeWindow&>(*this)) {
    // These callbacks come with the creation data and its context, next to those set later through
    // the face under other names.
    if (const auto* d = dynamic_cast<const EditBoxData*>(&data))
      NativeWindow::Register("EditBoxData.edit_callback", data.callback_context, d->edit_callback);
  }
  // Replaces the whole text and does not append to it: typing "ab" and then "c" leaves "c". The
  // result says that this kind takes typing, not that a callback ran.
  bool Type(const std::wstring& text) override {
    TakeTyping(text);
    return true;
  }
  std::wstring ShownText() const override { return Text(); }
};

class RichViewWindow final : public NativeWindow, public RichViewFace {
 public:
  RichViewWindow(WndManager& m, int kind, int id, const WndData& data, NativeWindow* parent)
      : NativeWindow(m, kind, id, data, parent), RichViewFace(static_cast<NativeWindow&>(*this)) {}
  // Gives the text after the markup was read, so tags are gone and "$n" has become a line break.
  std::wstring ShownText() const override { return Shown(); }
};

class ButtonWindow final : public NativeWindow, public ButtonFace {
 public:
  ButtonWindow(WndManager& m, int kind, int id, const WndData& data, NativeWindow* parent)
      : NativeWindow(m, kind, id, data, parent), ButtonFace(static_cast<NativeWindow&>(*this)) {
    if (const auto* d = dynamic_cast<const ButtonData*>(&data)) {
      NativeWindow::Register("ButtonData.click_callback", data.callback_context, d->click_callback);
      NativeWindow::Register("ButtonData.second_callback", data.callback_context, d->second_callback);
    }
  }
  // Fires the first callback of the creation data and returns what Fire reports. One set through
  // SetButtonEventCallback is kept under its own name and is not run by this.
  bool Click() override { return Fire("ButtonData.click_callback"); }
};

}  // namespace

// Kind, id, data and parent go on to the window's constructor unchanged, and the caller owns the
// result. A new kind needs a case here, with a class of its own if it must react to Click or Type.
std::unique_ptr<NativeWindow> MakeNativeWindow(WndManager& m, int kind, int id, const WndData& data,
                                               NativeWindow* parent) {
  switch (kind) {
    case 0: return std::make_unique<KindWindow<ImageFace>>(m, kind, id, data, parent);
    case 1: return std::make_unique<KindWindow<StaticTextFace>>(m, kind, id, data, parent);
    case 2: return std::make_unique<EditBoxWindow>(m, kind, id, data, parent);
    case 3: return std::make_unique<ButtonWindow>(m, kind, id, data, parent);
    case 4: return std::make_unique<KindWindow<ProgressBarFace>>(m, kind, id, data, parent);
    case 5: return std::make_unique<CheckBoxWindow>(m, kind, id, data, parent);
    case 7: return std::make_unique<KindWindow<DropListFace>>(m, kind, id, data, parent);
    case 8: return std::make_unique<KindWindow<CustomFace>>(m, kind, id, data, parent);
    case 9: return std::make_unique<KindWindow<SliderFace>>(m, kind, id, data, parent);
    case 10:
    // Kinds 10 and 11 share one class; the window is still given its own kind number, so the two
    // can be told apart.
    case 11: return std::make_unique<KindWindow<ScrollBarFace>>(m, kind, id, data, parent);
    case 12: return std::make_unique<KindWindow<ScrollBar2Face>>(m, kind, id, data, parent);
    case 13: return std::make_unique<KindWindow<MenuFace>>(m, kind, id, data, parent);
    // A window with no control interface, just what NativeWindow offers.
    case 16: return std::make_unique<KindWindow<>>(m, kind, id, data, parent);
    case 17: return std::make_unique<KindWindow<EffectFace>>(m, kind, id, data, parent);
    case 18: return std::make_unique<KindWindow<NumberFace>>(m, kind, id, data, parent);
    case 19: return std::make_unique<KindWindow<EffectNumberFace>>(m, kind, id, data, parent);
    case 20: return std::make_unique<KindWindow<RichTextFace>>(m, kind, id, data, parent);
    case 25: return std::make_unique<KindWindow<MLEditorFace>>(m, kind, id, data, parent);
    case 27: return std::make_unique<RichViewWindow>(m, kind, id, data, parent);
    // A kind with no case gives null and not a bare window, so a caller has to test the result
    // before using it.
    default: return nullptr;
  }
}

}  // namespace headless_host
