#pragma once
#include <string>

#include "qos_server/server.h"

namespace qos_server {

// One record as its line of the record file, without the line break.
std::string RecordLine(const Record& record);

}  // namespace qos_server
