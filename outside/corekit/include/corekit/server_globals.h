#pragma once
#include <string>

// The process's server identity, owned by the registry. world_id stays 0
// until it has been read; a value above 0 marks the record as filled.
struct ServerGlobals {
  int world_id = 0;
  std::string world_name;  // GB18030
  int zone_id = 0;
  int global_zone_id = 0;
};
