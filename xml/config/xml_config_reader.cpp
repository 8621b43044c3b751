#include "xml/config/xml_config_reader.h"

#include <cctype>
#include <sstream>
#include <string_view>

#include "core/text/str_to_number.h"
#include "core/text/text_utils.h"

namespace {

// An element's text is its first child's value; an attribute's its own.
const char* TextOf(const xmldom::IXMLNode* node) {
  if (dynamic_cast<const xmldom::IXMLElement*>(node) == nullptr) return node->GetNodeValue();
  const xmldom::IXMLNode* child = node->GetFirstChild();
  return child != nullptr ? child->GetNodeValue() : nullptr;
}

bool ParseNumber(const char* text, int& out) { return g_StrToInt(text, out); }
bool ParseNumber(const char* text, long long& out) { return g_StrToInt64(text, out); }
bool ParseNumber(const char* text, float& out) { return g_StrToFloat(text, out); }

}  // namespace

IXmlConfigReader* CreateXmlConfigReader(const char* path) {
  auto* reader = new CXmlConfigReader;
  if (reader->Open(path) != 0) {
    delete reader;
    return nullptr;
  }
  return reader;
}

CXmlConfigReader::CXmlConfigReader()
    : implementation_(xmldom::CreateXMLDOMImplementation()), parser_(implementation_->CreateParser()) {
  parser_->SetOption(xmldom::kParseContentOnly);
}

CXmlConfigReader::~CXmlConfigReader() {
  if (document_ != nullptr) implementation_->ReleaseDocument(document_);
  implementation_->ReleaseParser(parser_);
  xmldom::ReleaseXMLDOMImplementation(implementation_);
}

int CXmlConfigReader::Open(const char* path) {
  if (document_ != nullptr) implementation_->ReleaseDocument(document_);
  document_ = parser_->ParseFile(path, 0);
  return document_ != nullptr ? 0 : -1;
}

void CXmlConfigReader::Save(const char* path) {
  if (document_ == nullptr) return;
  char file[256];
  g_SafeStrCopy(file, sizeof file, path, sizeof file - 1);
  xmldom::IXMLWriter* writer = implementation_->CreateWriter();
  writer->Write(document_, file);
  implementation_->ReleaseWriter(writer);
}

xmldom::IXMLNode* CXmlConfigReader::Lookup(const char* path) const {
  if (document_ == nullptr) return nullptr;
  xmldom::IXMLNode* node = document_->GetDocumentElement();
  std::string_view rest = path != nullptr ? path : "";
  while (node != nullptr) {
    const auto* element = dynamic_cast<const xmldom::IXMLElement*>(node);
    if (element == nullptr) return nullptr;
    const std::size_t dot = rest.find('.');
    const std::string component(rest.substr(0, dot));
    const xmldom::IXMLNodeList* children = element->GetElementsByTagName(component.c_str());
    node = children->GetLength() > 0 ? children->Item(0) : element->GetAttributeNode(component.c_str());
    if (dot == std::string_view::npos) break;
    rest.remove_prefix(dot + 1);
  }
  return node;
}

int CXmlConfigReader::FindNode(xmldom::IXMLNode*& out, const char* path) {
  out = Lookup(path);
  return out != nullptr ? 0 : -1;
}

int CXmlConfigReader::GetText(const char*& out, const char* path) {
  const xmldom::IXMLNode* node = Lookup(path);
  const char* text = node != nullptr ? TextOf(node) : nullptr;
  if (text == nullptr) return -1;
  out = text;
  return 0;
}

int CXmlConfigReader::GetString(std::string& out, const char* path) {
  const xmldom::IXMLNode* node = Lookup(path);
  if (node == nullptr) return -1;
  if (const char* text = TextOf(node)) std::istringstream(text) >> out;
  return 0;
}

template <class T>
int CXmlConfigReader::GetNumber(T& out, const char* path) {
  const xmldom::IXMLNode* node = Lookup(path);
  if (node == nullptr) return -1;
  if (const char* text = TextOf(node)) ParseNumber(text, out);
  return 0;
}

int CXmlConfigReader::GetFloat(float& out, const char* path) { return GetNumber(out, path); }
int CXmlConfigReader::GetInt64(long long& out, const char* path) { return GetNumber(out, path); }
int CXmlConfigReader::GetInt(int& out, const char* path) { return GetNumber(out, path); }

int CXmlConfigReader::GetBool(bool& out, const char* path) {
  const char* text = nullptr;
  if (GetText(text, path) != 0) return -1;
  std::string lowered(text);
  for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  out = lowered == "true";
  return 0;
}

void CXmlConfigReader::SetText(const char* value, const char* path) { SetString(value != nullptr ? value : "", path); }

int CXmlConfigReader::SetString(const std::string& value, const char* path) {
  xmldom::IXMLNode* node = Lookup(path);
  if (node == nullptr) return -1;
  if (dynamic_cast<xmldom::IXMLElement*>(node) != nullptr) node = node->GetFirstChild();
  if (node != nullptr) node->SetNodeValue(value.c_str());
  return 0;
}

void CXmlConfigReader::SetFloat(float value, const char* path) {
  std::ostringstream text;
  text << value;
  SetString(text.str(), path);
}

void CXmlConfigReader::SetInt(int value, const char* path) { SetString(std::to_string(value), path); }

void CXmlConfigReader::SetBool(bool value, const char* path) { SetString(value ? "true" : "false", path); }

void CXmlConfigReader::Release() { delete this; }
