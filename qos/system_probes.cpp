/*
 * Reads memory figures, a keyed hash of the adapter address and the process list through the os
 * layer, and turns each failed read into 0, an empty text or an unchanged map. Nothing is cached
 * between calls.
 */
#include "qos/system_probes.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "core/log/log.h"
#include "core/registry/rumo_registry_access.h"
#include "os/system_info.h"

namespace {

std::uint64_t WorkingSetBytes() {
  std::uint64_t bytes = 0;
  return os::GetProcessWorkingSet(&bytes) ? bytes : 0;
}

const char* MacKey() {
  IRumoRegistry* registry = g_GetRumoRegistry();
  return registry != nullptr ? registry->GetSettings()->GetNamedString(kQosMacKeySetting) : nullptr;
}

}  // namespace

// The shift rounds down, so a set below 1 MiB reads 0, just as a failed read does.
std::uint32_t GetProcessMemoryMB() { return static_cast<std::uint32_t>(WorkingSetBytes() >> 20); }

std::uint32_t GetProcessMemoryKB() { return static_cast<std::uint32_t>(WorkingSetBytes() >> 10); }

std::uint32_t GetAvailPhysMemoryMB() {
  std::uint64_t bytes = 0;
  return os::GetAvailablePhysicalMemory(&bytes) ? static_cast<std::uint32_t>(bytes >> 20) : 0;
}

// The key is tested first, so without one the address is not even read.
std::string GetMacAddressText() {
  const char* key = MacKey();
  if (key == nullptr || *key == '\0') return {};
  std::uint8_t address[6];
  if (!os::GetFirstAdapterAddress(address)) return {};
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  const bool hashed =
      HMAC(EVP_sha256(), key, static_cast<int>(std::strlen(key)), address, sizeof address, digest, &size) != nullptr &&
      size >= 6;
  // Wiped before the result is tested, so the raw address is cleared on the failure path too.
  OPENSSL_cleanse(address, sizeof address);
  if (!hashed) return {};
  char text[32];
  std::snprintf(text, sizeof text, "%02X-%02X-%02X-%02X-%02X-%02X", digest[0], digest[1], digest[2], digest[3],
                digest[4], digest[5]);
  return text;
}

void PrintEnumProcess(std::map<std::string, int>& processes) {
  std::vector<std::string> names;
  if (!os::EnumProcessExecutables(&names)) {
    g_LogError1("PrintEnumProcess EnumProcesses error");
    return;
  }
  // A new name starts at 0, and counts already in the map are added to.
  for (const std::string& name : names) ++processes[name];
}
