/*
 * Lets a test play the server's side of a song request. The code under test asks Framework for the
 * login component, gets the service from its QueryInterface, and calls RequestSongUrl, which just
 * records. The test then answers through last_callback when it chooses. The objects are linked by
 * raw pointers and owned by the test, so the service must outlive the component, and the component
 * the framework.
 */
#pragma once
// The way to a music service for the player's tests: a component framework
// whose login component (52) offers a music service (26891) that keeps what
// it was asked and answers nothing by itself.
#include <cstdint>
#include <string>
#include <vector>

#include "core/tests/registry/null_application.h"
#include "module_base/component_client.h"
#include "module_base/login_interface.h"
#include "module_base/music_player.h"
#include "platform/logic_frame/tests/inert_component_client.h"

namespace music_test {

class FakeMusicService final : public IMusicPlayer {
 public:
  std::int32_t QueryInterface(std::uint32_t, void**) override { return kWellknownFail; }
  std::int32_t AddRef() override { return 1; }
  // Counts the call but destroys nothing, so a test can check releases afterwards.
  std::int32_t Release() override {
    ++releases;
    return 0;
  }
  void SetLoginInfo(const void*, std::uint32_t) override {}
  const char* GetSongInfoHttpUrl() override { return ""; }
  const char* GetSongInfoP2PUrl() override { return ""; }
  const char* GetOggFolder() override { return ""; }
  std::int32_t GetHttpSpeed() override { return 0; }
  ISongListSource* GetSongListSource() override { return nullptr; }
  void OnMusicReady() override {}
  Remote* GetRemote() override { return nullptr; }
  void RequestSongUrl(std::int64_t song_id, IMusicUrlRedirectCallBack* callback) override {
    requests.push_back(song_id);
    // A newer request replaces this pointer, while requests keeps the ids in order.
    last_callback = callback;
  }
  std::vector<std::int64_t> requests;
  IMusicUrlRedirectCallBack* last_callback = nullptr;
  int releases = 0;
};

class LoginComponent final : public test_support::InertComponentClient {
 public:
  explicit LoginComponent(IMusicPlayer* service)
      : InertComponentClient(ILoginInterface::kComponentType), service_(service) {}
  std::int32_t QueryInterface(std::uint32_t id, void** out) override {
    // A null service_ gives a login component that offers no music service.
    if (id != IMusicPlayer::kInterfaceId || service_ == nullptr) return kWellknownFail;
    *out = service_;
    return 0;
  }

 private:
  IMusicPlayer* service_;
};

class Framework final : public test_support::NullApplication {
 public:
  explicit Framework(IComponentClient* login) : login_(login) {}
  IComponentClient* FindComponentClient(int type) override {
    return type == ILoginInterface::kComponentType ? login_ : nullptr;
  }

 private:
  IComponentClient* login_;
};

}  // namespace music_test
