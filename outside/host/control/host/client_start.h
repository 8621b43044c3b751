#pragma once
// What kvzk2_game hands the module beside its options: the host's account
// record, built from the options and the command line, the named settings
// the client's flow reads ("CMD_LINE", "CREATE_ROLE", "CREATE_ROLE_STR",
// "kvgame_no_char", "client_net_type"), the named mutex the full client
// holds while it runs, and the way the module's end of the process is said.
#include <optional>
#include <string>
#include <vector>

#include "corekit/settings.h"
#include "host/account_record.h"
#include "host/headless_host.h"

namespace kvzk2_game {

// The record of the account: its id from "Account.id", else from "-u:";
// the login data of "Account.LoginData" (cut to the record's room), the
// login and client types of "Account.LoginType" and "Account.ClientType".
// None without an account id.
std::optional<KOV_CLIENT::AccountRecord> BuildAccountRecord(headless_host::Options& options,
                                                            const std::vector<std::string>& command_line);

// The named settings: "CMD_LINE" the command line (words with blanks
// quoted), the integers "CREATE_ROLE", "kvgame_no_char" and
// "client_net_type" and the text "CREATE_ROLE_STR" from the options of those
// names in section Game (each only when given). Answers whether the
// process is the role-creation client.
bool PublishClientSettings(headless_host::Options& options, ISettings& settings,
                           const std::vector<std::string>& command_line);

// The full client's mark "REAL_GAME_EXIST_FLAG", held until the process
// ends; false when it could not be made.
bool HoldFullClientMark();

// Says, once the module ends the process, with which code.
void SayProcessEnds();

}  // namespace kvzk2_game
