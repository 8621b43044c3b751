#pragma once
// The module's layout factory as the window manager and the UI-main module
// call it (I_UIFactroy), and the structures a caller hands it: the layout
// read from a file and the map of the controls it made, by control ID.
//
// The caller creates a TUILayout (whose root node exists from its
// construction) and a TUIControlMap and owns them with everything the
// factory puts in: nodes, groups and records belong to the structure that
// holds them, and one the factory replaces (a later group or control of the
// same ID) goes at once. The controls belong to the window tree they join;
// the map only points to them. Texts are narrow; property values GB18030.
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace KOV_CLIENT {

class TUIWnd;

// One widget element: its control ID and reflected class name (or
// "Complex"), its parent node (null for the root) and its children in
// document order. A new node has empty texts, no parent and no children.
struct TUILayoutNode {
  std::string id;
  std::string type;
  TUILayoutNode* parent = nullptr;
  std::vector<std::unique_ptr<TUILayoutNode>> children;
};

// One property: a layout key and its value text (values separated by single
// spaces).
struct TUIPropertyRecord {
  std::string key;
  std::string value;
};

// The properties of one control ID, in document order.
struct TUIPropertyGroup {
  std::vector<std::unique_ptr<TUIPropertyRecord>> records;
};

struct TUILayout {
  std::unique_ptr<TUILayoutNode> root = std::make_unique<TUILayoutNode>();
  // By group name, the ID of the control the group applies to.
  std::map<std::string, std::unique_ptr<TUIPropertyGroup>> groups;
};

struct TUIControlRecord {
  std::string id;
  TUIWnd* control = nullptr;
};

// By control ID, in byte order of the IDs.
using TUIControlMap = std::map<std::string, std::unique_ptr<TUIControlRecord>>;

class I_UIFactroy {
 public:
  virtual ~I_UIFactroy() = default;
  // Reads the layout file at path into layout, creates its controls under
  // parent (the root control's parent window), records them in controls and
  // applies the property groups of every control controls holds.
  virtual void Load(const char* path, TUIWnd* parent, TUIControlMap* controls, TUILayout* layout) = 0;
  // The control of id; else a new placeholder of class_name under parent,
  // after a message naming layout_name and id. The placeholder joins no map.
  virtual TUIWnd* FindControl(const char* layout_name, TUIWnd* parent, const char* id, const char* class_name,
                              TUIControlMap* controls) = 0;
  // Applies the group of that name to target; binding keys bind nothing.
  virtual void ApplyPropertyGroup(const char* group, TUIWnd* target, TUILayout* layout) = 0;
  // The control of the layout node that holds the node of id; null when
  // there is none.
  virtual TUIWnd* GetParentControl(const char* id, TUIControlMap* controls, TUILayout* layout) = 0;
};

}  // namespace KOV_CLIENT
