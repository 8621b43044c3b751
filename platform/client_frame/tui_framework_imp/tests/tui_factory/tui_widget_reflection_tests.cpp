/*
 * Checks the reflection records of the widget classes against a hand-written table of ids, bases
 * and method signatures. The tests look classes up by name or id, then compare their methods,
 * creators and casts with the table, and finally call methods through their records as an invoker
 * would, with arguments and results passing through the codecs. Class records are shared by the
 * whole process and stay registered, so the fixture-based tests need the widgets registered
 * already, while the clash test at the end needs a process in which they are not.
 */
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/reflection/class.h"
#include "core/reflection/member.h"
#include "core/reflection/register.h"
#include "core/stream/stream.h"
#include "corekit/stand_in.h"
#include "platform/client_frame/tui_framework_imp/tests/tui_factory/factory_fixture.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_complex.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_dialog.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_image.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_number_text.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_scroll_bar_ani.h"
#include "platform/client_frame/tui_framework_imp/tui_factory/tui_layout_keys.h"
#include "platform/client_frame/tui_framework_imp/tui_factory/tui_reflected_classes.h"

namespace kit_test {
namespace {

using oxa::reflection::__callable__;
using oxa::reflection::Class;
using oxa::reflection::FindClassById;
using oxa::reflection::FindClassByName;
namespace key = KOV_CLIENT::layout_key;

// The group number 1500 fills the upper 16 bits and n the lower ones: Id(200) is 1500 * 65536 +
// 200 = 98304200, the number the clash test expects in the log.
constexpr int Id(int n) { return oxa::reflection::ClassId(1500, n); }

// One reflected method: its name, its signature text, and whether a
// callable is bound to the very operation it names.
struct MethodRow {
  std::string name;
  std::string signature;
  // Type-erased, because the operations in one row have different member pointer types and could
  // not share a vector otherwise.
  std::function<bool(const __callable__*)> bound;
};

// F is deduced as the exact member pointer type of the operation. The check then has two parts:
// the cast fails if the callable was made for another signature, and the comparison fails if it
// holds another function of the same signature. The operation is captured by value, so the row can
// outlive this call.
template <class F>
MethodRow Bound(const char* name, const char* signature, F operation) {
  return {name, signature, [operation](const __callable__* callable) {
            const auto* typed = dynamic_cast<const oxa::reflection::Callable<F>*>(callable);
            return typed != nullptr && typed->Function() == operation;
          }};
}
// Takes the name and the operation from one layout key, so the table spells out just the signature
// and a renamed or rebound key is followed here without an edit.
template <class K>
MethodRow M(const K& k, const char* signature) {
  return Bound(k.name, signature, k.operation);
}

struct ClassRow {
  const char* name;
  // The low part of the class id; Id(n) gives the full one.
  int n;
  const char* base;  // null: none
  // In registration order: the test compares entry i with the class's method i, so a method added
  // in the middle of a registration must go to the same place here.
  std::vector<MethodRow> methods;
};

// The classes in registration order, with their ids, reflected bases and
// methods.
std::vector<ClassRow> ClassTable() {
  // Each base stands above the classes derived from it, while the ids follow no order.
  // GetParentTUI is the one entry built with Bound directly, since its reflected name differs from
  // that of the C++ function GetParent. A pointer argument may name a class further down:
  // BindWindow of TUITabContainer takes a TUITabBox*, whose own row comes later, and its code must
  // still be right.
  return {
      {"TUIWnd",
       10,
       nullptr,
       {Bound("GetParentTUI", "()", &KOV_CLIENT::TUIWnd::GetParent),
        M(key::ID, "(const char*)"),
        M(key::FontID, "(const char*)"),
        M(key::PositionZoomMode, "(int)"),
        M(key::ZoomMode, "(int)"),
        M(key::Position, "(int, int)"),
        M(key::Rect, "(int, int, int, int)"),
        M(key::ResourceID, "(const char*)"),
        M(key::TextOffset, "(int, int)"),
        M(key::Align, "(int, int)"),
        M(key::CanChangeSize, "(bool)"),
        M(key::Caption, "(const char*)"),
        M(key::CursorName, "(const char*)"),
        M(key::Show, "(bool)"),
        M(key::ThroughEvent, "(bool)"),
        M(key::TileModeAdv, "(int)"),
        M(key::TileSize, "(int, int)"),
        M(key::ToolTips, "(const char*, int, bool, bool, float)"),
        M(key::ToolTipsWidth, "(int)"),
        M(key::ZLevel, "(int)"),
        M(key::Scissor, "(bool)"),
        M(key::Reflection, "(bool, int, int)"),
        M(key::ZoomInherit, "(bool)"),
        M(key::CharInterval, "(float)"),
        M(key::TextVertical, "(bool)"),
        M(key::RotateDegree, "(float)"),
        M(key::WndShowSound, "(int)"),
        M(key::WndHideSound, "(int)"),
        M(key::ClickSound1, "(int)"),
        M(key::ClickSound2, "(int)"),
        M(key::MouseInSound, "(int)"),
        M(key::MR_Rect_Narrow, "(int, int, int, int)"),
        M(key::MR_Position, "(int, int, int, int)"),
        M(key::MR_Rect, "(int, int, int, int, int, int)")}},
      {"TUIWindow", 20, "TUIWnd", {}},
      {"TUIDialog", 280, "TUIWnd", {}},
      {"TUIFrameWnd", 30, "TUIWnd", {}},
      {"TUIStaticText", 40, "TUIWnd", {M(key::Text, "(const char*)"), M(key::TextAlign_ST, "(int, int)")}},
      {"TUIButton", 200, "TUIWnd", {M(key::Enable_BT, "(bool)"), M(key::MR_TextOffset_BT, "(int, int, int, int)")}},
      {"TUISlider",
       50,
       "TUIWnd",
       {M(key::CursorHeight, "(float)"), M(key::CursorNormalResource, "(const char*)"),
        M(key::CursorPressedDownResource, "(const char*)"), M(key::CursorWidth, "(float)"), M(key::RangeMax, "(float)"),
        M(key::RangeMin, "(float)"), M(key::RunLength, "(float)")}},
      {"TUIScrollBar_Adv",
       60,
       "TUIWnd",
       {M(key::ScrollAlways, "(bool)"), M(key::ScrollBack, "(const char*)"), M(key::ScrollEndButtonSize, "(int)"),
        M(key::ScrollFixSize, "(int)"), M(key::ScrollHeadTailSize, "(int, int)"), M(key::ScrollRes, "(const char*)"),
        M(key::ScrollUpDownSize, "(int)"), M(key::ScrollVertical, "(bool)"), M(key::ButtonHeight, "(int)")}},
      {"TUIProgressBar",
       90,
       "TUIWnd",
       {M(key::CurrentValue, "(float)"), M(key::FirstResMaxValue, "(float)"), M(key::GridCount, "(int)"),
        M(key::HSize, "(int)"), M(key::IgnoreHT, "(bool)"), M(key::MaxValue, "(float)"), M(key::ShowEvenZero, "(bool)"),
        M(key::TextMode, "(int)"), M(key::TSize, "(int)"), M(key::ProgressType, "(int)"),
        M(key::IsLightPiece, "(bool)"), M(key::LightH, "(int)"), M(key::LightW, "(int)"),
        M(key::SequinOffsetX, "(int)"), M(key::MR_SequinOffsetX, "(int, int, int)")}},
      {"TUINumberText", 100, "TUIStaticText", {M(key::Number, "(long long)")}},
      {"TUIMenu",
       110,
       "TUIWnd",
       {M(key::AppendItem, "(int, const char*)"), M(key::ItemFont, "(int, const char*)"),
        M(key::ItemResource, "(int, const char*)"), M(key::ItemIsArrow, "(int, bool)"),
        M(key::TextAlign_Menu, "(int)")}},
      {"TUIImageText",
       120,
       "TUIWnd",
       {M(key::ItemGap, "(int)"), M(key::TextAlign_IT, "(int, int)"), M(key::ImageOffset, "(int)"),
        M(key::MR_ImageOffset, "(int, int, int)")}},
      {"TUIImage", 130, "TUIWnd", {}},
      {"TUIDropList",
       180,
       "TUIWnd",
       {M(key::CaretHeight, "(int)"), M(key::CaretWidth, "(int)"), M(key::CursorUir, "(const char*)"),
        M(key::DLFrameS, "(int, int, int)"), M(key::DlFrameRes, "(const char*)"), M(key::DLListTile, "(int, int)"),
        M(key::DLSelLineT, "(int, int)"), M(key::FLOffsetX, "(int)"), M(key::FLOffsetW, "(int)"),
        M(key::ScrollAlways_DL, "(bool)"), M(key::ScrollBack_DL, "(const char*)"),
        M(key::ScrollEndButtonSize_DL, "(int)"), M(key::ScrollFixSize_DL, "(int)"),
        M(key::ScrollHeadTailSize_DL, "(int, int)"), M(key::ScrollRes_DL, "(const char*)"),
        M(key::ScrollUpDownSize_DL, "(int)"), M(key::MR_TextOffset_DL, "(int, int, int, int)")}},
      {"TUIRichView",
       230,
       "TUIWnd",
       {M(key::SingleLineMode, "(bool)"), M(key::FirstLineIndex, "(int)"), M(key::Script, "(const char*)"),
        M(key::ScriptCut, "(bool)"), M(key::CutString, "(const char*)"), M(key::AlignToTop, "(bool)"),
        M(key::ZoomByAxisY, "(bool)"), M(key::ZoomByWndRes, "(bool)"), M(key::AutoSize, "(bool)"),
        M(key::MaxLine, "(int)"), M(key::MaxDisplayLine, "(int)"), M(key::BindScrollBar_RV, "(TUIScrollBar_Adv*)"),
        M(key::MR_LineHeight, "(int, int, int)")}},
      {"TUIMultiEditor",
       240,
       "TUIWnd",
       {M(key::MaxInputLen, "(int)"), M(key::MaxLine_ME, "(int)"), M(key::SingleLineMode_ME, "(bool)"),
        M(key::CursorRescource, "(const char*)"), M(key::MarginLeft, "(int)"), M(key::MarginRight, "(int)"),
        M(key::MarginTop, "(int)"), M(key::BindScrollBar_ME, "(TUIScrollBar_Adv*)"), M(key::CursorHeight_ME, "(int)"),
        M(key::SpaceBetweenLine, "(int)"), M(key::SpaceToBottom, "(int)"), M(key::MR_CursorHeight, "(int, int, int)"),
        M(key::MR_SpaceBetweenLine, "(int, int, int)"), M(key::MR_SpaceToBottom, "(int, int, int)")}},
      {"TUIGroupContainer", 150, "TUIWindow", {}},
      {"TUIContainerDD", 290, "TUIGroupContainer", {}},
      {"TUIScrollBarContainerDD",
       300,
       "TUIContainerDD",
       {M(key::CellHeight_SC, "(int)"), M(key::ScissorWndPosition, "(int, int)"),
        M(key::ScissorWndRect, "(int, int, int, int)")}},
      {"TUITabContainer", 250, "TUIWnd", {M(key::BindWindow, "(TUITabBox*, TUIWindow*)")}},
      {"TUICheckBox",
       190,
       "TUIWnd",
       {M(key::AlignOffset, "(int)"), M(key::AlignOffsetY, "(int)"), M(key::CheckButton, "(bool)"),
        M(key::Enable_CB, "(bool)"), M(key::Mode_CB, "(int)"), M(key::TextAlign_CB, "(int)"),
        M(key::MR_TextOffset_CB, "(int, int, int, int)")}},
      {"TUITabBox", 260, "TUICheckBox", {}},
      {"TUINavigationContainerDD",
       310,
       "TUIContainerDD",
       {M(key::BindFrontPageButton, "(TUIButton*)"), M(key::BindLastPageButton, "(TUIButton*)"),
        M(key::BindNextPageButton, "(TUIButton*)"), M(key::BindEndPageButton, "(TUIButton*)"),
        M(key::BindEditBox, "(TUIEditBox*)"), M(key::BindStaticText, "(TUIStaticText*)")}},
      {"TUIScrollBar_Adv_H",
       270,
       "TUIWnd",
       {M(key::ButtonLength_SH, "(int)"), M(key::PageLength_SH, "(int)"), M(key::TotalLenth_SH, "(int)"),
        M(key::EnableButtons_SH, "(bool)"), M(key::CursorHeadLength_SH, "(int)"),
        M(key::CursorCenterFixSize_SH, "(int)"), M(key::CurrentPos_SH, "(int)"),
        M(key::EnableHandleWheel_SH, "(bool)")}},
      {"TUIEditBox",
       170,
       "TUIWnd",
       {M(key::MaxInputLen_EB, "(int)"), M(key::TextStartX, "(int)"), M(key::CursorUir_EB, "(const char*)"),
        M(key::InputType, "(int)"), M(key::CaretWidth_EB, "(int)"), M(key::CaretHeight_EB, "(int)"),
        M(key::Text_EB, "(const char*)"), M(key::HelpText, "(const char*)"),
        M(key::MR_TextOffset_EB, "(int, int, int, int)")}},
      {"TUIComplex", 320, "TUIWindow", {}},
      {"TUINumberRes",
       220,
       "TUIWnd",
       {M(key::IsBlend, "(bool)"), M(key::Alpha_NR, "(float, float)"), M(key::PreFix_NR, "(const char*, const char*)"),
        M(key::BlendTime, "(float)"), M(key::NumberInterval, "(float)"), M(key::NumberAlign_NR, "(int)"),
        M(key::NumWH, "(float, float)")}},
      {"TUIEffectRes", 160, "TUIWnd", {M(key::EffectPath, "(const char*)"), M(key::ZoomRatio, "(float)")}},
      {"TUIEffectNumberRes",
       330,
       "TUIWnd",
       {M(key::PreFix_ENR, "(const char*)"), M(key::SpanW, "(float)"), M(key::NumberAlign_ENR, "(int)")}},
      {"TUIScrollBarAni", 340, "TUIScrollBar_Adv", {}},
  };
}

// The code of each argument type name of the widget methods.
const std::map<std::string, int>& ArgumentCodes() {
  // Built-in types have negative codes. A pointer to a widget has the id of its class plus one:
  // TUIWindow is Id(20) = 0x05DC0014, so TUIWindow* is 0x05DC0015. A method with a new argument
  // type needs an entry here, because the lookup uses at(), which throws on an unknown name and so
  // fails the test.
  static const std::map<std::string, int> codes = {
      {"int", -60},
      {"float", -120},
      {"bool", -150},
      {"long long", -100},
      {"const char*", -19},
      {"TUIWindow*", 0x05DC0015},
      {"TUIStaticText*", 0x05DC0029},
      {"TUIScrollBar_Adv*", 0x05DC003D},
      {"TUIEditBox*", 0x05DC00AB},
      {"TUIButton*", 0x05DC00C9},
      {"TUITabBox*", 0x05DC0105},
  };
  return codes;
}

// Splits a signature into its type names. "(int, const char*)" loses its brackets, the comma is
// found at 3, "int" is taken, and the search goes on at 5, where "const char*" is the rest. "()"
// leaves an empty inner text and gives no names. The signature must have both brackets, as they
// are cut off unchecked.
std::vector<std::string> NamesIn(const std::string& signature) {
  std::vector<std::string> names;
  const std::string inner = signature.substr(1, signature.size() - 2);
  for (std::size_t start = 0; !inner.empty() && start <= inner.size();) {
    const std::size_t comma = inner.find(", ", start);
    names.push_back(inner.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    // Skips the comma and the space after it. Splitting at the pair keeps names with inner spaces,
    // such as "long long", whole.
    start = comma + 2;
  }
  return names;
}

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class WidgetReflectionTest : public FactoryTest {};

// Walks the table and compares each class record with its row, then each method with its entry.
// Lookups by name and by id must lead to the same record, not just to equal ones.
TEST_F(WidgetReflectionTest, EveryClassIsFoundByNameAndIdWithItsBaseCreatorAndMethods) {
  int methods = 0;
  for (const ClassRow& row : ClassTable()) {
    SCOPED_TRACE(row.name);
    Class* cls = FindClassByName(row.name);
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(FindClassById(Id(row.n)), cls);
    EXPECT_EQ(cls->Id(), Id(row.n));
    EXPECT_EQ(cls->Name(), row.name);
    // A base that is not registered would also give null here and look like no base, but its own
    // row would then fail at the name lookup.
    EXPECT_EQ(cls->GetSuperClass(), row.base != nullptr ? FindClassByName(row.base) : nullptr);
    // Holds in both directions: TUIWnd must have no creator, and any other class in the table must
    // have one.
    EXPECT_EQ(cls->GetCreator() == nullptr, std::string(row.name) == "TUIWnd");
    EXPECT_GT(cls->Size(), 0u);
    // Must stop the test on a mismatch, because the loop below indexes both lists with the same i.
    ASSERT_EQ(cls->Methods().size(), row.methods.size());
    for (std::size_t i = 0; i < row.methods.size(); ++i) {
      const MethodRow& expected = row.methods[i];
      const oxa::reflection::Method& method = *cls->Methods()[i];
      SCOPED_TRACE(expected.name);
      EXPECT_EQ(method.Name(), expected.name);
      // Finding the very same record by name also rules out two methods of one name in a class:
      // the lookup could return just one of them.
      EXPECT_EQ(cls->FindMethod(expected.name), &method);
      EXPECT_EQ(method.ArgumentText(), expected.signature);
      const __callable__* callable = method.Callable();
      ASSERT_NE(callable, nullptr);
      EXPECT_TRUE(expected.bound(callable));
      // The signature is checked twice: above as the text stored with the method, here as the text
      // built from the callable. The two must not drift apart.
      EXPECT_EQ(__callable__::SignatureText(*callable), expected.signature);
      // Results: none, but for the parent window and the tab container's
      // tab, whose pointer is named "*" alone.
      if (expected.name == "GetParentTUI") {
        // The pointer code again: TUIWnd is Id(10) = 0x05DC000A, plus one.
        EXPECT_EQ(callable->ReturnTypeCode(), 0x05DC000B);
        EXPECT_STREQ(callable->ReturnTypeName(), "*");
        EXPECT_NE(callable->ReturnCodec(), nullptr);
      } else if (expected.name == "BindWindow") {
        EXPECT_EQ(callable->ReturnTypeCode(), -60);
        EXPECT_STREQ(callable->ReturnTypeName(), "int");
      } else {
        // With no result there is nothing to write, so a void method has a type code and a name
        // but no codec.
        EXPECT_EQ(callable->ReturnTypeCode(), -10);
        EXPECT_STREQ(callable->ReturnTypeName(), "void");
        EXPECT_EQ(callable->ReturnCodec(), nullptr);
      }
      EXPECT_EQ(method.TypeName(), callable->ReturnTypeName());
      const std::vector<std::string> names = NamesIn(expected.signature);
      // The names, codes and codecs are read by index below, so the count has to match first.
      ASSERT_EQ(callable->ArgCount(), static_cast<int>(names.size()));
      for (std::size_t a = 0; a < names.size(); ++a) {
        EXPECT_EQ(callable->ArgTypeNames()[a], names[a]);
        EXPECT_EQ(callable->ArgTypeCodes()[a], ArgumentCodes().at(names[a]));
        EXPECT_NE(callable->ArgCodecs()[a], nullptr);
      }
      ++methods;
    }
  }
  // The rows above are compared with the registration alone, so a method dropped from both would
  // go unnoticed. The fixed total catches that; adding or removing a method means changing it too.
  EXPECT_EQ(methods, 169);
}

TEST_F(WidgetReflectionTest, ASecondRegistrationAddsNothing) {
  // Keeps the record's address as well as its method count, so that a class replaced by a fresh
  // record with equally many methods is noticed too.
  std::vector<std::pair<Class*, std::size_t>> before;
  for (const ClassRow& row : ClassTable())
    before.emplace_back(FindClassByName(row.name), FindClassByName(row.name)->Methods().size());
  // The classes were just found above, so this call meets them under their own names and ids and
  // must neither replace them nor append their methods again.
  KOV_CLIENT::InitTUIWidgetReflection();
  const std::vector<ClassRow> rows = ClassTable();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(FindClassByName(rows[i].name), before[i].first);
    EXPECT_EQ(before[i].first->Methods().size(), before[i].second);
  }
}

// Makes an object of each class through its record and checks that the casts return its address
// unchanged. The second half checks that a cast tells a derived object from one of its base class.
TEST_F(WidgetReflectionTest, CreatorsMakeTheirClassAndCastsTellTheClassesApart) {
  for (const ClassRow& row : ClassTable()) {
    SCOPED_TRACE(row.name);
    Class* cls = FindClassByName(row.name);
    void* made = cls->NewInstance();
    // TUIWnd has no creator, so NewInstance gives null, and the cast must pass that null through.
    if (std::string(row.name) == "TUIWnd") {
      EXPECT_EQ(made, nullptr);
      EXPECT_EQ(cls->CastA()(made), nullptr);
      continue;
    }
    ASSERT_NE(made, nullptr);
    // The creator returns a void*, and the test owns the object from here on. Reading it as a
    // TUIWnd* is right only if the window base lies at the start of the object. The dynamic_cast
    // to void* below yields the address of the complete object and so confirms it.
    std::unique_ptr<KOV_CLIENT::TUIWnd> window(static_cast<KOV_CLIENT::TUIWnd*>(made));
    // An object of the class itself (its reflected bases, the window base
    // among them, lie at its start).
    EXPECT_EQ(cls->CastA(), cls->CastB());
    EXPECT_EQ(cls->CastA()(made), made);
    EXPECT_EQ(dynamic_cast<void*>(window.get()), made);
  }
  // The cast from the reflected base: null for an object of the base class.
  Class* tab = FindClassByName("TUITabBox");
  // Both objects are handed over as TUICheckBox pointers, the reflected base of TUITabBox. The
  // static type is thus the same, and only the object's real class can decide the result.
  KOV_CLIENT::TUICheckBox box;
  KOV_CLIENT::TUITabBox tab_box;
  EXPECT_EQ(tab->CastA()(static_cast<KOV_CLIENT::TUICheckBox*>(&box)), nullptr);
  EXPECT_EQ(tab->CastA()(static_cast<KOV_CLIENT::TUICheckBox*>(&tab_box)), &tab_box);
  std::unique_ptr<KOV_CLIENT::TUIWnd> number(
      static_cast<KOV_CLIENT::TUIWnd*>(FindClassByName("TUINumberText")->NewInstance()));
  // Matching addresses alone would not show which class was made; this asks the object itself.
  EXPECT_NE(dynamic_cast<KOV_CLIENT::TUINumberText*>(number.get()), nullptr);
}

// What an invoker does with the records: arguments through their codecs,
// the member function on the object, the result through its codec.
TEST_F(WidgetReflectionTest, AMethodIsInvokedThroughItsRecords) {
  KOV_CLIENT::TUIWindow window;
  ASSERT_EQ(window.CreateChild(&parent), 0);
  const __callable__* rect = FindClassByName("TUIWnd")->FindMethod("Rect")->Callable();
  // A codec takes the address of a value. The four ints are written and read back in argument
  // order, since the stream carries no names or positions to sort them by.
  CDynamicStreamBuf buffer(64);
  COStream out(buffer);
  const int values[] = {1, 40, 50, 2};
  for (int i = 0; i < 4; ++i) rect->ArgCodecs()[i]->Write(out, &values[i]);
  CIStream in(buffer);
  int read[4] = {};
  for (int i = 0; i < 4; ++i) rect->ArgCodecs()[i]->Read(in, &read[i]);
  // The plain record does not know the function's type; the cast to the exact Callable restores
  // it, so that the compiler can check the call below.
  const auto* typed = dynamic_cast<const oxa::reflection::Callable<decltype(key::Rect.operation)>*>(rect);
  ASSERT_NE(typed, nullptr);
  (window.*typed->Function())(read[0], read[1], read[2], read[3]);
  // The four arguments arrive in order. The recorded operation has a fifth value, 0, which the
  // caller did not pass.
  EXPECT_EQ(*Native(window)->Value("SetLayoutRect"), "1,40,50,2,0");

  // The parent window comes back through the result codec in all 64 bits.
  const __callable__* get_parent = FindClassByName("TUIWnd")->FindMethod("GetParentTUI")->Callable();
  // The const belongs to the member pointer type. Without it this would name a different Callable,
  // and the cast would give null.
  const auto* getter =
      dynamic_cast<const oxa::reflection::Callable<KOV_CLIENT::TUIWnd* (KOV_CLIENT::TUIWnd::*)() const>*>(get_parent);
  ASSERT_NE(getter, nullptr);
  KOV_CLIENT::TUIWnd* result = (window.*getter->Function())();
  EXPECT_EQ(result, &parent);
  CDynamicStreamBuf result_buffer(16);
  COStream result_out(result_buffer);
  get_parent->ReturnCodec()->Write(result_out, &result);
  // A pointer result takes 8 bytes in the stream. One cut to 32 bits would fail here by its size,
  // or below by its value.
  ASSERT_EQ(result_buffer.Size(), 8u);
  std::uint64_t written = 0;
  std::memcpy(&written, result_buffer.Data(), 8);
  EXPECT_EQ(written, reinterpret_cast<std::uintptr_t>(&parent));

  // A text argument: its length, its bytes and a 0.
  const __callable__* caption = FindClassByName("TUIWnd")->FindMethod("Caption")->Callable();
  CDynamicStreamBuf text_buffer(16);
  COStream text_out(text_buffer);
  const char* text = "abc";
  // The argument is itself a pointer, so the codec gets the address of that pointer, not the text.
  caption->ArgCodecs()[0]->Write(text_out, &text);
  // Four bytes of length with the low byte first, three letters and the closing 0 make 8 bytes;
  // the length of 3 leaves out the 0. The explicit 8 is needed because a string built from the
  // literal alone would end at its first 0, after one byte.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(text_buffer.Data()), text_buffer.Size()),
            std::string("\x03\0\0\0abc\0", 8));

  // The tab container's method takes the controls themselves.
  KOV_CLIENT::TUITabContainer tabs;
  KOV_CLIENT::TUITabBox tab;
  KOV_CLIENT::TUIWindow page;
  for (KOV_CLIENT::TUIWnd* w : {static_cast<KOV_CLIENT::TUIWnd*>(&tabs), static_cast<KOV_CLIENT::TUIWnd*>(&tab),
                                static_cast<KOV_CLIENT::TUIWnd*>(&page)})
    ASSERT_EQ(w->CreateChild(&parent), 0);
  const auto* bind = dynamic_cast<const oxa::reflection::Callable<decltype(key::BindWindow.operation)>*>(
      FindClassByName("TUITabContainer")->FindMethod("BindWindow")->Callable());
  ASSERT_NE(bind, nullptr);
  // A tab without a window is refused with -1. The count of 1 after the second call shows that the
  // refused one left no tab behind.
  EXPECT_EQ((tabs.*bind->Function())(&tab, nullptr), -1);
  EXPECT_EQ((tabs.*bind->Function())(&tab, &page), 0);
  EXPECT_EQ(tabs.TabCount(), 1);
}

// Its own process: no widget class may be registered before it.
TEST(WidgetReflectionClash, AnIdHeldUnderAnotherNameIsLoggedAndTheClassSkipped) {
  // With the widgets registered, TUIButton would already hold Id(200) and the intruder could not
  // take it, so the clash cannot be set up.
  if (FindClassById(Id(10)) != nullptr) GTEST_SKIP() << "widgets registered before";
  // Takes the number of TUIButton before the widgets come, as the first holder of an id keeps it.
  // The record stays for the rest of the process, which would leave later tests without a
  // TUIButton.
  Class* intruder = oxa::reflection::RegisterReflectedClass("Intruder", Id(200), 4, nullptr, &oxa::reflection::NoCast,
                                                            &oxa::reflection::NoCast);
  ASSERT_NE(intruder, nullptr);
  // Capturing starts before the registration, which is when the message is written.
  corekit::LogCapture log;
  KOV_CLIENT::InitTUIWidgetReflection();
  EXPECT_TRUE(log.Contains("REFELCTION_SUPPORT repeat id 98304200 for TUIButton exist Intruder"));
  EXPECT_EQ(FindClassByName("TUIButton"), nullptr);
  EXPECT_EQ(FindClassById(Id(200)), intruder);
  // The two methods of TUIButton must not end up on the class that holds its id.
  EXPECT_TRUE(intruder->Methods().empty());
  EXPECT_EQ(intruder->GetCreator(), nullptr);
  // The classes around it are registered as usual.
  ASSERT_NE(FindClassByName("TUISlider"), nullptr);
  // TUISlider follows TUIButton in the table, so finding it with its seven methods shows that
  // registration went on after the clash.
  EXPECT_EQ(FindClassByName("TUISlider")->Methods().size(), 7u);
}

}  // namespace
}  // namespace kit_test
