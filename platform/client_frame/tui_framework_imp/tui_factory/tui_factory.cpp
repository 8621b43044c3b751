#include "platform/client_frame/tui_framework_imp/tui_factory/tui_factory.h"

#include <algorithm>
#include <cstddef>
#include <memory_resource>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "core/log/log.h"
#include "core/reflection/class.h"
#include "os/message_box.h"
#include "platform/client_frame/tui_framework_imp/tui_factory/tui_reflected_classes.h"
#include "xml/config/utf8_gb18030_converter.h"
#include "xmldom/xml_dom.h"

namespace KOV_CLIENT {
namespace {

namespace dom = com::kov::xml::parse::dom;

const char* TextOr(const char* text) { return text != nullptr ? text : ""; }

// The index-th child element of node (other children are skipped), or null.
dom::IXMLNode* ChildElement(const dom::IXMLNode& node, unsigned index) {
  const dom::IXMLNodeList* children = node.GetChildNodes();
  const unsigned count = children->GetLength();
  for (unsigned i = 0; i < count; ++i) {
    dom::IXMLNode* child = children->Item(i);
    if (child == nullptr || child->GetNodeType() != dom::ELEMENT_NODE) continue;
    if (index-- == 0) return child;
  }
  return nullptr;
}

// visit(element) for each child element of node, in order.
template <class Visit>
void ForEachChildElement(const dom::IXMLNode& node, Visit&& visit) {
  const dom::IXMLNodeList* children = node.GetChildNodes();
  const unsigned count = children->GetLength();
  for (unsigned i = 0; i < count; ++i) {
    dom::IXMLNode* child = children->Item(i);
    if (child != nullptr && child->GetNodeType() == dom::ELEMENT_NODE) visit(*child);
  }
}

void AssignAttribute(std::string& value, const dom::IXMLNode& element, const char* name) {
  const dom::IXMLNamedNodeMap* attributes = element.GetAttributes();
  const dom::IXMLNode* attribute = attributes != nullptr ? attributes->GetNamedItem(name) : nullptr;
  value.assign(attribute != nullptr ? TextOr(attribute->GetNodeValue()) : "");
}

// Plain ASCII is the same in both encodings: one scan finds its end.
template <class Take>
void WithGb18030(const char* utf8, Take&& take) {
  const char* end = utf8;
  while (static_cast<unsigned char>(*end) - 1u < 0x7fu) ++end;
  if (*end == '\0') {
    take(std::string_view(utf8, static_cast<std::size_t>(end - utf8)));
  } else {
    take(std::string_view(TextOr(Utf8Gb18030Converter(utf8, true).gb18030())));
  }
}

// Room for the objects a load adds to a layout, taken from the layout's
// arena a piece at a time and handed out in line: a load makes thousands of
// small ones. Their own lists and texts go to the arena.
class LayoutRoom {
 public:
  explicit LayoutRoom(std::pmr::memory_resource& arena) : arena_(arena) {}

  template <class T, class... A>
  TUILayoutPtr<T> Make(const A&... values) {
    static_assert(alignof(T) <= kGrain);
    constexpr std::size_t bytes = (sizeof(T) + kGrain - 1) / kGrain * kGrain;
    if (bytes > static_cast<std::size_t>(end_ - at_)) Refill(bytes);
    void* room = at_;
    at_ += bytes;
    return TUILayoutPtr<T>(new (room) T(&arena_, values...));
  }

 private:
  static constexpr std::size_t kGrain = alignof(std::max_align_t);
  static constexpr std::size_t kPieceBytes = 4096;

  void Refill(std::size_t bytes) {
    const std::size_t piece = std::max(bytes, kPieceBytes);
    at_ = static_cast<unsigned char*>(arena_.allocate(piece, kGrain));
    end_ = at_ + piece;
  }

  std::pmr::memory_resource& arena_;
  unsigned char* at_ = nullptr;
  unsigned char* end_ = nullptr;
};

void BuildLayoutNode(const dom::IXMLNode& element, TUILayoutNode& node, TUILayoutNode* parent, LayoutRoom& room) {
  AssignAttribute(node.type, element, "Type");
  AssignAttribute(node.id, element, "ID");
  node.parent = parent;
  node.children.reserve(element.GetChildNodes()->GetLength());
  ForEachChildElement(element, [&node, &room](const dom::IXMLNode& child) {
    auto& added = node.children.emplace_back(room.Make<TUILayoutNode>());
    BuildLayoutNode(child, *added, &node, room);
  });
}

void ReadPropertyGroups(const dom::IXMLNode& section, TUILayout& layout, LayoutRoom& room) {
  ForEachChildElement(section, [&layout, &room](const dom::IXMLNode& element) {
    TUILayoutPtr<TUIPropertyGroup> group = room.Make<TUIPropertyGroup>();
    group->records.reserve(element.GetChildNodes()->GetLength());
    ForEachChildElement(element, [&group, &room](const dom::IXMLNode& property) {
      const dom::IXMLNode* text = property.GetFirstChild();
      const std::string_view key = TextOr(property.GetNodeName());
      WithGb18030(text != nullptr ? TextOr(text->GetNodeValue()) : "",
                  [&](std::string_view value) { group->records.push_back(room.Make<TUIPropertyRecord>(key, value)); });
    });
    // One search finds the group a later one of the name replaces, or the
    // place of a new one.
    const std::string_view name = TextOr(element.GetNodeName());
    auto place = layout.groups.lower_bound(name);
    if (place != layout.groups.end() && place->first == name) {
      place->second = std::move(group);
    } else {
      layout.groups.emplace_hint(place, name, std::move(group));
    }
  });
}

void ReadLayout(const char* path, TUILayout& layout) {
  dom::IXMLDOMImplementation* implementation = dom::CreateXMLDOMImplementation();
  if (implementation == nullptr) return;
  if (dom::IXMLParser* parser = implementation->CreateParser()) {
    parser->SetOption(dom::kParseContentOnly);
    if (dom::IXMLDocument* document = parser->ParseFile(TextOr(path), 0)) {
      if (const dom::IXMLNode* root = document->GetDocumentElement()) {
        const dom::IXMLNode* tree = ChildElement(*root, 0);
        const dom::IXMLNode* root_widget = tree != nullptr ? ChildElement(*tree, 0) : nullptr;
        LayoutRoom room(layout.arena);
        if (root_widget != nullptr) BuildLayoutNode(*root_widget, *layout.root, nullptr, room);
        if (const dom::IXMLNode* groups = ChildElement(*root, 1)) ReadPropertyGroups(*groups, layout, room);
      }
      implementation->ReleaseDocument(document);
    }
    implementation->ReleaseParser(parser);
  }
  dom::ReleaseXMLDOMImplementation(implementation);
}

// The record of a widget class: a registered class whose reflected bases
// lead to TUIWnd. Layouts are outside input: a class of another kind must
// never be made and taken for a window.
oxa::reflection::Class* FindWidgetClass(const char* name) {
  oxa::reflection::Class* window = oxa::reflection::FindClassOf<TUIWnd>();
  oxa::reflection::Class* found = oxa::reflection::FindClassByName(TextOr(name));
  if (window == nullptr) return nullptr;
  try {
    for (oxa::reflection::Class* c = found; c != nullptr; c = c->GetSuperClass()) {
      if (c == window) return found;
    }
  } catch (const oxa::reflection::SuperClassError&) {
  }
  return nullptr;
}

// A widget's TUIWnd lies at the start of its object, as every reflected
// base does, so a new instance is a TUIWnd at the same address.
TUIWnd* NewWidget(const oxa::reflection::Class& cls) { return static_cast<TUIWnd*>(cls.NewInstance()); }

const TUILayoutNode* FindLayoutNode(const TUILayoutNode& node, std::string_view id) {
  for (const auto& child : node.children) {
    if (child->id == id) return child.get();
    if (const TUILayoutNode* found = FindLayoutNode(*child, id)) return found;
  }
  return nullptr;
}

// The length and three bytes of a key, mixed by one multiplication: the
// keys are short words that differ there, and a look-up costs a few
// instructions rather than a step a byte.
std::uint32_t KeyHash(std::string_view key) {
  if (key.empty()) return 0;
  const auto at = [&key](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(key[i])); };
  const std::uint32_t mixed =
      static_cast<std::uint32_t>(key.size()) ^ at(0) << 8 ^ at(key.size() / 2) << 16 ^ at(key.size() - 1) << 24;
  return (mixed * 2654435769u) >> 16;
}

}  // namespace

TUIFactory::TUIFactory() {
  RegisterKeys();
  IndexSetParams();
}

void TUIFactory::IndexSetParams() {
  // At most a quarter full, so that a look-up of an unknown key ends soon.
  std::size_t slots = 16;
  while (slots < m_setParams.size() * 4) slots *= 2;
  m_setParamIndex.assign(slots, IndexedSetParam{});
  for (const auto& [key, setter] : m_setParams) {
    std::size_t slot = KeyHash(key) & (slots - 1);
    while (m_setParamIndex[slot].setter != nullptr) slot = (slot + 1) & (slots - 1);
    m_setParamIndex[slot] = {key, setter.get()};
  }
}

TUIFactory::~TUIFactory() = default;

void TUIFactory::Register(const char* key, I_SetParam* setter) {
  m_setParams.insert_or_assign(key, std::unique_ptr<I_SetParam>(setter));
}

I_SetParam* TUIFactory::FindSetParam(std::string_view key) const {
  const std::size_t mask = m_setParamIndex.size() - 1;
  for (std::size_t slot = KeyHash(key) & mask;; slot = (slot + 1) & mask) {
    const IndexedSetParam& entry = m_setParamIndex[slot];
    if (entry.setter == nullptr) return nullptr;
    if (entry.key == key) return entry.setter;
  }
}

TUIValueList TUIFactory::SplitValue(std::string_view text) {
  TUIValueList values;
  SplitValue(text, values);
  return values;
}

void TUIFactory::SplitValue(std::string_view text, TUIValueList& values) { values.Split(text); }

// A layout names a handful of classes many times over: each is looked up
// in the registry once a load.
struct TUIFactory::WidgetClasses {
  const oxa::reflection::Class* Find(const std::string& type) {
    for (const auto& [name, cls] : found) {
      if (name == type) return cls;
    }
    const oxa::reflection::Class* cls = FindWidgetClass(type.c_str());
    found.emplace_back(type, cls);
    return cls;
  }
  // The names are the layout nodes', which outlast the load.
  std::vector<std::pair<std::string_view, const oxa::reflection::Class*>> found;
};

void TUIFactory::Load(const char* path, TUIWnd* parent, TUIControlMap* controls, TUILayout* layout) {
  if (controls == nullptr || layout == nullptr || layout->root == nullptr) return;
  ReadLayout(path, *layout);
  WidgetClasses classes;
  classes.found.reserve(16);
  CreateControls(*layout->root, *controls, parent, classes);
  TUIValueList values;
  // Records and groups are both in byte order of their names: one walk
  // through the two finds each record's group.
  auto group = layout->groups.begin();
  const TUITextOrder before;
  for (const auto& [id, record] : *controls) {
    while (group != layout->groups.end() && before(group->first, id)) ++group;
    if (group == layout->groups.end()) break;
    if (group->first == id && record != nullptr) ApplyProperties(*group->second, record->control, controls, values);
  }
}

void TUIFactory::CreateControls(const TUILayoutNode& node, TUIControlMap& controls, TUIWnd* parent,
                                WidgetClasses& classes) {
  TUIWnd* control = CreateControl(node, controls, parent, classes);
  if (control == nullptr) return;
  for (const auto& child : node.children) CreateControls(*child, controls, control, classes);
}

TUIWnd* TUIFactory::CreateControl(const TUILayoutNode& node, TUIControlMap& controls, TUIWnd* parent,
                                  WidgetClasses& classes) {
  const oxa::reflection::Class* cls = classes.Find(node.type);
  if (cls == nullptr) {
    if (node.type != "Complex") g_Log<LogCat::SystemLog, LogLevel::error>("Can not find the class :", node.type);
    return nullptr;
  }
  TUIWnd* control = NewWidget(*cls);
  if (control == nullptr) return nullptr;
  control->CreateChild(parent);
  controls.insert_or_assign(node.id, std::make_unique<TUIControlRecord>(TUIControlRecord{node.id, control}));
  return control;
}

void TUIFactory::ApplyProperties(const TUIPropertyGroup& group, TUIWnd* target, TUIControlMap* controls,
                                 TUIValueList& values) {
  for (const auto& property : group.records) {
    I_SetParam* setter = FindSetParam(property->key);
    if (setter == nullptr) continue;
    SplitValue(property->value, values);
    setter->Apply(target, property->key, values, controls);
  }
}

void TUIFactory::ApplyPropertyGroup(const char* group, TUIWnd* target, TUILayout* layout) {
  if (layout == nullptr) return;
  auto it = layout->groups.find(std::string_view(TextOr(group)));
  TUIValueList values;
  if (it != layout->groups.end() && it->second != nullptr) ApplyProperties(*it->second, target, nullptr, values);
}

TUIWnd* TUIFactory::FindControl(const char* layout_name, TUIWnd* parent, const char* id, const char* class_name,
                                TUIControlMap* controls) {
  if (controls != nullptr) {
    auto it = controls->find(TextOr(id));
    if (it != controls->end()) return it->second != nullptr ? it->second->control : nullptr;
  }
  const std::string message = std::string("无法找到") + TextOr(layout_name) + "中的" + TextOr(id);
  os::MessageBox(message.c_str(), nullptr);
  const oxa::reflection::Class* cls = FindWidgetClass(class_name);
  TUIWnd* placeholder = cls != nullptr ? NewWidget(*cls) : nullptr;
  if (placeholder == nullptr) return nullptr;
  placeholder->CreateChild(parent);
  placeholder->SetRect(0, 300, 300, 0);
  placeholder->SetResourceID("red");
  return placeholder;
}

TUIWnd* TUIFactory::GetParentControl(const char* id, TUIControlMap* controls, TUILayout* layout) {
  if (controls == nullptr || layout == nullptr || layout->root == nullptr) return nullptr;
  const TUILayoutNode* node = FindLayoutNode(*layout->root, TextOr(id));
  if (node == nullptr || node->parent == nullptr) return nullptr;
  auto it = controls->find(node->parent->id);
  if (it == controls->end() || it->second == nullptr || it->second->control == nullptr) return nullptr;
  return it->second->control->GetWnd();
}

}  // namespace KOV_CLIENT
