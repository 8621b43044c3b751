#pragma once
// A stage of the tests' own behind IStage, over an actor manager of the
// headless engine whose factory holds the property table, and the XML the
// clip tests read and compare.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "scene/actor.h"
#include "scene/actor_manager.h"
#include "scene/animation_control.h"
#include "scene/media_end_entity.h"
#include "scene/tests/scene_test_support.h"
#include "xml/ru_xml.h"
#include "xml/xml_document_factory.h"

namespace KOV_CLIENT::clip_test {

inline constexpr const char* kLight = "point_prepass_light";

// An actor with an animation control holding the two resting entries, as
// the clips' objects carry them.
class ControlledActor : public Actor {
 public:
  ControlledActor(ActorManager* owner, const char* name) : Actor(owner, name) {
    control_ = new ActorAnimationControl("__main_control");
    AddControl(control_);
    control_->AddClip("__default_property_clip", new ActorAnimationClip());
    control_->AddClip("__stage_property_clip", new ActorAnimationClip());
  }
  ActorAnimationControl* GetAnimationControl() override { return control_; }
  ActorAnimationClip* Entry(const char* name) { return control_->GetClip(name); }

 private:
  ActorAnimationControl* control_;
};

// A parsed text document whose first element the tests read.
struct Xml {
  explicit Xml(const std::string& text) : document(XmlDocumentFactory::Create(kXmlKindText)) {
    document->Parse(text.c_str());
    EXPECT_FALSE(document->HasError()) << text;
  }
  RuXmlElement* root() const { return document->RootElement(); }
  XmlDocumentHandle document;
};

inline std::string Text(const RuXmlElement* element) {
  std::string out;
  XmlElementToText(out, element);
  return out;
}

class ClipTest : public scene_test::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    actors = std::make_unique<ActorManager>();
    ASSERT_TRUE(actors->Init(renderer(), nullptr, 0, true));
    ASSERT_NE(actors->GetPropertyModifierFactory(), nullptr);
  }
  void TearDown() override {
    actors.reset();
    SceneTest::TearDown();
  }
  // A top-level actor of the manager with one entity of each type given.
  ControlledActor* AddActor(const char* name, std::initializer_list<const char*> entityTypes = {}) {
    auto* actor = new ControlledActor(actors.get(), name);
    for (const char* type : entityTypes) {
      CMediaEndEntity* entity = actors->CreateEntityByType(type, type, 0);
      EXPECT_NE(entity, nullptr) << type;
      if (entity != nullptr) actor->AttachEntity(entity);
    }
    EXPECT_TRUE(actors->AddActor(actor));
    return actor;
  }
  PropertyModifierFactory* factory() { return actors->GetPropertyModifierFactory(); }

  std::unique_ptr<ActorManager> actors;
};

}  // namespace KOV_CLIENT::clip_test
