// The tree operations of the binary form.

#include "core/text/str_to_number.h"
#include "xml/bxml/ru_bxml_form.h"
#include "xml/xml_escape.h"

namespace {

bool IsAttribute(const RuBxmlNodeImpl* node) { return node->NodeType() == RuBxmlNodeImpl::kAttribute; }
bool IsElement(const RuBxmlNodeImpl* node) { return node->NodeType() == RuBxmlNodeImpl::kElement; }
bool Named(const RuBxmlNodeImpl* node, const char* name) { return name != nullptr && node->ValueText() == name; }

// The cast down is unchecked, so callers test IsElement first; an attribute passed here would be
// read as an element.
RuXmlElement* AsElement(RuBxmlNodeImpl* node) { return static_cast<RuBxmlElementImpl*>(node); }

}  // namespace

// --- nodes -----------------------------------------------------------------

RuBxmlNodeImpl::~RuBxmlNodeImpl() {
  RuBxmlNodeImpl* child = first_child_;
  while (child != nullptr) {
    // The link is read before Release, which deletes the child that holds it. Each child's
    // destructor does the same for its own children, so recursion goes as deep as the tree.
    RuBxmlNodeImpl* next = child->list_next_;
    child->Release();
    child = next;
  }
}

RuBxmlNodeImpl* RuBxmlNodeImpl::FromNode(const RuXmlNode* node) {
  if (node == nullptr || node->Kind() != kXmlKindBinary) return nullptr;
  // RuXmlNode is a virtual base, from which static_cast cannot go down. The const is dropped so
  // that const and non-const callers share this one function.
  return dynamic_cast<RuBxmlNodeImpl*>(const_cast<RuXmlNode*>(node));
}

void RuBxmlNodeImpl::Clear() {
  RuBxmlNodeImpl* child = first_child_;
  while (child != nullptr) {
    RuBxmlNodeImpl* next = child->list_next_;
    child->Release();
    child = next;
  }
  // Without this the destructor, or a second Clear, would release the same children again.
  first_child_ = last_child_ = nullptr;
  value_.Clear();
  // Only the view from outside changes: owner_ and list_next_ stay. After B is cleared in a list
  // A, B, C, B has no parent or next sibling, yet Children() of the owner still gives A, B, C and
  // RemoveChild still finds B.
  forgot_parent_ = true;
  next_ = nullptr;
}

RuXmlNode* RuBxmlNodeImpl::FirstChild(const char* name) const {
  for (RuBxmlNodeImpl* child : Children())
    if (!IsAttribute(child) && Named(child, name)) return child;
  return nullptr;
}

RuXmlNode* RuBxmlNodeImpl::FirstChild() const {
  for (RuBxmlNodeImpl* child : Children())
    if (!IsAttribute(child)) return child;
  return nullptr;
}

RuXmlElement* RuBxmlNodeImpl::FirstChildElement(const char* name) const {
  for (RuBxmlNodeImpl* child : Children())
    if (IsElement(child) && Named(child, name)) return AsElement(child);
  return nullptr;
}

RuXmlElement* RuBxmlNodeImpl::FirstChildElement() const {
  for (RuBxmlNodeImpl* child : Children())
    if (IsElement(child)) return AsElement(child);
  return nullptr;
}

RuXmlNode* RuBxmlNodeImpl::NextSibling(const char* name) const {
  for (RuBxmlNodeImpl* node = next_; node != nullptr; node = node->next_)
    if (Named(node, name)) return node;
  return nullptr;
}

RuXmlNode* RuBxmlNodeImpl::NextSibling() const {
  for (RuBxmlNodeImpl* node = next_; node != nullptr; node = node->next_)
    if (!IsAttribute(node)) return node;
  return nullptr;
}

RuXmlElement* RuBxmlNodeImpl::NextSiblingElement(const char* name) const {
  for (RuBxmlNodeImpl* node = next_; node != nullptr; node = node->next_)
    if (IsElement(node) && Named(node, name)) return AsElement(node);
  return nullptr;
}

RuXmlElement* RuBxmlNodeImpl::NextSiblingElement() const {
  for (RuBxmlNodeImpl* node = next_; node != nullptr; node = node->next_)
    if (IsElement(node)) return AsElement(node);
  return nullptr;
}

// A null previous starts the walk. Later steps depend on previous alone, so it must still be
// alive, and one that was cleared meanwhile ends the walk.
RuXmlNode* RuBxmlNodeImpl::NextChild(const char* name, const RuXmlNode* previous) const {
  return previous == nullptr ? FirstChild(name) : previous->NextSibling(name);
}

// The walk starts at the node itself, so a document answers with itself. It follows ParentNode, so
// a cleared element, and whatever is added below it afterwards, has no document.
RuXmlDocument* RuBxmlNodeImpl::OwnerDocument() const {
  for (const RuBxmlNodeImpl* node = this; node != nullptr; node = node->ParentNode())
    if (node->node_type_ == kDocument) return static_cast<RuBxmlDocumentImpl*>(const_cast<RuBxmlNodeImpl*>(node));
  return nullptr;
}

void RuBxmlNodeImpl::AddChild(RuBxmlNodeImpl* child) {
  // A child of the heap in a tree whose nodes could be forgotten: the arena
  // this node lives in (or, for a document, its own) destroys its objects.
  if (!child->in_arena_) {
    // A document holds its arena rather than living in it, so NoteOwning would do nothing for it.
    if (node_type_ == kDocument)
      static_cast<RuBxmlDocumentImpl*>(this)->Arena().SetMustDestroy();
    else
      NoteOwning();
  }
  LinkChild(child);
}

// Only a direct child is removed, attributes included. On true the node and its subtree are
// deleted and the caller's pointer is dead; on false nothing has changed.
bool RuBxmlNodeImpl::RemoveChild(RuXmlNode* removed) {
  RuBxmlNodeImpl* node = FromNode(removed);
  if (node == nullptr) return false;
  RuBxmlNodeImpl* before = nullptr;
  RuBxmlNodeImpl* at = first_child_;
  while (at != nullptr && at != node) {
    before = at;
    at = at->list_next_;
  }
  if (at == nullptr) return false;
  // The neighbours are relinked from the list: Clear may have made the
  // node forget its own links.
  RuBxmlNodeImpl* after = node->list_next_;
  if (before != nullptr) before->next_ = after;
  (before != nullptr ? before->list_next_ : first_child_) = after;
  // Otherwise the next LinkChild would write through a pointer to a deleted node. When the only
  // child goes, before is null and both ends of the list become null.
  if (last_child_ == node) last_child_ = before;
  node->Release();
  return true;
}

RuXmlNode* RuBxmlNodeImpl::AppendChildElement(const char* name) {
  if (name == nullptr) return nullptr;
  auto* element = new RuBxmlElementImpl(name);
  AddChild(element);
  return element;
}

RuXmlNode* RuBxmlNodeImpl::AppendCopy(const RuXmlNode* node) {
  if (FromNode(node) == nullptr) return nullptr;
  // The clone is complete and has no owner before it is linked, so an element can take a copy of
  // itself or of an element above it without forming a cycle.
  return AppendChild(node->Clone());
}

// On success the tree owns the child; on null the caller still does.
RuXmlNode* RuBxmlNodeImpl::AppendChild(RuXmlNode* child) {
  RuBxmlNodeImpl* node = FromNode(child);
  // This tests owner_, not ParentNode, so a cleared node that is still in some list is refused
  // too. Taking it would put it in two lists and delete it twice.
  if (node == nullptr || node->owner_ != nullptr || node->node_type_ == kDocument) return nullptr;
  // An ancestor of this node would make the tree a cycle.
  for (const RuBxmlNodeImpl* up = this; up != nullptr; up = up->owner_)
    if (up == node) return nullptr;
  AddChild(node);
  return node;
}

void RuBxmlNodeImpl::CloneChildrenInto(RuBxmlNodeImpl* target) const {
  // Fresh clones have no owner, so they need none of the checks in AppendChild. Attributes are
  // children as well and are copied here, in order.
  for (const RuBxmlNodeImpl* child : Children()) target->AddChild(FromNode(child->Clone()));
}

// --- attributes and elements -----------------------------------------------

RuXmlNode* RuBxmlAttributeImpl::Clone() const {
  // Clones are made on the heap with texts of their own, so they outlive the source document's
  // arena. The caller must append the clone or Release it.
  auto* copy = new RuBxmlAttributeImpl;
  copy->value_.Assign(value_.view());
  copy->text_.Assign(text_.view());
  return copy;
}

RuXmlNode* RuBxmlElementImpl::Clone() const {
  auto* copy = new RuBxmlElementImpl(value_.view());
  copy->text_.Assign(text_.view());
  CloneChildrenInto(copy);
  return copy;
}

const RuBxmlAttributeImpl* RuBxmlElementImpl::FindAttribute(const char* name) const {
  if (name == nullptr) return nullptr;
  // Names may repeat in a loaded file; the first match in child order wins, for reading and for
  // SetAttribute alike.
  for (const RuBxmlNodeImpl* child : Children())
    if (IsAttribute(child) && child->ValueText() == name) return static_cast<const RuBxmlAttributeImpl*>(child);
  return nullptr;
}

const char* RuBxmlElementImpl::Attribute(const char* name) const {
  const RuBxmlAttributeImpl* attribute = FindAttribute(name);
  return attribute != nullptr ? attribute->Text().c_str() : nullptr;
}

const char* RuBxmlElementImpl::AttributeAsDouble(const char* name, double* out) const {
  const char* value = Attribute(name);
  // The result tells only whether the attribute exists, not whether its text was a number;
  // ReadIntAttribute and ReadFloatAttribute tell these apart. When the attribute is missing, out
  // keeps its old value.
  if (value != nullptr && out != nullptr) *out = g_LeadingNumberOrZero<double>(value);
  return value;
}

const char* RuBxmlElementImpl::AttributeAsInt(const char* name, int* out) const {
  const char* value = Attribute(name);
  if (value != nullptr && out != nullptr) *out = g_LeadingNumberOrZero<int>(value);
  return value;
}

bool RuBxmlElementImpl::SetText(const char* value) {
  // A loaded text merely points into the arena. Once it may own memory, the arena must be marked,
  // or the document's Clear would drop this element without running its destructor.
  NoteOwning();
  text_.Assign(value != nullptr ? value : "");
  return true;
}

void RuBxmlElementImpl::SetAttribute(const char* name, const char* value) {
  if (name == nullptr) return;
  auto* attribute = const_cast<RuBxmlAttributeImpl*>(FindAttribute(name));
  if (attribute == nullptr) {
    attribute = new RuBxmlAttributeImpl;
    attribute->SetValue(name);
    // A new attribute goes to the end of the child list, possibly after child elements; an
    // existing one keeps its place and only its text changes.
    AddChild(attribute);
  }
  attribute->SetTextValue(value != nullptr ? value : "");
}

int RuBxmlElementImpl::ReadIntAttribute(const char* name, int* out) const {
  const char* value = Attribute(name);
  if (value == nullptr) return -1;
  // Parsing goes into a local, so out is untouched on failure: -1 for a missing attribute, -2 for
  // a text that does not parse. A null out just checks.
  int number = 0;
  if (!g_ParseLeadingNumber(value, number)) return -2;
  if (out != nullptr) *out = number;
  return 0;
}

int RuBxmlElementImpl::ReadFloatAttribute(const char* name, float* out) const {
  const char* value = Attribute(name);
  if (value == nullptr) return -1;
  float number = 0;
  if (!g_ParseLeadingNumber(value, number)) return -2;
  if (out != nullptr) *out = number;
  return 0;
}

// --- documents -------------------------------------------------------------

RuXmlNode* RuBxmlDocumentImpl::Clone() const {
  auto* copy = new RuBxmlDocumentImpl;
  copy->value_.Assign(value_.view());
  // The first child added marks the copy's own arena, so the copy's Clear will delete these heap
  // nodes one by one.
  CloneChildrenInto(copy);
  return copy;
}

void RuBxmlDocumentImpl::Clear() {
  // Nodes that own nothing but arena memory go with it, undestroyed.
  if (arena_.MustDestroy()) {
    // Taken once anything may own heap memory: a single SetAttribute on a loaded element is enough
    // to switch from the quick path to this one.
    RuBxmlNodeImpl::Clear();
  } else {
    // With the list emptied first, the base Clear finds no children to delete and resets only the
    // document's own fields.
    ForgetChildren();
    RuBxmlNodeImpl::Clear();
  }
  // This comes last because the destructors above still read nodes that lie in the arena.
  arena_.Release();
}

// --- XML text --------------------------------------------------------------

namespace {

// Up to the text's first 0 byte.
void WriteEscaped(std::ostream& out, const XmlString& text) {
  std::string escaped;
  XmlEscapeText(text.c_str(), escaped);
  out << escaped;
}

}  // namespace

void RuBxmlAttributeImpl::WriteXml(std::ostream& out) const {
  const char quote = text_.view().find('"') != std::string_view::npos ? '\'' : '"';
  WriteEscaped(out, value_);
  out << '=' << quote;
  WriteEscaped(out, text_);
  out << quote;
}

// The element's text comes after its child elements.
void RuBxmlElementImpl::WriteXml(std::ostream& out) const {
  out << '<' << value_.view();
  // Attributes and elements share one list in any order, so it is walked twice: attributes inside
  // the tag, elements after it.
  for (const RuBxmlNodeImpl* child : Children()) {
    if (!IsAttribute(child)) continue;
    out << ' ';
    child->WriteXml(out);
  }
  // Attributes count as children here, so an element with just an attribute is written as <a
  // b="1"></a>, and the short form is left for one with nothing at all.
  if (Children().empty() && text_.empty()) {
    out << " />";
    return;
  }
  out << '>';
  for (const RuBxmlNodeImpl* child : Children())
    if (IsElement(child)) child->WriteXml(out);
  WriteEscaped(out, text_);
  out << "</" << value_.view() << '>';
}

void RuBxmlDocumentImpl::WriteXml(std::ostream& out) const {
  for (const RuBxmlNodeImpl* child : Children()) {
    child->WriteXml(out);
    // Printing ends with the first element, the one RootElement returns, though a document can
    // hold more, for example after a second LoadBytes.
    if (IsElement(child)) break;
  }
}
