#pragma once
// Scene windows under a window of the headless host: the host's window
// manager, its controls and engine, and a parent window to create scenes
// under. SceneFixture gives them a store of their own (FileFixture);
// ShippedSceneFixture reads the runnable tree's store, where the shipped
// default UI stage is. Both start with the body-file flag cleared.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/math/quaternion.h"
#include "core/signal/signal_dispatcher.h"
#include "engine/stand_in.h"
#include "host/headless_host.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_wnd.h"
#include "scene/actor.h"
#include "scene/actor_manager.h"
#include "scene/entity_factory.h"
#include "scene/render_system.h"
#include "stage/defined/defined_item_collection.h"
#include "ui_scene/loop_scene.h"
#include "ui_scene/tui_scene.h"
#include "vfs/file_fixture.h"
#include "xml/xml_document_cache.h"

namespace scene_test {

// Every emission of a signal it is connected to, as its bytes after the
// tag: one observer per signal, one journal for their order.
class SignalBytes final : public ISignalObserver {
 public:
  explicit SignalBytes(std::vector<std::string>* out, std::string tag = "") : m_out(out), m_tag(std::move(tag)) {}
  void OnSignal(CIStream& arguments) override {
    std::string bytes = m_tag;
    while (arguments.Remaining() > 0) {
      std::uint8_t byte = 0;
      arguments >> byte;
      bytes.push_back(static_cast<char>(byte));
    }
    m_out->push_back(bytes);
  }
  void Release() override { delete this; }

 private:
  std::vector<std::string>* m_out;
  std::string m_tag;
};

// The parent of the scenes: a plain window of kind 16.
class ParentWnd : public KOV_CLIENT::TUIWnd {
 public:
  ParentWnd() { SetWndData(std::make_unique<KOV_CLIENT::WndData>()); }
  ~ParentWnd() override { DeleteWndData(); }
  int Create(KOV_CLIENT::IUIWnd* parent) override {
    if (GetNativeWnd() != nullptr) return -1;
    return CreateHostWnd(16, GetWndData(), parent);
  }
};

struct HostedParent {
  HostedParent() {
    KOV_CLIENT::HostUI* wm = nullptr;
    host.GetWndManagerFactory()->CreateWndManager(&wm, nullptr, 0, 0, 1024, 768, 0, nullptr, 0, nullptr);
    ui = wm;
    control = headless_host::ControlOf(wm);
    created = parent.CreateTopLevel(ui) == 0;
    KOV_CLIENT::SharedDefinedItemCollection()->clear();
    render =
        KOV_CLIENT::CEntityFactory::Instance(KOV_CLIENT::HostRendererOf(ui))->GetGraphicsResMng()->GetRenderSystem();
    render->SetRenderer(KOV_CLIENT::HostRendererOf(ui));
    KOV_CLIENT::TUIScene::ResetBodyFilesLoaded();
  }
  // The process's render system and caches outlive the test: emptied here.
  ~HostedParent() {
    KOV_CLIENT::TUIScene::ResetBodyFilesLoaded();
    ::ReleaseCachedXmlDocuments();
    KOV_CLIENT::SharedDefinedItemCollection()->clear();
    KOV_CLIENT::SetEngineReleaseInterface(nullptr);
    render->Shutdown();
    render->SetRenderer(nullptr);
  }

  headless_host::Host host;
  KOV_CLIENT::HostUI* ui = nullptr;
  headless_host::UIControl* control = nullptr;
  ParentWnd parent;
  bool created = false;
  KOV_CLIENT::CRenderSystem* render = nullptr;
};

template <class Base>
class SceneFixtureOn : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    hosted_ = std::make_unique<HostedParent>();
    ASSERT_TRUE(hosted_->created);
    host = &hosted_->host;
    ui = hosted_->ui;
    control = hosted_->control;
    parent = &hosted_->parent;
  }
  void TearDown() override {
    hosted_.reset();
    Base::TearDown();
  }

  headless_host::Journal& journal() { return host->journal(); }
  headless_engine::Engine& engine() { return control->EngineControl(); }
  static headless_host::NativeWindow* Native(KOV_CLIENT::TUIWnd& window) {
    return dynamic_cast<headless_host::NativeWindow*>(window.GetNativeWnd());
  }
  // How many journal entries are exactly entry.
  int Count(const std::string& entry) {
    int n = 0;
    for (const std::string& e : journal().Entries()) n += e == entry;
    return n;
  }

  headless_host::Host* host = nullptr;
  KOV_CLIENT::HostUI* ui = nullptr;
  headless_host::UIControl* control = nullptr;
  ParentWnd* parent = nullptr;

 private:
  std::unique_ptr<HostedParent> hosted_;
};

// The window at (x, y) in its parent, width by height pixels.
inline void PlaceWindow(KOV_CLIENT::TUIWnd& window, int x, int y, int width, int height) {
  const KOV_CLIENT::UIRect rect{0, height - 1, width - 1, 0};
  const KOV_CLIENT::UIPoint at{x, y};
  window.GetNativeWnd()->SetRect(&rect);
  window.GetNativeWnd()->MoveTo(&at);
}

using SceneFixture = SceneFixtureOn<FileFixture>;
using ShippedSceneFixture = SceneFixtureOn<::testing::Test>;

// A scene created under the parent, its stage loaded and its world
// initialised; it goes before the host does.
template <class Base>
class InitialisedSceneOn : public SceneFixtureOn<Base> {
 protected:
  void SetUp() override {
    SceneFixtureOn<Base>::SetUp();
    scene = std::make_unique<KOV_CLIENT::TUIScene>();
    ASSERT_EQ(scene->CreateChild(this->parent), 0);
    scene->LoadStage(true);
    ASSERT_TRUE(scene->InitScene());
  }
  void TearDown() override {
    scene.reset();
    SceneFixtureOn<Base>::TearDown();
  }
  // An actor of class A made (manager, name, the host UI) and added to manager.
  template <class A>
  A* AddTo(KOV_CLIENT::ActorManager* manager, const char* name) {
    auto* actor = new A(manager, name, this->ui);
    EXPECT_TRUE(manager->AddActor(actor)) << name;
    return actor;
  }

  std::unique_ptr<KOV_CLIENT::TUIScene> scene;
};

using InitialisedScene = InitialisedSceneOn<FileFixture>;
using InitialisedShippedScene = InitialisedSceneOn<::testing::Test>;

// An actor's world position and its turn about the vertical axis, in degrees.
inline KOVVec3 At(KOV_CLIENT::Actor* actor) { return actor->GetWorldMatrix()->GetTranslation(); }
inline float TurnOf(KOV_CLIENT::Actor* actor) { return QuatToEulerDegrees(actor->GetWorldMatrix()->GetRotation()).y; }

inline void ExpectAt(KOV_CLIENT::Actor* actor, const KOVVec3& want) {
  const KOVVec3 got = At(actor);
  EXPECT_NEAR(got.x, want.x, 1e-4f);
  EXPECT_NEAR(got.y, want.y, 1e-4f);
  EXPECT_NEAR(got.z, want.z, 1e-4f);
}

}  // namespace scene_test
