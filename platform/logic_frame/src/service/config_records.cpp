/*
 * Reads configuration records from XML in two ways. Server and log lists pass through a variant
 * list and the reflection converter; the gateway list is read attribute by attribute with pugixml.
 */
#include "module_base/config_records.h"

#include <pugixml.hpp>

#include "core/reflection/register.h"
#include "core/variant/variant_views.h"
#include "xml/config/pugi_load.h"
#include "xml/config/xml_config_reader.h"
#include "xml/config/xml_value_tree.h"

namespace {

// Returns 0 on success, -1 when the node is not found, 3 when it is no element and 6 when the
// variants do not convert; other codes come from xml_to_variant.
template <class Record>
int ReadList(std::vector<Record>& out, const char* name, IXmlConfigReader* reader) {
  xmldom::IXMLNode* node = nullptr;
  if (reader->FindNode(node, name) != 0) return -1;
  if (dynamic_cast<xmldom::IXMLElement*>(node) == nullptr) return 3;
  variant_impl<0, std::vector<Record>> list;
  if (const int result = xml_to_variant(&list, node); result != 0) return result;
  return converter_helper<std::vector<Record>>::FromVariant(&list, &out) == 0 ? 0 : 6;
}

}  // namespace

void g_RegisterConfigRecords() {
  oxa::reflection::Record<Server>("Server")
      .Field("ID", &Server::ID)
      .Field("OUTTER_PORT", &Server::OUTTER_PORT)
      .Field("INNER_PORT", &Server::INNER_PORT)
      .Field("INNER_IP", &Server::INNER_IP)
      .Creator();
  oxa::reflection::Record<LogConfig>("LogConfig")
      .Field("CATEGORY", &LogConfig::CATEGORY)
      .Field("Priority", &LogConfig::Priority)
      .Creator();
}

int ReadRecordList(std::vector<Server>& out, const char* name, IXmlConfigReader* reader) {
  return ReadList(out, name, reader);
}

int ReadRecordList(std::vector<LogConfig>& out, const char* name, IXmlConfigReader* reader) {
  return ReadList(out, name, reader);
}

// Appends to out without clearing it. False means that the file did not load or has no Gateway
// node under its root; a Gateway without entries is still true.
bool LoadGatewayList(const char* path, std::vector<GatewayInfo>& out) {
  pugi::xml_document document;
  if (!g_LoadPugiXmlFile(document, path, pugi::parse_default, pugi::encoding_auto)) return false;
  // parse_default drops the XML declaration and comments, so the first child is the root element.
  const pugi::xml_node gateways = document.first_child().child("Gateway");
  if (!gateways) return false;
  for (const pugi::xml_node entry : gateways.children()) {
    // Text between the elements is a node too and is skipped.
    if (entry.type() != pugi::node_element) continue;
    GatewayInfo info;
    // A missing attribute gives the default, 0 or an empty string, and does not reject the entry.
    info.ID = entry.attribute("ID").as_llong(0);
    info.INNER_IP = entry.attribute("INNER_IP").as_string("");
    info.INNER_PORT = entry.attribute("INNER_PORT").as_int(0);
    info.OUTTER_PORT = entry.attribute("OUTTER_PORT").as_int(0);
    // Without an OUTTER_IP element pugixml gives a null node with no children, and the list stays
    // empty.
    for (const pugi::xml_node address : entry.child("OUTTER_IP").children()) {
      if (address.type() != pugi::node_element) continue;
      info.OUTTER_IP.push_back({address.attribute("type").as_int(0), address.attribute("value").as_string("")});
    }
    out.push_back(std::move(info));
  }
  return true;
}
