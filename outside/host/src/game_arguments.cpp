/*
 * Reads kvzk2_game's command line into Arguments and prints its usage text. ParseArguments looks
 * for help and version first, then walks the words, checks the values and stops at the first bad
 * one with a message. The help table, the usage line, the list of known names and the chain of
 * branches are separate, so a new option needs a place in each of them.
 */
#include "game_arguments.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>
#include <utility>

#include "corekit/command_line.h"

namespace kvzk2_game {
namespace {

// Every option, as --help lists it.
struct OptionHelp {
  const char* form;
  const char* what;
  // An empty text makes PrintUsage leave out the default line.
  const char* by_default;
};
constexpr OptionHelp kOptionHelp[] = {
    {"-u:<id>", "the user id (1 to 9223372036854775807), handed to the module with the whole command line",
     "none: the module takes the UserID of config/client/client.xml, 10001 as shipped"},
    {"--servers <list>", "the server list handed to the module, \"host:port;host:port\" (host: a name or address)",
     "none: the module dials the configured gateways"},
    {"--frames N", "stop after N frames", "no frame limit"},
    {"--seconds S", "stop after S seconds", "no time limit"},
    {"--set <option>=<value>", "overrides an option the options file lists, e.g. --set singlemode=1",
     "every option as the options file says"},
    {"--press <control>",
     "clicks the button of that caption or ID (UTF-8) once, as soon as it shows: a play of one step", "no click"},
    {"--play <file>",
     "runs the play file's steps (resources/host/plays/README.md), several one after another; the run ends "
     "with the last play unless --frames or --seconds says when",
     "no play"},
    {"--journal <file>",
     "writes every call the host and its engine were given, one a line, to the file when the run ends",
     "no journal file"},
    {"--version", "prints the program's version", ""},
    {"--help, -h", "prints this text", ""},
};

// The whole text as a number of at least 0.
template <class T>
bool ParseCount(std::string_view text, T* out) {
  // For floating types from_chars also takes "nan" and "inf": the negated comparison refuses nan
  // along with negative numbers, and isfinite refuses infinity. "2.5" is good for seconds but not
  // for frames, where parsing stops at the dot. *out is written only on success, so a default
  // survives a bad text.
  T value{};
  const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || stop != text.data() + text.size() || !(value >= 0) ||
      !std::isfinite(static_cast<double>(value)))
    return false;
  *out = value;
  return true;
}

// "host:port;host:port", each host not empty and each port 1 to 65535.
bool ValidServerList(std::string_view list) {
  if (list.empty()) return false;
  while (!list.empty()) {
    const std::size_t semicolon = list.find(';');
    const std::string_view entry = list.substr(0, semicolon);
    // Nothing is left after the last entry, which also lets a closing semicolon pass: "a:1;" is
    // accepted, while "a:1;;b:2" fails on its empty entry.
    list = semicolon == std::string_view::npos ? std::string_view() : list.substr(semicolon + 1);
    // The last colon divides host from port, so a host may hold colons itself: "::1:80" is host
    // "::1" and port 80.
    const std::size_t colon = entry.rfind(':');
    long port = 0;
    if (colon == std::string_view::npos || colon == 0 || !ParseCount(entry.substr(colon + 1), &port) || port < 1 ||
        port > 65535)
      return false;
  }
  return true;
}

}  // namespace

Parsed ParseArguments(const std::vector<std::string>& arguments, Arguments* out, std::string* error) {
  // Both passes come before any checking, so help is given even beside a bad option, and it wins
  // over version. They look at every word, also one that follows another option as its value.
  for (const std::string& a : arguments)
    if (a == "--help" || a == "-h") return Parsed::kHelp;
  for (const std::string& a : arguments)
    if (a == "--version") return Parsed::kVersion;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    if (a.rfind("-u:", 0) == 0) {
      const std::string_view id = std::string_view(a).substr(3);
      // 0 is refused because it stands for "none given" in Arguments. When the option is repeated,
      // the last id stays.
      if (!ParseCount(id, &out->user_id) || out->user_id == 0) {
        *error = "bad user id in '" + a + "': a whole number from 1 to " +
                 std::to_string(std::numeric_limits<std::int64_t>::max()) + " is wanted";
        return Parsed::kBad;
      }
      continue;
    }
    // "--name=value" or "--name value".
    corekit::Option option = corekit::SplitOption(a);
    const std::string& name = option.name;
    if (name != "--frames" && name != "--seconds" && name != "--servers" && name != "--set" && name != "--press" &&
        name != "--play" && name != "--journal") {
      *error = "unknown option '" + a + "'";
      return Parsed::kBad;
    }
    std::string value;
    if (option.value) {
      value = std::move(*option.value);
    } else if (i + 1 < arguments.size()) {
      // Takes the next word whatever it looks like and moves the loop past it: "--frames
      // --seconds" fails with "--seconds" as a bad frame count.
      value = arguments[++i];
    } else {
      *error = name + " wants a value";
      return Parsed::kBad;
    }
    const char* wanted = nullptr;
    if (name == "--frames") {
      if (!ParseCount(value, &out->frames)) wanted = "a whole number of frames, 0 or more";
    } else if (name == "--seconds") {
      if (!ParseCount(value, &out->seconds)) wanted = "a number of seconds, 0 or more";
    } else if (name == "--servers") {
      out->servers = value;
      out->has_servers = true;
      if (!ValidServerList(value)) wanted = "\"host:port\" entries (port 1 to 65535) between ';'";
    } else if (name == "--press") {
      out->press = value;
      if (value.empty()) wanted = "a button's caption or ID";
    } else if (name == "--play") {
      out->plays.push_back(value);
      if (value.empty()) wanted = "a play file";
    } else if (name == "--journal") {
      out->journal = value;
      if (value.empty()) wanted = "a file";
    } else {
      // This branch is for --set, but a name added to the test above without a branch of its own
      // would land here too. The first '=' divides: "a=b=c" sets a to "b=c", "a=" gives an empty
      // value, and "=b" is refused.
      const std::size_t eq = value.find('=');
      if (eq == std::string::npos || eq == 0)
        wanted = "<option>=<value>";
      else
        out->sets.emplace_back(value.substr(0, eq), value.substr(eq + 1));
    }
    if (wanted != nullptr) {
      *error = "bad value '" + value + "' for " + name + ": " + wanted + " is wanted";
      return Parsed::kBad;
    }
  }
  // Relies on empty values having been refused above: an empty press or an empty plays means that
  // the option was not given.
  if (!out->press.empty() && !out->plays.empty()) {
    *error = "--press and --play each give the run its play: give one of them";
    return Parsed::kBad;
  }
  return Parsed::kRun;
}

void PrintUsage(std::FILE* out, const char* options_file) {
  std::fprintf(
      out,
      "usage: kvzk2_game [-u:<id>] [--servers <list>] [--frames N] [--seconds S]\n"
      "                  [--set <option>=<value>]... [--press <control> | --play <file>...] [--journal <file>]\n"
      "                  [--version] [--help]\n");
  for (const OptionHelp& o : kOptionHelp) {
    // The option is padded to 24 columns, and the default line pads an empty string to the same
    // width, so both texts start in one column.
    std::fprintf(out, "  %-24s %s\n", o.form, o.what);
    if (o.by_default[0] != '\0') std::fprintf(out, "  %-24s (default: %s)\n", "", o.by_default);
  }
  std::fprintf(out,
               "An option's value may also follow it after '=': --frames=5. The options file is %s,\n"
               "beside the program's folder: kvzk2_game runs from build/default/dist/bin. Without --frames or\n"
               "--seconds it runs until interrupted (Ctrl-C).\n"
               "Exit codes: 0 ran and ended; 1 refused, could not connect, a module missing or init failed;\n"
               "2 a bad command line; 128 + the signal's number when interrupted (SIGINT 130, SIGTERM 143,\n"
               "SIGHUP 129).\n",
               options_file);
}

}  // namespace kvzk2_game
