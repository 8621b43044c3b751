// Random text through the text form's parser, in each encoding, then through
// everything that walks the parsed tree: printing, compact writing, cloning;
// an element the text starts with parses alike on its own.
// A parse keeps what it read and records at most one error from its table.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "xml/text/ru_xml_text_form.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

std::string Compact(const RuXmlNodeImpl& node) {
  std::ostringstream out;
  node.WriteXml(out);
  return out.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int encoding = data[0] % 3;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  RuXmlDocumentImpl document;
  document.Parse(text.c_str(), encoding);
  Check(document.HasError() == (*document.ErrorText() != '\0'));
  Check(document.ErrorId() >= 0 && document.ErrorId() < kXmlErrorCount);
  Check(document.HasError() || document.FirstChild() != nullptr);

  // The document reads its own copy in place, by its quick ways where they
  // apply; an element's own parse reads the caller's text the general way.
  // Both make the same element of a text that starts with one.
  if (text.size() > 1 && text[0] == '<' && document.FirstChild() != nullptr &&
      document.FirstChild()->ToElement() != nullptr) {
    auto* alone = new RuXmlElementImpl();
    alone->Parse(text.c_str(), encoding);
    Check(Compact(*alone) == Compact(*RuXmlNodeImpl::FromNode(document.FirstChild())));
    alone->Release();
  }

  static FILE* sink = std::fopen("/dev/null", "w");
  if (sink != nullptr) document.Print(sink, 0);
  RuXmlNode* copy = document.Clone();
  Check(Compact(*RuXmlNodeImpl::FromNode(copy)) == Compact(document));
  RuXmlNodeImpl::FromNode(copy)->Release();
  return 0;
}
