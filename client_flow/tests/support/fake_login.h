/*
 * Stands in for the login component during a stage test and records what the stage sends it. The
 * registry's active application answers a lookup of component 52 with the fake, whose
 * QueryInterface then hands out the status-report or the account face of the same object. Reports
 * and client information end up in public vectors that a test reads directly. The account getters
 * return fixed values, apart from the few fields a test can set beforehand. The application owns
 * the fake, so reference counts do not decide how long it lives.
 */
#pragma once
// The application's login component (52) for the stage's tests, active in
// the registry while it lives: it offers the UI-status report (0x7003) and
// the player information (5643) and keeps what they were told.
#include <string>
#include <vector>

#include "core/registry/rumo_registry_access.h"
#include "core/tests/registry/null_application.h"
#include "corekit/rumo_registry.h"
#include "module_base/component_client.h"
#include "module_base/player_account.h"
#include "module_base/ui_status_report.h"
#include "platform/logic_frame/tests/inert_component_client.h"

namespace stage_test {

class FakeLogin final : public test_support::InertComponentClient,
                        public IUIStatusReport,
                        public IUIStatusReport::Remote,
                        public IPlayerAccount,
                        public IClientInfoSink {
 public:
  FakeLogin() : InertComponentClient(52) {}
  // The component's IWellknown (the faces' share it).
  std::int32_t QueryInterface(std::uint32_t id, void** out) override {
    // Each face is a different base with its own address, so the cast must name the interface
    // asked for. For an unknown id the out pointer is left as it was.
    if (id == IUIStatusReport::kInterfaceId) {
      *out = static_cast<IUIStatusReport*>(this);
      return 0;
    }
    // With offers_account off, the component behaves as one without player information, while the
    // status report stays available.
    if (id == IPlayerAccount::kInterfaceId && offers_account) {
      *out = static_cast<IPlayerAccount*>(this);
      return 0;
    }
    return kWellknownFail;
  }
  std::int32_t AddRef() override { return 1; }
  std::int32_t Release() override {
    // Only counted, never acted on: the object is a member of LoginApplication and must not delete
    // itself.
    ++releases;
    return 0;
  }

  IUIStatusReport::Remote* GetRemote() override { return this; }
  void ReportUIStatus(std::int32_t status, const char* text, std::int32_t value) override {
    // Kept as one string, such as 33,name,0 for status 33. The text must not be null, since it is
    // appended to a string.
    reports.push_back(std::to_string(status) + "," + text + "," + std::to_string(value));
  }

  std::int64_t GetPlayerID() override { return 0; }
  const WorldTable& GetWorldTable() override { return worlds; }
  void GetAccountId(std::int64_t& account_id) override { account_id = 0; }
  const char* GetNickname() override { return nullptr; }
  std::int32_t GetPeerageLevel() override { return 0; }
  const char* GetNoticeText() override { return ""; }
  std::int32_t GetLoginTypeValue() override { return 0; }
  std::int32_t GetClientTypeValue() override { return 0; }
  void SetClientNetType(std::int32_t) override {}
  std::int32_t GetClientNetType() override { return 0; }
  std::int32_t GetClientValue() override { return client_value; }
  IClientInfoSink* GetInfoSink() override { return this; }
  const PlayerRoleInfo* GetRoleInfo() override { return nullptr; }
  std::int32_t GetCurrentSex() override { return -1; }
  void SubmitClientInfo(const RoundEndClientInfo& info) override { submitted.push_back(info); }

  WorldTable worlds;
  bool offers_account = true;
  std::int32_t client_value = 0;
  int releases = 0;
  std::vector<std::string> reports;
  std::vector<RoundEndClientInfo> submitted;
};

// The application whose component 52 is the login above, active while it lives.
class LoginApplication final : public test_support::NullApplication {
 public:
  LoginApplication() {
    g_GetRumoRegistry()->RegisterApplication(this);
    // The active application is remembered before this one takes its place.
    previous_ = g_GetRumoRegistry()->GetAppIdentity();
    g_GetRumoRegistry()->ActivateApplication(this);
  }
  ~LoginApplication() override {
    // The earlier application is made active again first, so the registry never has an
    // unregistered one as its active application.
    g_GetRumoRegistry()->ActivateApplication(previous_);
    g_GetRumoRegistry()->UnregisterApplication(this);
  }
  IComponentClient* FindComponentClient(int type) override { return type == 52 ? &login : nullptr; }

  FakeLogin login;

 private:
  IApplication* previous_ = nullptr;
};

}  // namespace stage_test
