// The tree operations of the binary form.
#include <algorithm>

#include "xml/bxml/ru_bxml_form.h"
#include "core/text/str_to_number.h"
#include "xml/xml_escape.h"

namespace {

bool IsAttribute(const RuBxmlNodeImpl* node) { return node->NodeType() == RuBxmlNodeImpl::kAttribute; }
bool IsElement(const RuBxmlNodeImpl* node) { return node->NodeType() == RuBxmlNodeImpl::kElement; }
bool Named(const RuBxmlNodeImpl* node, const char* name) { return name != nullptr && node->ValueText() == name; }

RuXmlElement* AsElement(RuBxmlNodeImpl* node) { return static_cast<RuBxmlElementImpl*>(node); }

}  // namespace

// --- nodes -----------------------------------------------------------------

RuBxmlNodeImpl::~RuBxmlNodeImpl() {
  for (RuBxmlNodeImpl* child : children_) child->Release();
}

RuBxmlNodeImpl* RuBxmlNodeImpl::FromNode(const RuXmlNode* node) {
  if (node == nullptr || node->Kind() != kXmlKindBinary) return nullptr;
  return dynamic_cast<RuBxmlNodeImpl*>(const_cast<RuXmlNode*>(node));
}

void RuBxmlNodeImpl::Clear() {
  for (RuBxmlNodeImpl* child : children_) child->Release();
  children_.clear();
  value_.clear();
  parent_ = next_ = prev_ = nullptr;
}

RuXmlNode* RuBxmlNodeImpl::FirstChild(const char* name) const {
  for (RuBxmlNodeImpl* child : children_)
    if (!IsAttribute(child) && Named(child, name)) return child;
  return nullptr;
}

RuXmlNode* RuBxmlNodeImpl::FirstChild() const {
  for (RuBxmlNodeImpl* child : children_)
    if (!IsAttribute(child)) return child;
  return nullptr;
}

RuXmlElement* RuBxmlNodeImpl::FirstChildElement(const char* name) const {
  for (RuBxmlNodeImpl* child : children_)
    if (IsElement(child) && Named(child, name)) return AsElement(child);
  return nullptr;
}

RuXmlElement* RuBxmlNodeImpl::FirstChildElement() const {
  for (RuBxmlNodeImpl* child : children_)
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

RuXmlNode* RuBxmlNodeImpl::NextChild(const char* name, const RuXmlNode* previous) const {
  return previous == nullptr ? FirstChild(name) : previous->NextSibling(name);
}

RuXmlDocument* RuBxmlNodeImpl::OwnerDocument() const {
  for (const RuBxmlNodeImpl* node = this; node != nullptr; node = node->parent_)
    if (node->node_type_ == kDocument) return static_cast<RuBxmlDocumentImpl*>(const_cast<RuBxmlNodeImpl*>(node));
  return nullptr;
}

void RuBxmlNodeImpl::AddChild(RuBxmlNodeImpl* child) {
  child->parent_ = child->owner_ = this;
  child->next_ = nullptr;
  child->prev_ = children_.empty() ? nullptr : children_.back();
  if (child->prev_ != nullptr) child->prev_->next_ = child;
  // Elements mostly hold a few attributes and children: grow once for them.
  if (children_.empty()) children_.reserve(8);
  children_.push_back(child);
}

bool RuBxmlNodeImpl::RemoveChild(RuXmlNode* removed) {
  RuBxmlNodeImpl* node = FromNode(removed);
  const auto it = std::find(children_.begin(), children_.end(), node);
  if (node == nullptr || it == children_.end()) return false;
  // The neighbours are relinked from the list: Clear may have made the
  // node forget its own links.
  RuBxmlNodeImpl* before = it != children_.begin() ? *(it - 1) : nullptr;
  RuBxmlNodeImpl* after = it + 1 != children_.end() ? *(it + 1) : nullptr;
  if (before != nullptr) before->next_ = after;
  if (after != nullptr) after->prev_ = before;
  children_.erase(it);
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
  return AppendChild(node->Clone());
}

RuXmlNode* RuBxmlNodeImpl::AppendChild(RuXmlNode* child) {
  RuBxmlNodeImpl* node = FromNode(child);
  if (node == nullptr || node->owner_ != nullptr || node->node_type_ == kDocument) return nullptr;
  // An ancestor of this node would make the tree a cycle.
  for (const RuBxmlNodeImpl* up = this; up != nullptr; up = up->owner_)
    if (up == node) return nullptr;
  AddChild(node);
  return node;
}

void RuBxmlNodeImpl::CloneChildrenInto(RuBxmlNodeImpl* target) const {
  for (const RuBxmlNodeImpl* child : children_) target->AddChild(FromNode(child->Clone()));
}

// --- attributes and elements -----------------------------------------------

RuXmlNode* RuBxmlAttributeImpl::Clone() const {
  auto* copy = new RuBxmlAttributeImpl;
  copy->value_ = value_;
  copy->text = text;
  return copy;
}

RuXmlNode* RuBxmlElementImpl::Clone() const {
  auto* copy = new RuBxmlElementImpl(value_);
  copy->text = text;
  CloneChildrenInto(copy);
  return copy;
}

const RuBxmlAttributeImpl* RuBxmlElementImpl::FindAttribute(const char* name) const {
  if (name == nullptr) return nullptr;
  for (const RuBxmlNodeImpl* child : Children())
    if (IsAttribute(child) && child->ValueText() == name) return static_cast<const RuBxmlAttributeImpl*>(child);
  return nullptr;
}

const char* RuBxmlElementImpl::Attribute(const char* name) const {
  const RuBxmlAttributeImpl* attribute = FindAttribute(name);
  return attribute != nullptr ? attribute->text.c_str() : nullptr;
}

const char* RuBxmlElementImpl::AttributeAsDouble(const char* name, double* out) const {
  const char* value = Attribute(name);
  if (value != nullptr && out != nullptr) *out = g_LeadingNumberOrZero<double>(value);
  return value;
}

const char* RuBxmlElementImpl::AttributeAsInt(const char* name, int* out) const {
  const char* value = Attribute(name);
  if (value != nullptr && out != nullptr) *out = g_LeadingNumberOrZero<int>(value);
  return value;
}

bool RuBxmlElementImpl::SetText(const char* value) {
  text = value != nullptr ? value : "";
  return true;
}

void RuBxmlElementImpl::SetAttribute(const char* name, const char* value) {
  if (name == nullptr) return;
  auto* attribute = const_cast<RuBxmlAttributeImpl*>(FindAttribute(name));
  if (attribute == nullptr) {
    attribute = new RuBxmlAttributeImpl;
    attribute->SetValue(name);
    AddChild(attribute);
  }
  attribute->text = value != nullptr ? value : "";
}

int RuBxmlElementImpl::ReadIntAttribute(const char* name, int* out) const {
  const char* value = Attribute(name);
  if (value == nullptr) return -1;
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
  copy->value_ = value_;
  CloneChildrenInto(copy);
  return copy;
}

// --- XML text --------------------------------------------------------------

namespace {

void WriteEscaped(std::ostream& out, const std::string& text) {
  std::string escaped;
  XmlEscapeText(text.c_str(), escaped);
  out << escaped;
}

}  // namespace

void RuBxmlAttributeImpl::WriteXml(std::ostream& out) const {
  const char quote = text.find('"') != std::string::npos ? '\'' : '"';
  WriteEscaped(out, value_);
  out << '=' << quote;
  WriteEscaped(out, text);
  out << quote;
}

// The element's text comes after its child elements.
void RuBxmlElementImpl::WriteXml(std::ostream& out) const {
  out << '<' << value_;
  for (const RuBxmlNodeImpl* child : Children()) {
    if (!IsAttribute(child)) continue;
    out << ' ';
    child->WriteXml(out);
  }
  if (Children().empty() && text.empty()) {
    out << " />";
    return;
  }
  out << '>';
  for (const RuBxmlNodeImpl* child : Children())
    if (IsElement(child)) child->WriteXml(out);
  WriteEscaped(out, text);
  out << "</" << value_ << '>';
}

void RuBxmlDocumentImpl::WriteXml(std::ostream& out) const {
  for (const RuBxmlNodeImpl* child : Children()) {
    child->WriteXml(out);
    if (IsElement(child)) break;
  }
}
