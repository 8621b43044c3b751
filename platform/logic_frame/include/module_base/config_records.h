#pragma once
// The records of the framework's configuration files: the server lists and
// log levels filled by reflection from the typed reader, and the gateway
// lists read with pugixml.
#include <string>
#include <vector>

#include "core/reflection/type_code.h"

class IXmlConfigReader;

// One server of a transmit list. Registered fields: ID, OUTTER_PORT,
// INNER_PORT, INNER_IP (their stream, JSON and fill order).
struct Server {
  long long ID = -1;
  std::string INNER_IP;
  int INNER_PORT = 0;
  int OUTTER_PORT = 0;
};

// The log level of one category, both by name.
struct LogConfig {
  std::string CATEGORY;
  std::string Priority;
};

struct GatewayAddress {
  int type = 0;
  std::string value;
};

struct GatewayInfo {
  long long ID = 0;
  int INNER_PORT = 0;
  std::string INNER_IP;
  int OUTTER_PORT = 0;
  std::vector<GatewayAddress> OUTTER_IP;
};

KOV_REFLECTED_CLASS(Server, 1010, 10);
KOV_REFLECTED_CLASS(LogConfig, 1010, 20);

// Registers Server and LogConfig with their creators; a record already
// registered stays as it is.
void g_RegisterConfigRecords();

// Fills out from the list element name below reader's root: one record per
// child node whatever its tag, each field a child element or attribute of
// its name. 0 on success (out then holds the records in document order); -1
// when nothing has the name, 3 when it is an attribute, 4 when a record
// lacks a field (out untouched in all three); 6 when the records cannot be
// stored (the class not registered: out keeps what was stored before).
[[nodiscard]] int ReadRecordList(std::vector<Server>& out, const char* name, IXmlConfigReader* reader);
[[nodiscard]] int ReadRecordList(std::vector<LogConfig>& out, const char* name, IXmlConfigReader* reader);

// Appends the entries of the file's Gateway element (a child of the root,
// whatever the root's name): each child element is an entry with the
// attributes ID, INNER_IP, INNER_PORT and OUTTER_PORT (0 or empty when
// absent) and, in its optional child OUTTER_IP, one address per child
// element (attributes type and value). False when the file does not load or
// has no Gateway element.
[[nodiscard]] bool LoadGatewayList(const char* path, std::vector<GatewayInfo>& out);
