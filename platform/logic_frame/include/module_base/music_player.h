#pragma once
// The music-player interface of the login component (26891): the song list
// and music settings of the account at the login server, and the login data
// the music service needs. Its world interface (world_player.h) is asked of
// it as of the component.
#include <cstdint>
#include <vector>

#include "corekit/task_scheduler.h"
#include "module_base/wellknown.h"

class IRecordList;
struct VakSongMenu;

// The account's own song list, taken once after the login.
class ISongListSource {
 public:
  // The list has been taken.
  virtual void OnListTaken() = 0;
  // Suspends the task until the answer; fills songs with KvSongMusic records.
  virtual std::int32_t GetSongList(TaskToken& token, std::int32_t kind, IRecordList& songs) = 0;

 protected:
  ~ISongListSource() = default;
};

// Where the music service answers the address of a song it was asked for:
// result 0 with the song id's decimal text and the song's https address;
// any other result (an unknown song, a failed call) with an empty address.
class IMusicUrlRedirectCallBack {
 public:
  virtual void OnUrlRedirect(std::int32_t result, const char* song_id, const char* url) = 0;

 protected:
  ~IMusicUrlRedirectCallBack() = default;
};

class IMusicPlayer : public IWellknown {
 public:
  static constexpr std::uint32_t kInterfaceId = 26891;

  // Calls that suspend the task until the server's answer (0 success; a
  // transport failure: rmi::kTransportFailure, the rmi error left as the
  // registry's last remote-call error). Menus are filled only from a successful answer.
  class Remote {
   public:
    virtual std::int32_t InitSongList(TaskToken& token, std::int64_t player_id) = 0;
    // Takes the music settings (the getters below answer them afterwards).
    virtual std::int32_t LoadMusicUrl(TaskToken& token) = 0;
    virtual std::int32_t GetSongMenuList(TaskToken& token, std::vector<VakSongMenu>& menus) = 0;
    virtual std::int32_t GetSongMenu(TaskToken& token, std::int32_t kind, const char* menu_id, VakSongMenu& menu) = 0;

   protected:
    ~Remote() = default;
  };

  // The account's login data for the music service (copied; never logged).
  virtual void SetLoginInfo(const void* data, std::uint32_t length) = 0;
  // The settings LoadMusicUrl took; empty texts and 0 before.
  virtual const char* GetSongInfoHttpUrl() = 0;
  virtual const char* GetSongInfoP2PUrl() = 0;
  virtual const char* GetOggFolder() = 0;
  virtual std::int32_t GetHttpSpeed() = 0;
  virtual ISongListSource* GetSongListSource() = 0;
  // The start-up's music steps are done.
  virtual void OnMusicReady() = 0;
  virtual Remote* GetRemote() = 0;
  // Asks the server for the address of a song; the answer comes later, in a
  // task of its own on the frame thread, to callback (which must live until
  // then).
  virtual void RequestSongUrl(std::int64_t song_id, IMusicUrlRedirectCallBack* callback) = 0;

 protected:
  ~IMusicPlayer() = default;
};
