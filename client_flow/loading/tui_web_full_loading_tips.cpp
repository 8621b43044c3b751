// The full web loading window's tips: the tips file read through the
// outside XML DOM, and the tip drawn for the line.
#include <cstring>

#include "client_flow/loading/tui_web_full_loading.h"
#include "core/log/log.h"
#include "os/random.h"
#include "os/tick.h"
#include "xml/config/utf8_gb18030_converter.h"
#include "xmldom/xml_dom.h"

namespace KOV_CLIENT {
namespace {

namespace dom = com::kov::xml::parse::dom;

const dom::IXMLElement* AsElement(const dom::IXMLNode* node) {
  if (node == nullptr || node->GetNodeType() != dom::ELEMENT_NODE) return nullptr;
  return dynamic_cast<const dom::IXMLElement*>(node);
}

bool Named(const dom::IXMLNode* node, const char* name) {
  const char* node_name = node->GetNodeName();
  return node_name != nullptr && std::strcmp(node_name, name) == 0;
}

// Every element named name below node, in document order, until visit
// answers false; false then. The DOM refuses documents nested deeper than
// it can walk, so the recursion is bounded.
template <class Visit>
bool ForEachDescendant(const dom::IXMLNode* node, const char* name, Visit&& visit) {
  const dom::IXMLNodeList* children = node->GetChildNodes();
  const unsigned count = children != nullptr ? children->GetLength() : 0;
  for (unsigned i = 0; i < count; ++i) {
    const dom::IXMLElement* element = AsElement(children->Item(i));
    if (element == nullptr) continue;
    if (Named(element, name) && !visit(element)) return false;
    if (!ForEachDescendant(element, name, visit)) return false;
  }
  return true;
}

const dom::IXMLElement* FirstDescendant(const dom::IXMLNode* node, const char* name) {
  const dom::IXMLElement* found = nullptr;
  ForEachDescendant(node, name, [&found](const dom::IXMLElement* element) {
    found = element;
    return false;
  });
  return found;
}

// The value of the element's first child converted to GB18030; "" without.
std::string TipText(const dom::IXMLElement* text) {
  const dom::IXMLNode* child = text != nullptr ? text->GetFirstChild() : nullptr;
  const char* value = child != nullptr ? child->GetNodeValue() : nullptr;
  if (value == nullptr) return {};
  Utf8Gb18030Converter converted(value, true);
  return converted.gb18030() != nullptr ? converted.gb18030() : "";
}

}  // namespace

void TUIweb_full_loading::LoadToolTips() {
  if (dom::IXMLDOMImplementation* implementation = dom::CreateXMLDOMImplementation()) {
    if (dom::IXMLParser* parser = implementation->CreateParser()) {
      parser->SetOption(dom::kParseContentOnly);
      if (dom::IXMLDocument* document = parser->ParseFile(kTipsFile, 0)) {
        if (const dom::IXMLElement* list = FirstDescendant(document, "web_full_download")) {
          m_tips.clear();
          ReadToolTipItems(list);
        }
        implementation->ReleaseDocument(document);
      }
      implementation->ReleaseParser(parser);
    }
    dom::ReleaseXMLDOMImplementation(implementation);
  }
  prompt_text.SetTextString(GetToolTipStr());
}

void TUIweb_full_loading::ReadToolTipItems(const dom::IXMLElement* element) {
  if (element == nullptr) return;
  ForEachDescendant(element, "Item", [this](const dom::IXMLElement* item) {
    m_tips.push_back(TipText(FirstDescendant(item, "Text")));
    return true;
  });
}

std::string TUIweb_full_loading::GetToolTipStr() {
  if (m_tips.empty()) return {};
  os::SeedRand15(os::GetTickCount());
  // A 15-bit value over 32768 stays below 1, so the index stays in the list.
  const auto index = static_cast<int>(static_cast<double>(os::Rand15()) / 32768.0 * static_cast<double>(m_tips.size()));
  g_Log<LogCat::SystemLog, LogLevel::info>(
      "TUIweb_full_loading::GetToolTipStr tip_count=", static_cast<int>(m_tips.size()), "tip_idx=", index);
  return m_tips[static_cast<std::size_t>(index)];
}

}  // namespace KOV_CLIENT
