// The builder's face and skin: the buff faces and hair, the buff looks by
// kind and type, the cosmetics of positions 51 to 54, the complexion by the
// host's mode, the face buffs and their one download, the face actions and
// the eyes-closed look, and the underwear variants' paths.
#include "builder_test_support.h"
#include "records/social_records.h"

namespace builder_test {
namespace {

using namespace KOV_CLIENT;

// Drives the builder's face steps one at a time and checks what each leaves on the avatar. A test
// fills the catalogue or adds items to the services, puts buffs or item ids into the fixture's
// record, calls a single step, and reads the outcome from the journal, the log, the builder's
// fields or the avatar's own state. Journal and log lines pile up within a test, so a check on a
// later call either clears them first or counts the earlier lines in.
constexpr const char* kMaleHair = "../resources/art/role/BodyPart/male/hair/103999999/103999999.BPT";

// Names the arguments these tests vary, type before kind, and passes zero for the rest. The order
// matters at the call sites: Buff(28, 19, 5) is type 28 of kind 19 with value 5.
BuffInfo Buff(std::int32_t type, std::int32_t kind, std::int32_t value, std::int32_t fifth = 0) {
  return BuffInfo(type, kind, value, 0, fifth, 0, 0, 0);
}

class FaceTest : public BuilderTest {
 protected:
  Lines BodyParts() const { return With({"setBodyPart("}); }
};

TEST_F(FaceTest, BuffFacesComeFromTheRecordsTextOrTheDefaultTableAsWritten) {
  // The three records differ in their commas. With two, as in "a,102906001,112906001", the male id
  // is the middle part and the female id the last. With one, "x,112906001" still gives the female
  // 112906001 but leaves nothing for the male.
  Catalogue(R"(<buff id="5" face_m="a,102906001,112906001" face_f="a,102906001,112906001"/>
               <buff id="6" face_m="x,112906001" face_f="x,112906001"/>
               <buff id="7" face_m="102906009" face_f="112906009"/>)");
  auto builder = Builder();
  const struct {
    bool male;
    std::int64_t value;
    std::string face;
  } cases[] = {
      {false, 5, "../resources/art/role/BodyPart/female/face/112906001/112906001.BPT"},
      {true, 5, "../resources/art/role/BodyPart/male/face/102906001/102906001.BPT"},
      {true, 6, "../resources/art/role/BodyPart/male/face//.BPT"},  // one comma: no male id
      {false, 6, "../resources/art/role/BodyPart/female/face/112906001/112906001.BPT"},
      {true, 7, "../resources/art/role/BodyPart/male/face/102906009/102906009.BPT"},  // no comma: the whole text
      {true, 8, ""},                                                                  // no record
  };
  for (const auto& c : cases) EXPECT_EQ(builder->FaceFromBuffRecord(c.male, c.value), c.face) << c.value;
  // Default paths are spelled in lower case, "bodypart" and ".bpt", while paths built from a
  // record use "BodyPart" and ".BPT". The expectations are exact strings, so the spelling also
  // tells which source a face came from.
  EXPECT_EQ(builder->DefaultFaceResource(true, 1), "../resources/art/role/bodypart/male/face/102904001/102904001.bpt");
  EXPECT_EQ(builder->DefaultFaceResource(false, 6),
            "../resources/art/role/bodypart/female/face/112906001/112906001.bpt");
  // Values 0 and 7 lie just outside the default faces and give an empty path instead of a
  // neighbouring face.
  EXPECT_EQ(builder->DefaultFaceResource(true, 0), "");
  EXPECT_EQ(builder->DefaultFaceResource(true, 7), "");
  EXPECT_EQ(builder->DefaultHairResource(false), "../resources/art/role/BodyPart/female/hair/113999999/113999999.BPT");
}

TEST_F(FaceTest, BuffLooksByKindAndTypeTheLaterFaceBuffWinning) {
  Catalogue(R"(<buff id="5" face_m="a,102906001,1" face_f="a,102906001,1"><effect sex="0" name="mask.spe"/></buff>)");
  // No default face 7: an empty face, and the hair all the same.
  record.m_buffs = {Buff(18, 9, 7)};
  Builder()->ApplyBuffLooks(record);
  // The empty resource is still sent to position 2, so a missing default face is not a skipped
  // step, and the hair at position 3 follows it.
  EXPECT_EQ(BodyParts(), (Lines{"setBodyPart(2,)", std::string("setBodyPart(3,") + kMaleHair + ")"}));

  journal.clear();
  // Type 9 takes its face from record 5 and type 27 takes default face 2. Both write position 2,
  // so their order in the list decides which one stays.
  record.m_buffs = {Buff(9, 9, 5), Buff(27, 9, 2)};
  Builder()->ApplyBuffLooks(record);
  // Reads the avatar and not the journal, since what counts here is the face left at the end. The
  // lower-case path shows that it is the default one.
  EXPECT_EQ(avatar->getBodyPartName(2), "../resources/art/role/bodypart/male/face/102903001/102903001.bpt");

  // The mask: its face and effects, unless the item player keeps it away.
  journal.clear();
  record.m_buffs = {Buff(28, 19, 5)};
  Builder()->ApplyBuffLooks(record);
  EXPECT_EQ(With({"effects.setFixed"}), Lines{"effects.setFixed(2,mask.spe,0)"});
  EXPECT_EQ(BodyParts().back(), "setBodyPart(2,../resources/art/role/BodyPart/male/face/102906001/102906001.BPT)");
  journal.clear();
  services.SetKeepsMaskLookAway(true);
  // The record still carries the mask buff, so the empty results below come from the switch alone,
  // which holds back the face as well as the effects.
  Builder()->ApplyBuffLooks(record);
  EXPECT_TRUE(BodyParts().empty());
  EXPECT_TRUE(With({"effects.setFixed"}).empty());
}

TEST_F(FaceTest, CosmeticsTakeTheirSubTypeAndTheBrowlessFaceForFiftyFour) {
  // The sub type ties a cosmetic to its position: 2000 fits position 51 and 2003 fits 54. Item 510
  // has 2001, so it is turned down at 51 although its look is the same as that of the other two.
  for (const auto& [id, sub] : {std::pair{510, 2001}, std::pair{511, 2000}, std::pair{540, 2003}}) {
    items::ItemFields item;
    item.id = static_cast<std::uint64_t>(id);
    item.type = items::kDressType;
    item.sub_type = sub;
    item.dress = true;
    item.look.cosmetic_layer = 2;
    item.look.cosmetic_materials[0] = "blush.mtl";
    item.look.cosmetic_materials[1] = "blush2.mtl";
    item.look.cosmetic_effects = {"sparkle.spe"};
    services.AddItem(item);
  }
  auto builder = Builder();
  builder->setCosmeticMaterialByPos(51, 510);
  EXPECT_TRUE(With({"setCosmetic(", "effects."}).empty());
  // The log line comes before the sub type check takes effect: the refused item is logged even
  // though nothing reached the avatar.
  EXPECT_EQ(Logged(10, 700), Lines{"[AvatarApperance] setCosmeticMaterialByPos [510] on position[51] sync[false]\n"});
  builder->setCosmeticMaterialByPos(54, 540);
  EXPECT_TRUE(With({"setCosmetic("}).empty()) << "no browless face";
  builder->m_noBrowFace = "face_nobrow.bpt";
  builder->setCosmeticMaterialByPos(54, 540);
  builder->setCosmeticMaterialByPos(51, 511);
  // The journal has not been cleared since the start, so exactly two pairs also prove that the two
  // refused calls added no effect. Within a pair the effect goes on before the material.
  EXPECT_EQ(
      With({"setCosmetic(", "effects."}),
      (Lines{"effects.add(sparkle.spe,COSMETIC_MATERIAL_ATTACH_EFFECT,0)", "setCosmetic(2,blush.mtl,blush2.mtl)",
             "effects.add(sparkle.spe,COSMETIC_MATERIAL_ATTACH_EFFECT,0)", "setCosmetic(2,blush.mtl,blush2.mtl)"}));
  // This switch is tested ahead of the logging, so a call that would otherwise succeed leaves no
  // trace in the log either.
  builder->m_cosmeticsAllowed = 0;
  log.Clear();
  builder->setCosmeticMaterialByPos(51, 511);
  EXPECT_TRUE(log.Texts().empty());
}

TEST_F(FaceTest, TheComplexionFollowsTheHostsModeOnlyAtPositionZero) {
  items::ItemFields body;
  body.id = 600;
  body.type = items::kDressType;
  body.dress = true;
  body.look.alternative_complexion = true;
  body.look.complexion = std::vector<float>{0.9f, 0.8f, 0.7f, 1};
  body.look.alternative_complexion_colours = std::vector<float>{0.5f, 0.4f, 0.3f};
  services.AddItem(body);
  AvatarAppearanceHelperImpl builder(avatar, services.Player(), wm, 1);
  builder.setComplexion(4, 600);
  // A position other than 0 returns before the log line, unlike a cosmetic of the wrong sub type,
  // which is logged and then dropped.
  EXPECT_TRUE(log.Texts().empty());
  float skin[4] = {};
  builder.setComplexion(0, 600);
  ASSERT_TRUE(avatar->getBaseValues(skin));
  EXPECT_EQ(std::vector<float>(skin, skin + 4), (std::vector<float>{0.9f, 0.8f, 0.7f, 1}));
  EXPECT_EQ(builder.m_complexionId, 600);
  host.answers().mode = 2;
  builder.setComplexion(0, 600);
  avatar->getBaseValues(skin);
  // The alternative colours hold three numbers, and the fourth value becomes 0. It was 1 after the
  // previous call, so the step overwrites all four values and does not keep the old last one.
  EXPECT_EQ(std::vector<float>(skin, skin + 4), (std::vector<float>{0.5f, 0.4f, 0.3f, 0}));
  EXPECT_EQ(Logged(10, 700).back(), "[AvatarApperance] setComplexion [600] on position[0] sync[true]\n");
}

TEST_F(FaceTest, FaceBuffsStillDownloadingShowTheOwnFaceAndShareOneRequest) {
  Catalogue(R"(<item id="2" type="1000" sub="2" dress="1" cosmetics="1"><res pos="2" name="own_face.bpt"/></item>
               <buff id="5" face_m="a,11,12" face_f="a,21,22"/>)");
  record.Items()[2] = 2;
  record.m_sex = 1;  // the record's sex, not the builder's
  // The first two buffs each ask for a face: record 5 gives the female id 22, and default face 3
  // gives 112905001. The third asks for none and is there for the size check at the end.
  record.m_buffs = {Buff(9, 9, 5), Buff(18, 9, 3), Buff(3, 2, 0)};
  const std::string buffFace = "../resources/art/role/BodyPart/female/face/22/22.BPT";
  const std::string defaultFace = "../resources/art/role/bodypart/female/face/112905001/112905001.bpt";
  avatar->downloads->missing = {buffFace, defaultFace};
  Builder()->ApplyFaceBuffs(record);
  for (const std::string& line : BodyParts()) EXPECT_EQ(line.find("/female/face/"), std::string::npos) << line;
  // Keeps the loop above from passing on an empty list.
  EXPECT_NE(BodyParts(), Lines{});
  EXPECT_EQ(BodyParts().back(), "setBodyPart(2,own_face.bpt)");
  // Both missing faces go into one request, separated by a space and in the order of the buffs.
  EXPECT_EQ(With({"downloads.Start("}), Lines{"downloads.Start(-1,0," + buffFace + " " + defaultFace + ")"});
  EXPECT_EQ(avatar->downloads->playerInfo.m_buffs.size(), 3u) << "the request keeps the record";
}

TEST_F(FaceTest, AFaceWithoutAnEyesClosedActionRestoresBlinking) {
  Catalogue(R"(<item id="2" type="1000" sub="2" dress="1"><res pos="2" name="sleepy"/>
                 <attr key="eye_closed_action" value="eyes_shut"/></item>
               <item id="3" type="1000" sub="2" dress="1"><res pos="2" name="awake"/></item>)");
  record.Items()[2] = 2;
  Builder()->ApplyEyeClosedAction(record);
  EXPECT_TRUE(avatar->areEyesHeldClosed());
  EXPECT_FALSE(avatar->isBlinkAllowed());
  EXPECT_STREQ(avatar->getEntity()->GetActionName(1), "eyes_shut");
  // Each call uses a fresh builder, so the closed eyes to be undone are known from the avatar, not
  // from builder state. All three parts are undone: the hold, the blink ban and the action in slot
  // 1.
  record.Items()[2] = 3;
  Builder()->ApplyEyeClosedAction(record);
  EXPECT_FALSE(avatar->areEyesHeldClosed());
  EXPECT_TRUE(avatar->isBlinkAllowed());
  EXPECT_STREQ(avatar->getEntity()->GetActionName(1), "");
}

TEST_F(FaceTest, TheItemsOfCoatTrousersAndFaceGiveTheVariantsAndTheBrowlessFace) {
  items::ItemFields coat;
  coat.id = 4;
  coat.type = items::kDressType;
  coat.dress = true;
  coat.look.underwear_variants[55] = 3;
  items::ItemFields trousers = coat;
  trousers.id = 6;
  trousers.look.underwear_variants.clear();  // gives none: back to 1
  items::ItemFields face = coat;
  face.id = 2;
  face.attributes["nobrowface"] = "face_nobrow.bpt";
  for (const auto& item : {coat, trousers, face}) services.AddItem(item);
  auto builder = Builder();
  // Starts from 5 so that the fall back to 1 can be seen: worn trousers without a variant reset
  // the value, whereas an empty position leaves it alone.
  builder->m_underwearVariant56 = 5;
  record.Items()[4] = 4;
  record.Items()[6] = 6;
  builder->ReadUnderwearVariants(record);
  EXPECT_EQ(builder->UnderwearVariantOf(55), 3u);
  EXPECT_EQ(builder->UnderwearVariantOf(56), 1u);
  record.Items()[4] = 0;  // no coat: the variant stays
  builder->ReadUnderwearVariants(record);
  EXPECT_EQ(builder->m_underwearVariant55, 3u);

  record.Items()[2] = 2;
  builder->LoadNoBrowFace(record);
  EXPECT_TRUE(builder->m_noBrowFace.empty()) << "only with a cosmetic at 54";
  // This test adds no item 540, so an id at position 54 is enough to let the face's "nobrowface"
  // attribute be read.
  record.Items()[54] = 540;
  builder->LoadNoBrowFace(record);
  EXPECT_EQ(builder->m_noBrowFace, "face_nobrow.bpt");
}

TEST_F(FaceTest, AnItemsFaceActionSuppressesBlinkingAndAnItemWithoutOneClearsIt) {
  Catalogue(R"(<item id="8" type="1000" face_action="3" face_value="9"/><item id="9" type="1000"/>
               <item id="10" type="1000" face_action="4" face_value="1"/>
               <face_action id="3" name="smile" value="4"><action female="0" name="m_smile"/></face_action>)");
  auto builder = Builder();
  // Item 8 carries face_value 9 while entry 3 has value 4, so the two numbers need not agree for
  // the action to start.
  builder->ApplyItemFaceAction(8);
  EXPECT_TRUE(avatar->isFaceActionMode());
  builder->ApplyItemFaceAction(9);
  EXPECT_FALSE(avatar->isFaceActionMode());
  builder->ApplyItemFaceAction(10);  // no entry in the table: nothing
  EXPECT_FALSE(avatar->isFaceActionMode());
}

TEST_F(FaceTest, TheUnderwearVariantTakesTheSixthCharacterFromTheEnd) {
  auto builder = Builder();
  const struct {
    std::uint32_t variant;
    const char* path;
    std::string result;
  } cases[] = {
      {3, "A\\B\\face_1.BPT", "a/b/face31.bpt"},
      {12, "x/abc.d", "x/abc.d"},  // a name shorter than six characters stays
      {12, "UNDER_1.BPT", "under121.bpt"},
      {1, nullptr, ""},
  };
  // For variant 3, "A\B\face_1.BPT" becomes "a/b/face_1.bpt", whose sixth character from the end
  // is the underscore, and "3" replaces it: "face31.bpt". Variant 12 puts in two characters, so
  // the name grows by one. The length is that of the file name: "x/abc.d" has seven characters,
  // but "abc.d" has five and stays.
  for (const auto& c : cases) EXPECT_EQ(builder->MakeVariantResourcePath(c.variant, c.path), c.result) << c.result;
  // A position without a variant falls back to 1 and logs an error, so callers still get a usable
  // number.
  EXPECT_EQ(builder->UnderwearVariantOf(57), 1u);
  EXPECT_EQ(Logged(10, 400), Lines{"[getUnderwareBptRes] error:57\n"});
}

}  // namespace
}  // namespace builder_test
