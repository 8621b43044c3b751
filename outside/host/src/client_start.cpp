/*
 * Carries the options and the command line over into the game's start: an account record, named
 * settings, a named mutex and a handler for the end of the process. BuildAccountRecord and
 * PublishClientSettings read the same Options, and the latter also tells its caller whether
 * CREATE_ROLE is 1.
 */
#include "host/client_start.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "os/named_mutex.h"
#include "os/process_end.h"

namespace kvzk2_game {
namespace {

constexpr const char* kFullClientMark = "REAL_GAME_EXIST_FLAG";
constexpr std::size_t kLoginDataRoom = sizeof(KOV_CLIENT::AccountRecord::login_data);

// May store a number and still return false: "12x" stores 12, then fails because the text is not
// used up. Callers therefore set their value back to 0 on failure.
bool WholeNumber(const std::string& text, long long* out) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *out);
  return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

const std::string* Text(headless_host::Options& options, const char* section, const char* key) {
  return options.Find(section, key, "kvzk2_game");
}

void EndsWith(std::uint32_t exit_code) {
  std::printf("kvzk2_game: the game module ended the process with exit code %u\n", exit_code);
  // _Exit runs no atexit handlers or static destructors and need not flush stdio, so without this
  // flush the line could be lost.
  std::fflush(stdout);
  std::_Exit(static_cast<int>(exit_code));
}

}  // namespace

std::optional<KOV_CLIENT::AccountRecord> BuildAccountRecord(headless_host::Options& options,
                                                            const std::vector<std::string>& command_line) {
  long long id = 0;
  if (const std::string* text = Text(options, "Account", "id")) {
    if (!WholeNumber(*text, &id)) id = 0;
  }
  // Runs only while id is 0, so a nonzero id from the options wins. It starts at 1, past the
  // program's name. With "-u:x" and then "-u:42", the first leaves id at 0 and the second gives
  // 42.
  for (std::size_t i = 1; id == 0 && i < command_line.size(); ++i)
    if (command_line[i].rfind("-u:", 0) == 0 && !WholeNumber(command_line[i].substr(3), &id)) id = 0;
  if (id <= 0) return std::nullopt;
  KOV_CLIENT::AccountRecord record{};
  record.size = sizeof record;
  record.account_id = static_cast<std::uint32_t>(id);
  if (const std::string* data = Text(options, "Account", "LoginData")) {
    // Data longer than the field is cut to its size, and login_data_length tells the bytes copied.
    // The record was zeroed above, so shorter data is followed by zeros.
    const std::size_t n = std::min(data->size(), kLoginDataRoom);
    std::memcpy(record.login_data, data->data(), n);
    record.login_data_length = static_cast<std::uint32_t>(n);
  }
  int value = 0;
  if (options.ReadInt(&value, "Account", "LoginType", "kvzk2_game"))
    record.login_type = static_cast<std::uint32_t>(value);
  if (options.ReadInt(&value, "Account", "ClientType", "kvzk2_game"))
    record.client_type = static_cast<std::uint32_t>(value);
  return record;
}

bool PublishClientSettings(headless_host::Options& options, ISettings& settings,
                           const std::vector<std::string>& command_line) {
  // A word with a blank in it is quoted, as a shell's line would have it:
  // the full client the role-creation client starts splits the line again.
  std::string line;
  for (const std::string& argument : command_line) {
    if (!line.empty()) line += ' ';
    line += argument.find_first_of(" \t") == std::string::npos ? argument : '"' + argument + '"';
  }
  settings.SetNamedString("CMD_LINE", line.c_str());
  const char* section = headless_host::Options::kProjectSection;
  for (const char* name : {"CREATE_ROLE", "kvgame_no_char", "client_net_type"}) {
    int value = 0;
    // When ReadInt returns false the setting is left untouched rather than set to 0.
    if (options.ReadInt(&value, section, name, "kvzk2_game")) settings.SetNamedInt64(name, value);
  }
  if (const std::string* marker = Text(options, section, "CREATE_ROLE_STR"))
    settings.SetNamedString("CREATE_ROLE_STR", marker->c_str());
  int create_role = 0;
  return options.ReadInt(&create_role, section, "CREATE_ROLE", "kvzk2_game") && create_role == 1;
}

bool HoldFullClientMark() { return os::CreateNamedMutex(kFullClientMark) != nullptr; }

void SayProcessEnds() { os::SetProcessEndHandler(&EndsWith); }

}  // namespace kvzk2_game
