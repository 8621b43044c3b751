#pragma once
// The start-up resource initialisation once the role is known: the music
// player's song list and settings into the music hub and the play list into
// the music manager, the peerage data, the account's login data and the
// world id for the music service, the quest views told, the round-log flag.
// Every interface is the login component's (52). Each step reads and resets
// the registry's last remote-call error after its own calls (a failure is
// logged, the step goes on), so that none is left for the login's next
// step. The login data is handed on and never logged: lines carry its
// length and the transfer flag only.
#include <cstdint>
#include <string>
#include <vector>

#include "corekit/task_scheduler.h"
#include "records/song_music.h"

class IComponentClient;
class IMusicPlayer;
struct VakSongMenu;

namespace KOV_CLIENT {

struct AccountRecord;

// token: the running task, logged in. from_role_creation: the load steps
// run as a task of their own while the caller goes on; the first call of
// the process decides this for every later one.
void g_InitRes(TaskToken& token, bool from_role_creation);

// The record's login data may go to other services: login type 0 with
// client type 0 or 2, or login type 2 with client type 0, 2 or 18888; false
// without a record.
bool LoginDataTransferFlag(const AccountRecord* record);

// The key every play-list record of the menu carries: the 32-bit FNV-1a
// hash of the menu id's bytes plus 1, modulo 2^32 (the high word 0).
std::uint64_t SongMenuListKey(const std::string& menu_id);

// Appends the songs of the menu of menu_id to list, each with its key.
void AppendSongMenu(const VakSongMenu& menu, const std::string& menu_id, std::vector<KvSongMusic>& list);

// The load steps, one per process (a function-local static of g_InitRes).
class CInitHelper {
 public:
  CInitHelper(IComponentClient* login, bool as_task) : m_login(login), m_as_task(as_task) {}
  virtual ~CInitHelper() = default;

  // InitTask in the caller's task, or started as a task of its own.
  void Run(TaskToken& token);
  void InitTask(TaskToken& token);
  void InitMusicTask(TaskToken& token);
  void GetSongListTask(TaskToken& token, IMusicPlayer* player, std::vector<KvSongMusic>& list);
  void GetNewRecomSongListTask(TaskToken& token, IMusicPlayer* player, std::vector<KvSongMusic>& list);
  void InitPeerageTask(TaskToken& token);
  void PrepareLoginInfoTask(TaskToken& token);

  bool RunsAsTask() const { return m_as_task; }

 private:
  IComponentClient* m_login;
  bool m_as_task;
};

}  // namespace KOV_CLIENT
