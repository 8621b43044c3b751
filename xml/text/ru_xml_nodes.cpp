// The tree operations of the text form.
#include <cstring>
#include <new>
#include <string_view>

#include "core/container/text_hash.h"
#include "core/text/str_to_number.h"

#include "xml/text/ru_xml_text_form.h"

// --- nodes -----------------------------------------------------------------

RuXmlNodeImpl::~RuXmlNodeImpl() { Clear(); }

// Each deleted node clears its own children in its destructor, so this recurses as deep as the
// tree.
void RuXmlNodeImpl::Clear() {
  RuXmlNodeImpl* node = first_;
  while (node != nullptr) {
    RuXmlNodeImpl* next = node->next_;
    delete node;
    node = next;
  }
  // The destructor calls Clear again and must then find an empty list.
  first_ = last_ = nullptr;
}

// Drops the children without destroying them; right only when their memory goes with the arena, as
// in the document's Clear.
void RuXmlNodeImpl::ForgetChildren() { first_ = last_ = nullptr; }

void RuXmlNodeImpl::NoteOwningChild() {
  if (RuXmlDocumentImpl* document = ToDocument())
    document->Arena().SetMustDestroy();
  else
    NoteOwning();
}

// Null for a null node or one of another form. The kind is asked first, so only text-form nodes
// reach the cast.
RuXmlNodeImpl* RuXmlNodeImpl::FromNode(const RuXmlNode* node) {
  if (node == nullptr || node->Kind() != kXmlKindText) return nullptr;
  return dynamic_cast<RuXmlNodeImpl*>(const_cast<RuXmlNode*>(node));
}

// Starts at the given node itself, so callers pass first_ or next_. Without kElements any node
// type matches by its value: FirstChild("a") also finds a text node that reads "a".
template <bool kElements>
RuXmlNodeImpl* RuXmlNodeImpl::FindNamed(RuXmlNodeImpl* node, const char* name) {
  if (name == nullptr) return nullptr;
  // The name is measured once per walk; the length is compared first, in
  // which most nodes a walk passes differ.
  const std::string_view wanted(name);
  for (; node != nullptr; node = node->next_)
    if (node->value_.size() == wanted.size() && (!kElements || node->type_ == kXmlNodeElement) &&
        KOV_CLIENT::SameText(node->value_.view(), wanted))
      return node;
  return nullptr;
}

RuXmlElementImpl* RuXmlNodeImpl::FindElement(RuXmlNodeImpl* node) {
  while (node != nullptr && node->type_ != kXmlNodeElement) node = node->next_;
  // The one class of its type.
  return static_cast<RuXmlElementImpl*>(node);
}

RuXmlNode* RuXmlNodeImpl::FirstChild(const char* name) const { return FindNamed<false>(first_, name); }

RuXmlElement* RuXmlNodeImpl::FirstChildElement(const char* name) const {
  return static_cast<RuXmlElementImpl*>(FindNamed<true>(first_, name));
}

RuXmlElement* RuXmlNodeImpl::FirstChildElement() const { return FindElement(first_); }

RuXmlNode* RuXmlNodeImpl::NextSibling(const char* name) const { return FindNamed<false>(next_, name); }

RuXmlElement* RuXmlNodeImpl::NextSiblingElement(const char* name) const {
  return static_cast<RuXmlElementImpl*>(FindNamed<true>(next_, name));
}

RuXmlElement* RuXmlNodeImpl::NextSiblingElement() const { return FindElement(next_); }

// A null previous starts the walk, so passing back each result visits all children of the name.
// The siblings come from previous, not from this node.
RuXmlNode* RuXmlNodeImpl::NextChild(const char* name, const RuXmlNode* previous) const {
  return previous == nullptr ? FirstChild(name) : previous->NextSibling(name);
}

RuXmlDocument* RuXmlNodeImpl::OwnerDocument() const { return Document(); }

// Starts at the node itself, so a document finds itself; null in a tree that hangs on no document.
// The cost grows with the depth.
RuXmlDocumentImpl* RuXmlNodeImpl::Document() const {
  for (const RuXmlNodeImpl* node = this; node != nullptr; node = node->parent_)
    if (RuXmlDocumentImpl* document = node->ToDocument()) return document;
  return nullptr;
}

// Without a document the error is dropped; with one, SetError keeps only the first.
void RuXmlNodeImpl::RecordError(int id) const {
  if (RuXmlDocumentImpl* document = Document()) document->SetError(id);
}

// Takes direct children only. On true the node is destroyed and the caller's pointer is dead; on
// false nothing has changed.
bool RuXmlNodeImpl::RemoveChild(RuXmlNode* removed) {
  RuXmlNodeImpl* node = FromNode(removed);
  if (node == nullptr || node->parent_ != this) return false;
  (node->prev_ != nullptr ? node->prev_->next_ : first_) = node->next_;
  (node->next_ != nullptr ? node->next_->prev_ : last_) = node->prev_;
  delete node;
  return true;
}

RuXmlNode* RuXmlNodeImpl::AppendChildElement(const char* name) {
  if (name == nullptr) return nullptr;
  auto* element = new RuXmlElementImpl(name);
  LinkEndChild(element);
  return element;
}

// The node passed in stays the caller's; the tree gets a clone.
RuXmlNode* RuXmlNodeImpl::AppendCopy(const RuXmlNode* node) {
  if (FromNode(node) == nullptr) return nullptr;
  return AppendChild(node->Clone());
}

// On success the tree takes over the child. On null it is not linked and stays the caller's: it
// already had a parent, is a document, is of another form, or would close a cycle.
RuXmlNode* RuXmlNodeImpl::AppendChild(RuXmlNode* child) {
  RuXmlNodeImpl* node = FromNode(child);
  if (node == nullptr || node->parent_ != nullptr || node->type_ == kXmlNodeDocument) return nullptr;
  // An ancestor of this node would make the tree a cycle.
  for (const RuXmlNodeImpl* up = this; up != nullptr; up = up->parent_)
    if (up == node) return nullptr;
  LinkEndChild(node);
  return node;
}

// Each Clone copies its own children through here, so the whole subtree is copied, in order.
void RuXmlNodeImpl::CloneChildrenInto(RuXmlNodeImpl* target) const {
  for (RuXmlNodeImpl* node = first_; node != nullptr; node = node->next_) target->LinkEndChild(FromNode(node->Clone()));
}

// --- attributes ------------------------------------------------------------

RuXmlAttributeSet::~RuXmlAttributeSet() {
  RuXmlAttribute* attribute = first_;
  while (attribute != nullptr) {
    RuXmlAttribute* next = attribute->next_;
    delete attribute;
    attribute = next;
  }
}

RuXmlAttribute* RuXmlAttributeSet::Find(std::string_view name) const {
  for (RuXmlAttribute* attribute = First(); attribute != nullptr; attribute = Next(attribute))
    if (KOV_CLIENT::SameText(attribute->name_.view(), name)) return attribute;
  return nullptr;
}

// --- elements --------------------------------------------------------------

RuXmlNode* RuXmlElementImpl::Clone() const {
  auto* copy = new RuXmlElementImpl(value_.view());
  for (const RuXmlAttribute* a = attributes_.First(); a != nullptr; a = attributes_.Next(a))
    copy->attributes_.Add(new RuXmlAttribute(a->Name().view(), a->Value().view()));
  CloneChildrenInto(copy);
  return copy;
}

const char* RuXmlElementImpl::Attribute(const char* name) const {
  if (name == nullptr) return nullptr;
  const RuXmlAttribute* attribute = attributes_.Find(name);
  return attribute != nullptr ? attribute->Value().c_str() : nullptr;
}

// Writes out even when the attribute is missing, unlike ReadFloatAttribute, which then leaves it
// as it was. A null result tells the caller so.
const char* RuXmlElementImpl::AttributeAsDouble(const char* name, double* out) const {
  const char* text = Attribute(name);
  if (out != nullptr) *out = g_LeadingNumberOrZero<double>(text);
  return text;
}

const char* RuXmlElementImpl::AttributeAsInt(const char* name, int* out) const {
  const char* text = Attribute(name);
  if (out != nullptr) *out = g_LeadingNumberOrZero<int>(text);
  return text;
}

// Looks at the first child only: an element that starts with a child element or a comment gives
// null even if text follows.
const char* RuXmlElementImpl::GetText() const {
  const RuXmlNodeImpl* child = FirstChildNode();
  return child != nullptr && child->Type() == kXmlNodeText ? child->Value() : nullptr;
}

// Changes a text that is already the first child and adds none: on an empty element it returns
// false, where AddText would append one.
bool RuXmlElementImpl::SetText(const char* text) {
  RuXmlNodeImpl* child = FirstChildNode();
  if (text == nullptr || child == nullptr || child->Type() != kXmlNodeText) return false;
  child->SetValue(text);
  return true;
}

bool RuXmlElementImpl::AddText(const char* text) {
  LinkEndChild(new RuXmlTextImpl(text != nullptr ? text : ""));
  return true;
}

// A repeated name changes the existing attribute where it stands, so names stay unique and their
// order is kept. A null value is stored as an empty one.
void RuXmlElementImpl::SetAttribute(const char* name, const char* value) {
  if (name == nullptr) return;
  try {
    if (RuXmlAttribute* attribute = attributes_.Find(name)) {
      attribute->SetValue(value != nullptr ? value : "");
      return;
    }
    auto* attribute = new RuXmlAttribute(name, value != nullptr ? value : "");
    attribute->SetDocument(Document());
    // This attribute is made outside the arena, unlike the parser's. The document's Clear runs
    // destructors only when the arena is marked for it, so the ownership has to be noted.
    NoteOwning();
    attributes_.Add(attribute);
  } catch (const std::bad_alloc&) {
    RecordError(kXmlErrorOutOfMemory);
  }
}

// Returns 0 when a number was read, 1 when the attribute is missing and 2 when its text gives no
// number; out is written only for 0.
int RuXmlElementImpl::ReadIntAttribute(const char* name, int* out) const {
  const char* text = Attribute(name);
  if (text == nullptr) return 1;
  int value = 0;
  if (!g_ParseLeadingNumber(text, value)) return 2;
  if (out != nullptr) *out = value;
  return 0;
}

int RuXmlElementImpl::ReadFloatAttribute(const char* name, float* out) const {
  const char* text = Attribute(name);
  if (text == nullptr) return 1;
  float value = 0;
  if (!g_ParseLeadingNumber(text, value)) return 2;
  if (out != nullptr) *out = value;
  return 0;
}

// --- the other nodes -------------------------------------------------------

RuXmlNode* RuXmlDocumentImpl::Clone() const {
  auto* copy = new RuXmlDocumentImpl;
  copy->value_.Assign(value_.view());
  copy->error_ = error_;
  copy->error_id_ = error_id_;
  copy->error_message_ = error_message_;
  CloneChildrenInto(copy);
  return copy;
}

// Empties the tree and its memory but leaves the error state alone.
void RuXmlDocumentImpl::Clear() {
  // Nodes that own nothing but arena memory go with it, undestroyed.
  if (arena_.MustDestroy())
    RuXmlNodeImpl::Clear();
  else
    ForgetChildren();
  // Comes after the nodes are destroyed, since parsed nodes lie in this memory and their
  // destructors still read it.
  arena_.Release();
  // Nodes' texts may point into this buffer, so it goes after them. Once it is empty, the next
  // file load can take over its bytes instead of copying them.
  file_text_.Clear();
}

// The declaration on the stack is only a pattern: AppendCopy links a clone, which outlives this
// call.
bool RuXmlDocumentImpl::AddDeclaration(const char* version, const char* encoding, const char* standalone) {
  const RuXmlDeclaration declaration(version != nullptr ? version : "", encoding != nullptr ? encoding : "",
                                     standalone != nullptr ? standalone : "");
  return AppendCopy(&declaration) != nullptr;
}

RuXmlNode* RuXmlTextImpl::Clone() const { return new RuXmlTextImpl(value_.view(), cdata_); }

RuXmlNode* RuXmlDeclaration::Clone() const {
  return new RuXmlDeclaration(version_.view(), encoding_.view(), standalone_.view());
}

RuXmlNode* RuXmlComment::Clone() const {
  auto* copy = new RuXmlComment;
  // The clone gets its own bytes, so it does not depend on the arena or file text that the source
  // may point into.
  copy->value_.Assign(value_.view());
  return copy;
}

RuXmlNode* RuXmlUnknown::Clone() const {
  auto* copy = new RuXmlUnknown;
  copy->value_.Assign(value_.view());
  return copy;
}
