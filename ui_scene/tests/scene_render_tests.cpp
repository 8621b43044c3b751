// The scene's render pass and mouse handlers over the shipped default UI
// stage: the engine view's calls of one frame in their order, the window's
// and the overlay viewport, the cursors and the host's packed points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "actor/ui_avatar_actor.h"
#include "actor/ui_pet_actor.h"
#include "core/stream/stream_buf.h"
#include "corekit/stand_in.h"
#include "engine/overlay.h"
#include "engine/scene.h"
#include "host/headless_ui.h"
#include "platform/client_frame/avatar/textmng/text_mng.h"
#include "scene/camera_entity.h"
#include "ui_scene/tests/scene_test_support.h"

namespace {

// The hover signals by number, as the other modules know them.
constexpr int kHoverActor = 536871144;
// Used both to connect and to build the expected text, so the stage object's announcements stay
// apart from the actor's even where name and state agree.
constexpr int kHoverStageObject = 536871145;

using KOV_CLIENT::TUIScene;

// "<signal>:" and the bytes the scene's stream writer makes of name, state.
std::string Hover(int signal, const char* name, std::int32_t state) {
  CDynamicStreamBuf buffer;
  {
    // The writer is destroyed before the buffer is read, so the bytes compared do not depend on
    // whether it writes through at once or when it ends.
    COStream out(buffer);
    out << name << state;
  }
  // The size is given explicitly because the bytes may hold zeros, where a string made from the
  // pointer alone would stop. The number and colon in front match the prefix the hover test hands
  // to SignalBytes.
  return std::to_string(signal) + ":" + std::string(reinterpret_cast<const char*>(buffer.Data()), buffer.Size());
}

// The engine view's operations of a window's pass (the stage's own scene
// switch sets the scene's colours in between).
const std::set<std::string> kViewCalls = {
    "PassCallA",      "PassCallB",   "PassSetupA",          "PassSetupB",         "UpdateCamera",
    "SetViewport",    "GetViewport", "SetProjectionMatrix", "SetViewMatrix",      "SetLookAt",
    "SetPerspective", "BuildOrtho",  "EnterViewportGuard",  "LeaveViewportGuard",
};

class SceneRender : public scene_test::InitialisedShippedScene {
 protected:
  // The base must run first, since it makes the scene used here. The window's 400 by 300 at 100,50
  // is where the tests' "SetViewport(100,50,399,299)" comes from: the position as it is, width and
  // height less one. A fatal failure here keeps the test body from running.
  void SetUp() override {
    scene_test::InitialisedShippedScene::SetUp();
    scene_test::PlaceWindow(*scene, 100, 50, 400, 300);
    camera = scene->GetCameraEntity(nullptr);
    ASSERT_NE(camera, nullptr);
  }

  // The engine view's and its camera's calls of one render pass, each as
  // "<operation>(<values>)" with "camera." before the camera's.
  std::vector<std::string> OnePass() {
    // Journal entries begin with the name of the object called and a dot; these two prefixes pick
    // out the view and the camera linked to it.
    const std::string view = headless_engine::StateOf(scene->GetEngineView())->id + ".";
    const std::string linked = headless_engine::StateOf(scene->GetEngineView()->GetCamera())->name + ".";
    // Drops what set-up and earlier passes wrote, so that the entries read below come from this
    // one RenderPass.
    journal().Clear();
    scene->RenderPass();
    std::vector<std::string> out;
    for (const std::string& e : journal().Entries()) {
      // rfind with position 0 asks whether the entry starts with the prefix. The operation's name
      // is what lies between the prefix and the bracket: with a prefix of "v." the entry
      // "v.SetViewport(0,0,1024,768)" is looked up as "SetViewport" and kept as
      // "SetViewport(0,0,1024,768)".
      if (e.rfind(view, 0) == 0 && kViewCalls.count(e.substr(view.size(), e.find('(') - view.size())) != 0)
        out.push_back(e.substr(view.size()));
      // The camera's calls are not filtered by kViewCalls, so a new kind of call on it shows up in
      // the expected lists too.
      if (e.rfind(linked, 0) == 0) out.push_back("camera." + e.substr(linked.size()));
    }
    return out;
  }
  // The operation names of calls, without their values.
  static std::vector<std::string> Names(const std::vector<std::string>& calls) {
    std::vector<std::string> out;
    for (const std::string& c : calls) out.push_back(c.substr(0, c.find('(')));
    return out;
  }

  KOV_CLIENT::CCameraEntity* camera = nullptr;
};

// The names are compared as one list, so a missing, extra or swapped call fails. The values are
// then checked by index into the same list, counted from GetViewport at 0; a call added to the
// pass shifts the indexes after it as well.
TEST_F(SceneRender, OneFrameMakesTheViewsCallsInTheirOrder) {
  ASSERT_NE(scene->AddAvatarActor("near", false, {0, -1, 0}), nullptr);
  ASSERT_NE(scene->AddAvatarActor("far", false, {0, 3, 0}), nullptr);
  ASSERT_NE(scene->AddPetActor("cat", false, {1, 0, 0}), nullptr);
  // Stands for a mouse point still waiting from the host; the pass has to use it up, as the check
  // for an empty list below shows.
  scene->m_mousePoints.emplace_back(3, 4);
  const std::vector<std::string> calls = OnePass();
  EXPECT_EQ(Names(calls), (std::vector<std::string>{
                              "GetViewport",
                              "PassCallA",
                              "PassCallB",
                              "SetViewport",
                              "EnterViewportGuard",
                              "PassSetupA",
                              "PassSetupB",
                              "SetPerspective",
                              "camera.LookAt",
                              "SetPerspective",
                              "SetLookAt",
                              "UpdateCamera",
                              // the stage's engine camera: its scene's camera
                              "camera.SetPerspective",
                              "camera.SetPerspective",
                              "camera.LookAt",
                              "camera.Commit",
                              "LeaveViewportGuard",
                              "BuildOrtho",
                              "SetProjectionMatrix",
                              "SetViewMatrix",
                              "PassCallA",
                              "PassCallB",
                              "PassSetupA",
                              "PassSetupB",
                              "SetViewport",
                          }));
  EXPECT_EQ(calls[3], "SetViewport(100,50,399,299)");
  EXPECT_EQ(calls[5], "PassSetupA(2)");
  // From the last comma on is the final argument with its bracket: the first SetPerspective ends
  // in 1 and the second in 0, so the two are told apart without fixing their other values.
  EXPECT_EQ(calls[7].substr(calls[7].rfind(',')), ",1)");
  EXPECT_EQ(calls[9].substr(calls[9].rfind(',')), ",0)");
  EXPECT_EQ(calls[17], "BuildOrtho(0,1024,0,768,-4096,4096)");
  // The pass ends on the whole 1024 by 768 surface, the same extent as the BuildOrtho call, and
  // not on the window's part of it.
  EXPECT_EQ(calls.back(), "SetViewport(0,0,1024,768)");
  EXPECT_TRUE(scene->m_mousePoints.empty());
  // The stage was handed the scene's camera for its draw.
  EXPECT_EQ(scene->GetStage()->GetStage()->GetDrawCamera(), camera);
  EXPECT_TRUE(scene->GetStage()->GetStage()->DrawsInWindowViewport());
}

TEST_F(SceneRender, TheLabelPassBuildsEveryDancersLabelsAndTheRenderPassDrawsThemFarthestFirst) {
  KOV_CLIENT::CSkeletonActorEx* actors[] = {scene->AddAvatarActor("near", false, {0, -1, 0}),
                                            scene->AddAvatarActor("far", false, {0, 3, 0}),
                                            scene->AddPetActor("cat", false, {1, 0, 0})};
  const wchar_t* texts[] = {L"Near", L"Far", L"Cat"};
  ZARO::IFont* font = KOV_CLIENT::HostRendererOf(scene->GetHostUI())->CreateFont("song", 12);
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(actors[i], nullptr);
    KOV_CLIENT::DancerTextMng* labels = actors[i]->getDancerTexts();
    ASSERT_NE(labels, nullptr);
    KOV_CLIENT::DancerTextItem item;
    // Narrows the text one character at a time, which holds for plain ASCII names like these.
    item.text = std::string(texts[i], texts[i] + std::wcslen(texts[i]));
    item.font = font;
    labels->setTextItem(KOV_CLIENT::kPlayerNameId, item);
    labels->setAlwaysShow(true);  // the sample models never report their head shown
  }
  // Starts the counts at zero, so that the figure below is this label pass alone: 10 characters of
  // 36 floats, 360.
  engine().SetBatchCounts(0, 0);
  scene->UpdateActorLabels();
  // Four vertices of nine floats a character: "Near", "Far", "Cat".
  EXPECT_EQ(engine().BatchCounts().first, (4u + 3u + 3u) * 4u * 9u);

  // Switching the overlay on works out a viewport of its own, so the test's four numbers must be
  // written afterwards or they would be overwritten. They are odd on purpose of being found again
  // in the pass.
  scene->SetOverlayViewport(true);
  const std::uint16_t overlayViewport[4] = {7, 8, 90, 60};
  std::copy(overlayViewport, overlayViewport + 4, scene->m_overlayViewport);
  const std::vector<std::string> calls = OnePass();
  const std::vector<headless_engine::TextDraw>& draws = engine().TextDraws();
  ASSERT_EQ(draws.size(), 3u);
  // Far at y 3 comes before Near at y -1. The cat at y 0 lies between them and still comes last,
  // after both avatars, and it gets no overlay viewport: the count below is two for three draws.
  EXPECT_EQ(draws[0].text, L"Far");
  EXPECT_EQ(draws[1].text, L"Near");
  EXPECT_EQ(draws[2].text, L"Cat");
  // The avatars' draws inside the overlay viewport, set once for each.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "SetViewport(7,8,90,60)"), 2);
  // Let go once the passes that draw with it are over.
  font->Release();
}

TEST_F(SceneRender, WithoutTheWindowViewportOrWithAFixedOneThePassUsesItsOwn) {
  scene->m_useWindowViewport = false;
  std::vector<std::string> calls = OnePass();
  // Without this check an empty pass would satisfy both loops below.
  ASSERT_FALSE(calls.empty());
  // No viewport is set at any point of the pass, so the closing one for the whole surface is left
  // out along with the window's and the guard pair.
  for (const std::string& c : calls) EXPECT_NE(c.rfind("SetViewport", 0), 0u) << c;
  for (const std::string& c : calls) EXPECT_EQ(c.find("ViewportGuard"), std::string::npos) << c;
  scene->m_useWindowViewport = true;
  // The fixed viewport is an addition to the window's, so both flags are on.
  scene->m_fixedProjection = true;
  scene->m_fixedViewport[0] = 5;
  scene->m_fixedViewport[1] = 6;
  scene->m_fixedViewport[2] = 70;
  scene->m_fixedViewport[3] = 80;
  calls = OnePass();
  // The window's viewport, then the fixed one for the placement.
  ASSERT_GT(calls.size(), 8u);
  EXPECT_EQ(calls[3], "SetViewport(100,50,399,299)");
  // Index 7 held the first SetPerspective in the ordinary frame; the fixed viewport goes in before
  // it and moves it to 8. The aspect stays 4 / 3, the shape of the 400 by 300 window, where the
  // fixed viewport's 70 by 80 would give 0.875.
  EXPECT_EQ(calls[7], "SetViewport(5,6,70,80)");
  EXPECT_EQ(calls[8].rfind("SetPerspective(45,1.33333,", 0), 0u) << calls[8];
}

TEST_F(SceneRender, ACameraActorWithoutACameraEntityDrawsNothingWithOneLine) {
  scene->m_cameraName = "key_light";
  corekit::LogCapture log;
  // Empty means that the pass gave up before its first view call, GetViewport, so there is no
  // guard or viewport left to undo.
  EXPECT_TRUE(OnePass().empty());
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{"[TUIScene] the camera actor key_light has no camera entity"}));
  // No camera actor at all: nothing, silently.
  scene->m_cameraName = "nocam";
  // Forgets the line for key_light, so that the silence is checked for nocam alone. The label pass
  // does log a missing camera of that name; the render pass does not.
  log.Clear();
  EXPECT_TRUE(OnePass().empty());
  EXPECT_TRUE(log.Texts().empty());
}

TEST_F(SceneRender, TheHostsCallbacksReachTheHandlersWithTheirPointsAndCursors) {
  headless_host::NativeWindow* native = Native(*scene);
  using C1 = KOV_CLIENT::IUICustomHost::Callback1;
  using C2 = KOV_CLIENT::IUICustomHost::Callback2;
  ASSERT_TRUE(native->HasCallback("host.SetCallbackD"));
  // Set before the first event, because the cursor is left as it is while m_switchCursor is false,
  // as the end of this test shows.
  scene->m_switchCursor = true;
  scene->m_mouseDragEnabled = true;
  // The negative x checks that a packed coordinate keeps its sign on the way through the host to
  // the handler.
  ASSERT_TRUE(native->FireCustom<C2>("host.SetCallbackE", 0, headless_host::PackPoint(-3, 40)));
  EXPECT_TRUE(scene->m_buttonDown);
  EXPECT_EQ(control->Cursor(), L"FightCursor");
  EXPECT_EQ(scene->m_lastMouseX, -3);
  EXPECT_EQ(scene->m_lastMouseY, 40);
  // x stays at -3, so the move is purely vertical, from 40 to 50.
  ASSERT_TRUE(native->FireCustom<C2>("host.SetCallbackD", 1, headless_host::PackPoint(-3, 50)));
  EXPECT_FLOAT_EQ(scene->m_dragAngles[2], 2.0f);  // 10 down, clamped to the minimum
  ASSERT_TRUE(native->FireCustom<C2>("host.SetCallbackF", 0, headless_host::PackPoint(-3, 50)));
  EXPECT_FALSE(scene->m_buttonDown);
  // Letting go gives the cursor of a pointer over the scene, the one OnMouseEnter sets below, not
  // the normal one.
  EXPECT_EQ(control->Cursor(), L"PressCursor");
  ASSERT_TRUE(native->FireCustom<C1>("host.SetCallbackH", headless_host::PackPoint(700, -2)));
  ASSERT_EQ(scene->m_mousePoints.size(), 2u);
  EXPECT_EQ(scene->m_mousePoints[1], (std::pair<std::int32_t, std::int32_t>{700, -2}));
  ASSERT_TRUE(native->FireCustom<C1>("host.SetCallbackG", 120));
  EXPECT_FLOAT_EQ(scene->m_dragAngles[1], -2.0f);

  // Leaving: the normal cursor unless the host still holds the pointer.
  host->answers().pointer_held = true;
  scene->OnMouseLeave();
  EXPECT_EQ(control->Cursor(), L"PressCursor");
  host->answers().pointer_held = false;
  scene->OnMouseLeave();
  EXPECT_EQ(control->Cursor(), L"NormalCursor");
  scene->OnMouseEnter();
  EXPECT_EQ(control->Cursor(), L"PressCursor");
  // With switching off, leaving no longer brings the normal cursor back, although the host does
  // not hold the pointer.
  scene->m_switchCursor = false;
  scene->OnMouseLeave();
  EXPECT_EQ(control->Cursor(), L"PressCursor");
}

TEST_F(SceneRender, TheButtonsAndTheLeaveAnnounceTheHoveredActorAndStageObject) {
  std::vector<std::string> signals;
  for (int signal : {kHoverActor, kHoverStageObject})
    scene->Connect(signal, new scene_test::SignalBytes(&signals, std::to_string(signal) + ":"));
  const auto hovered = [&] {
    scene->m_hover.name = "girl";
    scene->m_hoverStageObject = "door";
  };
  hovered();
  // Pressing announces the actor alone, with 4 for button 0 and 5 for button 1. Letting go
  // announces the actor and then the stage object, with 3 for button 1 and 2 for button 0.
  scene->OnButtonDown(0, 1, 1);
  scene->OnButtonDown(1, 1, 1);
  scene->OnButtonUp(1, 1, 1);
  // Counted right before button 0 goes up, so the one new click belongs to that release.
  const auto clicks = control->Clicks().size();
  scene->OnButtonUp(0, 1, 1);
  EXPECT_EQ(signals, (std::vector<std::string>{
                         Hover(kHoverActor, "girl", 4),
                         Hover(kHoverActor, "girl", 5),
                         Hover(kHoverActor, "girl", 3),
                         Hover(kHoverStageObject, "door", 3),
                         Hover(kHoverActor, "girl", 2),
                         Hover(kHoverStageObject, "door", 2),
                     }));
  // Only the left click reaches the host's registry.
  ASSERT_EQ(control->Clicks().size(), clicks + 1);
  EXPECT_EQ(control->Clicks().back().actor, "girl");

  // Leaving announces both with state 0 and forgets them.
  signals.clear();
  scene->OnMouseLeave();
  EXPECT_EQ(signals, (std::vector<std::string>{Hover(kHoverActor, "girl", 0), Hover(kHoverStageObject, "door", 0)}));
  EXPECT_TRUE(scene->m_hover.name.empty());
  EXPECT_TRUE(scene->m_hoverStageObject.empty());
  signals.clear();
  // With both names forgotten, a second leave and a release have nothing to announce.
  scene->OnMouseLeave();
  scene->OnButtonUp(0, 1, 1);
  EXPECT_TRUE(signals.empty());
}

}  // namespace
