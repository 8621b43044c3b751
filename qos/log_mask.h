#pragma once
// What the logs show of the account, the client address and the machine's
// address: whether there was one, not what it was.
#include <string>

namespace qos {

inline std::string MaskedForLog(const std::string& value) { return value.empty() ? std::string() : "***"; }

}  // namespace qos
