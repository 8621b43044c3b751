// The command line of kvzk2_qos_server.
#include <charconv>
#include <string_view>

#include "qos_server/server.h"

namespace qos_server {

const char* const kUsage =
    "usage: kvzk2_qos_server [--address A] [--port N] [--record FILE] [--record-bytes N] [--keep N]\n"
    "                        [--no-self] [--directory OPTIONS] [--server ADDRESS:PORT[,OPTIONS]]...\n"
    "  --address A      the directory's UDP address (127.0.0.1)\n"
    "  --port N         the directory's port; 0 picks a free one (8000)\n"
    "  --record FILE    the record of every datagram (../logs/kvzk2_qos_server.record)\n"
    "  --record-bytes N the record file's largest size; the older half goes when full (16777216)\n"
    "  --keep N         the latest records kept in memory (10000, of 16 MiB of datagrams at most)\n"
    "  --no-self        the directory leaves itself out of its server list\n"
    "  --directory OPTS how the directory behaves\n"
    "  --server A:P,... a further report server (port 0: a free one)\n"
    "OPTIONS, comma separated: silent, wrong-seq=N, score=N, qos=N, game=N, mask=TEXT,\n"
    "  long-head=N, reply=truncated|garbage, group=N\n";

namespace {

bool Number(std::string_view text, int* out, int max) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < 0 || value > max) return false;
  *out = value;
  return true;
}

bool ParseBehaviour(std::string_view list, Behaviour* b, std::string* error) {
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    const std::string_view option = list.substr(0, comma);
    list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    const std::size_t equals = option.find('=');
    const std::string_view name = option.substr(0, equals);
    const std::string_view value = equals == std::string_view::npos ? std::string_view() : option.substr(equals + 1);
    bool ok = true;
    if (name == "silent" && equals == std::string_view::npos)
      b->silent = true;
    else if (name == "wrong-seq")
      ok = Number(value, &b->wrong_seq, 1000000);
    else if (name == "score")
      ok = Number(value, &b->score, 65535);
    else if (name == "qos")
      ok = Number(value, &b->qos_count, 32);
    else if (name == "game")
      ok = Number(value, &b->game_count, 64);
    else if (name == "long-head")
      ok = Number(value, &b->extra_head, 1000);
    else if (name == "group")
      ok = Number(value, &b->group_id, 65535);
    else if (name == "mask" && equals != std::string_view::npos && value.size() < 32)
      b->mask = std::string(value);
    else if (name == "reply" && (value == "truncated" || value == "garbage"))
      b->reply = value == "truncated" ? BadReply::kTruncated : BadReply::kGarbage;
    else
      ok = false;
    if (!ok) {
      *error = "bad option: " + std::string(option);
      return false;
    }
  }
  return true;
}

}  // namespace

bool ParseArguments(const std::vector<std::string>& args, Config* config, std::string* error) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool has_value = i + 1 < args.size();
    if (arg == "--no-self") {
      config->list_self = false;
    } else if (!has_value) {
      *error = "unknown option or missing value: " + arg;
      return false;
    } else if (arg == "--address") {
      config->directory.address = args[++i];
    } else if (arg == "--port") {
      int port = 0;
      if (!Number(args[++i], &port, 65535)) {
        *error = "bad port: " + args[i];
        return false;
      }
      config->directory.port = static_cast<std::uint16_t>(port);
    } else if (arg == "--record") {
      config->record_path = args[++i];
    } else if (arg == "--record-bytes" || arg == "--keep") {
      int value = 0;
      if (!Number(args[++i], &value, 0x7FFFFFFF) || value == 0) {
        *error = "bad " + arg.substr(2) + ": " + args[i];
        return false;
      }
      if (arg == "--keep") {
        config->kept_records = static_cast<std::size_t>(value);
      } else {
        config->record_file_bytes = static_cast<std::uint64_t>(value);
      }
    } else if (arg == "--directory") {
      if (!ParseBehaviour(args[++i], &config->directory.behaviour, error)) return false;
    } else if (arg == "--server") {
      const std::string_view server_text = args[++i];
      const std::size_t comma = server_text.find(',');
      const std::string_view where = server_text.substr(0, comma);
      const std::size_t colon = where.rfind(':');
      Listener server;
      int port = 0;
      if (colon == std::string_view::npos || !Number(where.substr(colon + 1), &port, 65535) ||
          (comma != std::string_view::npos &&
           !ParseBehaviour(server_text.substr(comma + 1), &server.behaviour, error))) {
        if (error->empty()) *error = "bad server: " + std::string(server_text);
        return false;
      }
      server.address = std::string(where.substr(0, colon));
      server.port = static_cast<std::uint16_t>(port);
      config->servers.push_back(std::move(server));
    } else {
      *error = "unknown option: " + arg;
      return false;
    }
  }
  return true;
}

}  // namespace qos_server
