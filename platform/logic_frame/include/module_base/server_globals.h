#pragma once
// The process's server identity, read once per process.
#include "corekit/server_globals.h"

// The registry's record, filled (when its world_id is not above 0 yet) from
// "../resources/config/server/server_globals.xml" (world_id, the first word
// of world_name converted from UTF-8 to GB18030, zone_id, global_zone_id;
// missing keys leave their fields), or, without that file, from the player
// account of the application's component client 52: global_zone_id from
// the world table, and the rest from the table's entry of the player's
// world. Logs "read world_id: ..., zone_id: ..., global_zone_id: ..." unless
// it found no account. Never null.
ServerGlobals* g_ReadServerGlobals();
