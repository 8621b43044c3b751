#pragma once
// The layout factory: builds a tree of controls from a layout file and
// gives each control the property values the layout lists for its ID.
//
// A layout file is XML: a document element whose first element is the
// widget tree (its first element the root widget; a widget's "Type" names a
// reflected widget class, or "Complex", its "ID" the control ID, its child
// elements the child widgets) and whose second element holds the property
// groups (each element named by a control ID, each child a layout key whose
// text holds the values, UTF-8 in the file, separated by single spaces).
//
// What a malformed layout reads as: a missing "Type" or "ID" is empty, a
// node that is not an element is skipped, a property without text has an
// empty value, a missing section holds nothing. Nothing makes the load fail.
// The children of a widget that makes no control are not created.
//
// Everything runs on the host's frame thread.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/ui_factory.h"
#include "platform/client_frame/tui_framework_imp/tui_factory/tui_set_param.h"

namespace KOV_CLIENT {

class TUIFactory final : public I_UIFactroy {
 public:
  // Byte order of the keys; the first bytes, where most keys differ, are
  // compared before the rest.
  struct KeyOrder {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const {
      if (!a.empty() && !b.empty() && a.front() != b.front())
        return static_cast<unsigned char>(a.front()) < static_cast<unsigned char>(b.front());
      return a < b;
    }
  };
  using SetParamTable = std::map<std::string, std::unique_ptr<I_SetParam>, KeyOrder>;

  // Registers the 168 layout keys.
  TUIFactory();
  ~TUIFactory() override;
  TUIFactory(const TUIFactory&) = delete;
  TUIFactory& operator=(const TUIFactory&) = delete;

  // Reads the file into layout (through the outside XML DOM; nothing when it
  // cannot be read or parsed), creates the controls depth first from the
  // root node under parent and records each under its ID (a later control of
  // an ID replaces the record of an earlier one), then applies the group of
  // every record of controls, in ascending ID order, to the record's
  // control. All controls exist before the first property is applied, so a
  // binding may name any control of the layout. A type that names no widget
  // class (a registered class of another kind included: the file is outside
  // input) makes no control and logs "Can not find the class :" and the
  // type; "Complex" makes none quietly. Null controls or layout: nothing.
  void Load(const char* path, TUIWnd* parent, TUIControlMap* controls, TUILayout* layout) override;
  // The control recorded under id. Otherwise the message "无法找到" + layout
  // name + "中的" + id goes to the message box (which never waits), and the
  // answer is a new placeholder of class_name created under parent with the
  // rectangle (0, 300, 300, 0) and the resource "red", recorded nowhere;
  // null when class_name names no widget class that can be made.
  TUIWnd* FindControl(const char* layout_name, TUIWnd* parent, const char* id, const char* class_name,
                      TUIControlMap* controls) override;
  // The properties of the group of that name, in order, on target, without
  // a control map (so binding keys bind nothing); nothing without the group.
  void ApplyPropertyGroup(const char* group, TUIWnd* target, TUILayout* layout) override;
  // The first node of id below the root (depth first; the root itself is
  // not compared); its parent node's control (GetWnd), or null when there is
  // no such node, it is the root or its parent has no recorded control.
  TUIWnd* GetParentControl(const char* id, TUIControlMap* controls, TUILayout* layout) override;

  // A value text cut at every single space: empty values between adjacent
  // spaces and after a trailing one; an empty text is one empty value.
  static TUIValueList SplitValue(std::string_view text);
  // The same into values, whose room is used again (one list serves a load).
  static void SplitValue(std::string_view text, TUIValueList& values);
  // The setter of a key, exactly as spelled; null for an unknown key.
  I_SetParam* FindSetParam(std::string_view key) const;
  const SetParamTable& SetParams() const { return m_setParams; }

 private:
  void Register(const char* key, I_SetParam* setter);
  template <class K>
  void Register(const K& key);
  void RegisterKeys();
  // Fills m_setParamIndex from m_setParams.
  void IndexSetParams();

  // The widget classes a load has looked up, by type name.
  struct WidgetClasses;
  TUIWnd* CreateControl(const TUILayoutNode& node, TUIControlMap& controls, TUIWnd* parent, WidgetClasses& classes);
  void CreateControls(const TUILayoutNode& node, TUIControlMap& controls, TUIWnd* parent, WidgetClasses& classes);
  // values: the list each property's values are split into.
  void ApplyProperties(const TUIPropertyGroup& group, TUIWnd* target, TUIControlMap* controls, TUIValueList& values);

  SetParamTable m_setParams;
  // The setters again, open-addressed by a hash of the key, so that the
  // look-up of a property's key is one hash and one comparison or two
  // rather than a walk down a tree of texts. The keys are the table's.
  struct IndexedSetParam {
    std::string_view key;
    I_SetParam* setter = nullptr;
  };
  std::vector<IndexedSetParam> m_setParamIndex;
};

}  // namespace KOV_CLIENT
