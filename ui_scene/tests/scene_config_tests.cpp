// The scene's configuration file: read once by the constructor, each key
// into its own value, the limits kept beside them.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "corekit/stand_in.h"
#include "ui_scene/tui_scene.h"
#include "vfs/file_fixture.h"
#include "xml/config/xml_config_reader.h"

namespace {

using KOV_CLIENT::TUIScene;

// The file fixture stores the document under this path; the warning checked in the last test shows
// it with ../resources/ in front.
constexpr const char* kConfig = "config/client/3d_actor_config.xml";

// Every configured value, in the file's order.
std::vector<float> Configured(const TUIScene& s) {
  // The order is a contract: the tests compare whole vectors and reach single values by index, 15
  // for m_leftDragFactorX and 17 for m_wheelFactor. A member inserted or moved here shifts
  // kDefaults and those indexes too.
  return {s.m_actorPos.x,      s.m_actorPos.y,      s.m_actorPos.z,      s.m_actorScale.x, s.m_actorScale.y,
          s.m_actorScale.z,    s.m_cameraPos.x,     s.m_cameraPos.y,     s.m_cameraPos.z,  s.m_cameraLookAt.x,
          s.m_cameraLookAt.y,  s.m_cameraLookAt.z,  s.m_rightDragFactor, s.m_heightMax,    s.m_heightMin,
          s.m_leftDragFactorX, s.m_leftDragFactorY, s.m_wheelFactor,     s.m_zoomMax,      s.m_zoomMin};
}

// In the order of Configured. The comparison is exact, with no tolerance, so each literal must be
// the same float the scene holds.
const std::vector<float> kDefaults = {0, 0,    0,      1, 1, 1,      0,      -2.9f, 1.75f, 0,
                                      0, 1.5f, -0.01f, 5, 2, 0.002f, 0.001f, 0.01f, -2,    -15};

// The limits repeat four configured values, in the order height maximum, height minimum, zoom
// maximum, zoom minimum: indexes 13, 14, 18 and 19 of Configured.
std::vector<float> Limits(const TUIScene& s) {
  return {s.m_configLimits[0], s.m_configLimits[1], s.m_configLimits[2], s.m_configLimits[3]};
}

class SceneConfig : public FileFixture {};

TEST_F(SceneConfig, WithoutTheFileEveryValueAndTheLimitsKeepTheirDefaults) {
  // Nothing is stored before the scene is constructed, so its constructor finds no configuration
  // to read.
  const TUIScene scene;
  EXPECT_EQ(Configured(scene), kDefaults);
  EXPECT_EQ(Limits(scene), (std::vector<float>{5, 2, -2, -15}));
  EXPECT_TRUE(scene.m_wheelEnabled);
  EXPECT_EQ(scene.m_petHeadNdc[0], 0.0f);
  EXPECT_EQ(scene.m_petHeadNdc[1], 0.0f);
}

TEST_F(SceneConfig, ASingleKeyChangesOnlyItsValue) {
  InStore(kConfig, "<config><mouse><wheel>0.05</wheel></mouse></config>");
  const TUIScene scene;
  std::vector<float> expected = kDefaults;
  // Index 17 is m_wheelFactor; the other nineteen values must still equal their defaults.
  expected[17] = 0.05f;
  EXPECT_EQ(Configured(scene), expected);
}

TEST_F(SceneConfig, EveryKeyIsReadAndTheLimitsFollowTheReadBounds) {
  // The numbers run from 1 to 20 in the order of Configured, so a key read into the wrong member
  // shows up as a number out of place. The spelling right_buttom_limit is part of the key.
  InStore(kConfig,
          "<config><actor><pos><x>1</x><y>2</y><z>3</z></pos><scale><x>4</x><y>5</y><z>6</z></scale></actor>"
          "<camera><pos><x>7</x><y>8</y><z>9</z></pos><lookat><x>10</x><y>11</y><z>12</z></lookat></camera>"
          "<mouse><right_drag>13</right_drag><right_top_limit>14</right_top_limit>"
          "<right_buttom_limit>15</right_buttom_limit><left_drag_x>16</left_drag_x><left_drag_y>17</left_drag_y>"
          "<wheel>18</wheel><wheel_forward_limit>19</wheel_forward_limit>"
          "<wheel_backward_limit>20</wheel_backward_limit></mouse></config>");
  const TUIScene scene;
  std::vector<float> expected;
  for (int i = 1; i <= 20; ++i) expected.push_back(static_cast<float>(i));
  EXPECT_EQ(Configured(scene), expected);
  EXPECT_EQ(Limits(scene), (std::vector<float>{14, 15, 19, 20}));
}

// A reader whose every float is one value: what a file cannot spell but a
// reader may still hand over.
class OneValueReader final : public IXmlConfigReader {
 public:
  explicit OneValueReader(float value) : value_(value) {}
  int Open(const char*) override { return 0; }
  void Save(const char*) override {}
  int FindNode(xmldom::IXMLNode*&, const char*) override { return -1; }
  int GetText(const char*&, const char*) override { return -1; }
  int GetString(std::string&, const char*) override { return -1; }
  int GetFloat(float& out, const char* path) override {
    // One key stays finite, to show that a rejected value does not stop the others from being
    // applied.
    if (std::string(path) == "mouse.left_drag_x") {
      out = 0.5f;
    } else {
      out = value_;
    }
    // Success is reported for the bad values too, so only a check of the value itself can keep the
    // default.
    return 0;
  }
  int GetInt64(long long&, const char*) override { return -1; }
  int GetInt(int&, const char*) override { return -1; }
  int GetBool(bool&, const char*) override { return -1; }
  void SetText(const char*, const char*) override {}
  int SetString(const std::string&, const char*) override { return -1; }
  void SetFloat(float, const char*) override {}
  void SetInt(int, const char*) override {}
  void SetBool(bool, const char*) override {}
  void Release() override {}

 private:
  float value_;
};

TEST_F(SceneConfig, AValueThatIsNotFiniteKeepsItsDefaultWithAWarning) {
  for (const float bad : {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
    // A new scene for each bad value, so nothing left from the infinity pass can affect the NaN
    // pass.
    TUIScene scene;
    corekit::LogCapture log;
    OneValueReader reader(bad);
    scene.ApplyConfig(reader);
    std::vector<float> expected = kDefaults;
    // Index 15 is m_leftDragFactorX, the one key the reader answers with 0.5.
    expected[15] = 0.5f;
    EXPECT_EQ(Configured(scene), expected);
    EXPECT_EQ(Limits(scene), (std::vector<float>{5, 2, -2, -15}));
    EXPECT_TRUE(
        log.Contains("[TUIScene] ../resources/config/client/3d_actor_config.xml mouse.wheel is not a finite "
                     "number; the default stays"));
  }
}

}  // namespace
