// Random bytes as a Bxml file. A load either succeeds or fails without
// reading past the bytes; what it read stays a sound tree that can be
// written as XML and cloned.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "xml/bxml/ru_bxml_form.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

std::string Compact(const RuBxmlNodeImpl& node) {
  std::ostringstream out;
  node.WriteXml(out);
  return out.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  RuBxmlDocumentImpl document;
  const bool loaded = document.LoadBytes(data, size);
  Check(!loaded || size >= kBxmlHeaderSize);
  for (const RuBxmlNodeImpl* child : document.Children()) Check(child->NodeType() == RuBxmlNodeImpl::kElement);
  RuXmlNode* copy = document.Clone();
  Check(Compact(*RuBxmlNodeImpl::FromNode(copy)) == Compact(document));
  RuBxmlNodeImpl::FromNode(copy)->Release();
  return 0;
}
