#pragma once
// Typed reading of small configuration files through the outside XML DOM.
// Values are named by dotted paths below the root element: each component
// is a child element of that name (the first one) or, failing that, an
// attribute of that name, which then has to be the last component. The
// root element's own name is never part of a path.
//
// Getters take the destination first and leave it untouched when the path
// is not found (-1), so that callers preset their defaults and read on. A
// reader without a document finds nothing. Nothing here logs.
#include <memory>
#include <string>

#include "core/released.h"
#include "xmldom/xml_dom.h"

namespace xmldom = com::kov::xml::parse::dom;

class IXmlConfigReader {
 public:
  virtual ~IXmlConfigReader() = default;
  // Replaces the document by the one parsed from path; 0, or -1 (the reader
  // then holds none).
  [[nodiscard]] virtual int Open(const char* path) = 0;
  // Writes the document (when one is held) to the first 255 characters of
  // path; a null path counts as "".
  virtual void Save(const char* path) = 0;
  // The element or attribute at path, or null; 0 when found, else -1.
  virtual int FindNode(xmldom::IXMLNode*& out, const char* path) = 0;
  // The text at path: an element's is the value of its first child, an
  // attribute's its value. -1 when not found or without text; the pointer
  // stays valid until the document is replaced or the reader released.
  virtual int GetText(const char*& out, const char* path) = 0;
  // 0 when found; out becomes the text's first word when there is one.
  virtual int GetString(std::string& out, const char* path) = 0;
  // 0 when found, whether or not the text is a number: out then holds what
  // the stream extraction gave (g_StrToFloat and its kin); a found node
  // without text leaves out.
  virtual int GetFloat(float& out, const char* path) = 0;
  virtual int GetInt64(long long& out, const char* path) = 0;
  virtual int GetInt(int& out, const char* path) = 0;
  // 0 when found with a text: true exactly for "true" in any letter case,
  // false for every other text. -1 when not found or without text.
  virtual int GetBool(bool& out, const char* path) = 0;
  // The setters replace the text at path in memory (see SetString).
  virtual void SetText(const char* value, const char* path) = 0;
  // 0 when found, else -1. An element's first child gets the value; an
  // element without children stays without text. Nothing is created.
  virtual int SetString(const std::string& value, const char* path) = 0;
  // As a text stream writes a float by default (precision 6).
  virtual void SetFloat(float value, const char* path) = 0;
  virtual void SetInt(int value, const char* path) = 0;
  // "true" or "false".
  virtual void SetBool(bool value, const char* path) = 0;
  // Deletes the reader: the way readers are given back.
  virtual void Release() = 0;
};

// A reader of the file at path, or null when it cannot be parsed (a missing
// file included).
IXmlConfigReader* CreateXmlConfigReader(const char* path);

// Gives a reader back through Release.
using XmlConfigReaderPtr = Released<IXmlConfigReader>;

class CXmlConfigReader final : public IXmlConfigReader {
 public:
  // A reader without a document, with its implementation and parser.
  CXmlConfigReader();
  ~CXmlConfigReader() override;
  CXmlConfigReader(const CXmlConfigReader&) = delete;
  CXmlConfigReader& operator=(const CXmlConfigReader&) = delete;

  int Open(const char* path) override;
  void Save(const char* path) override;
  int FindNode(xmldom::IXMLNode*& out, const char* path) override;
  int GetText(const char*& out, const char* path) override;
  int GetString(std::string& out, const char* path) override;
  int GetFloat(float& out, const char* path) override;
  int GetInt64(long long& out, const char* path) override;
  int GetInt(int& out, const char* path) override;
  int GetBool(bool& out, const char* path) override;
  void SetText(const char* value, const char* path) override;
  int SetString(const std::string& value, const char* path) override;
  void SetFloat(float value, const char* path) override;
  void SetInt(int value, const char* path) override;
  void SetBool(bool value, const char* path) override;
  void Release() override;

 private:
  // The node at path, or null.
  xmldom::IXMLNode* Lookup(const char* path) const;
  template <class T>
  int GetNumber(T& out, const char* path);

  xmldom::IXMLDocument* document_ = nullptr;
  xmldom::IXMLDOMImplementation* implementation_;
  xmldom::IXMLParser* parser_;
};
