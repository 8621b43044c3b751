// The command line of kvzk2_download_server.
#include <charconv>
#include <string_view>

#include "download_server/server.h"

namespace download_server {

// The values in parentheses are the ones main puts into the config before parsing, not Config's
// own: the port there starts at 0. The extern declaration in server.h gives this constant external
// linkage, so that include has to stay.
const char* const kUsage =
    "usage: kvzk2_download_server [--root DIR] [--address A] [--port N] [--ca-out FILE]\n"
    "                             [--record FILE] [--fault [NAME=]KIND]... [--vanish-after N]\n"
    "                             [--bandwidth KIB] [--latency MS]\n"
    "  --root DIR         the folder served (../remote)\n"
    "  --address A        the address to listen on (127.0.0.1)\n"
    "  --port N           the port; 0 picks a free one (8443)\n"
    "  --ca-out FILE      where the certificate goes (../logs/kvzk2_download_server.pem)\n"
    "  --record FILE      the record of every request (../logs/kvzk2_download_server.record)\n"
    "  --fault NAME=KIND  how the answers of the store name NAME go wrong, of every file\n"
    "                     without NAME=; KIND: slow, stall, short, corrupt, 404, drop,\n"
    "                     redirect, redirect-http, redirect-host, redirect-loop, huge,\n"
    "                     endless, drip\n"
    "  --vanish-after N   stop listening after N requests\n"
    "  --bandwidth KIB    each connection's bodies at most KIB KiB a second (0: unlimited)\n"
    "  --latency MS       each answer MS milliseconds after its request (0)\n";

namespace {

// Takes a whole decimal number from 0 to max and writes *out only on success. from_chars stops at
// the first character that does not fit, so the end check is what refuses "80x"; a value too big
// for int comes back in ec.
bool Number(std::string_view text, int* out, int max) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < 0 || value > max) return false;
  *out = value;
  return true;
}

}  // namespace

bool ParseArguments(const std::vector<std::string>& args, Config* config, Faults* faults, std::string* ca_out,
                    std::string* error) {
  // Options come in pairs, so each turn uses up two arguments. A repeated option overwrites the
  // earlier value, except --fault, which adds to the list. Options stored before a bad one stay
  // stored when this returns false.
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (i + 1 >= args.size()) {
      *error = "unknown option or missing value: " + arg;
      return false;
    }
    const std::string& value = args[++i];
    int number = 0;
    if (arg == "--root") {
      config->root = value;
    } else if (arg == "--address") {
      // Where Number stands in a condition, a bad value makes the branch fail and falls through to
      // the last else, which reports it.
      config->address = value;
    } else if (arg == "--port" && Number(value, &number, 65535)) {
      config->port = static_cast<std::uint16_t>(number);
    } else if (arg == "--ca-out") {
      *ca_out = value;
    } else if (arg == "--record") {
      config->record_path = value;
    } else if (arg == "--vanish-after" && Number(value, &number, 1000000000)) {
      faults->vanish_after = number;
    } else if (arg == "--bandwidth" && Number(value, &number, 4 * 1024 * 1024 - 1)) {
      // The limit keeps the product within 32 bits: 4194303 * 1024 is 4294966272, just below 2^32.
      // The cast comes first because an int would overflow.
      config->bandwidth = static_cast<std::uint32_t>(number) * 1024;
    } else if (arg == "--latency" && Number(value, &number, 60000)) {
      config->latency_ms = static_cast<std::uint32_t>(number);
    } else if (arg == "--fault") {
      // Splits at the last '=', so a store name may contain one: "a=b.dds=slow" gives the name
      // "a=b.dds" and the kind "slow". Without '=' the name is "", which stands for every file.
      const std::size_t equals = value.rfind('=');
      const std::string name = equals == std::string::npos ? std::string() : value.substr(0, equals);
      Fault fault = Fault::kNone;
      if (!ParseFault(equals == std::string::npos ? value : value.substr(equals + 1), &fault)) {
        *error = "bad fault: " + value;
        return false;
      }
      faults->by_name.emplace_back(name, fault);
    } else {
      *error = "unknown option or bad value: " + arg + " " + value;
      return false;
    }
  }
  return true;
}

}  // namespace download_server
