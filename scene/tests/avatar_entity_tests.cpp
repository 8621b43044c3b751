// Avatar and pet entities dressed over the engine and VFS stand-ins: the
// pieces remembered by name, the unload and rebuild, body-part parameters,
// adornments, cosmetics and actions.
#include "scene/avatar_entity.h"

#include <algorithm>
#include <memory>

#include "engine/skeleton.h"
#include "operation_test_support.h"
#include "scene/avatar_skeleton_model_entity.h"
#include "scene/entity_kinds.h"
#include "scene/immediate_operations.h"
#include "scene/load_operations.h"
#include "vfs/stand_in.h"

namespace scene_test {
namespace {

using namespace KOV_CLIENT;
using state = EntityState;

// Drives avatar and pet entities through a headless engine and a small file store, and checks what
// reaches the engine object. The fixture stores the catalogue and the pieces, makes an entity that
// is still batch loading, and pumps frames. A test asks for changes, many of which wait as
// operations, commits them, runs Frames so that they land, then reads the engine object's state or
// its journal. Changes are committed before the frames that should show them. Several tests clear
// the journal just before the step they measure, since their counts would otherwise include
// earlier calls.
constexpr const char* kPiece = "piece 1\nbox 0 0 0 1 1 1\n";
constexpr const char* kModelText = "model 1\nbox 0 0 0 1 1 1\nmesh a.mat Glass\n";

class AvatarTest : public OperationTest {
 protected:
  void SetUp() override {
    OperationTest::SetUp();
    // Only "idle" and "wave" are listed, for a human female and a male pet. The action test relies
    // on "dance" being absent here.
    InStore("data/universal/avatar/avatar.cat",
            "catalogue 1\nskeleton human female h.skl\nskeleton human male h.skl\n"
            "skeleton pet female h.skl\nskeleton pet male h.skl\n"
            "action idle human female idle.ani\naction wave human female wave.ani\n"
            "action idle pet male idle.ani\naction wave pet male wave.ani\n");
    InStore("wave.ani", "action 1\nlength 2\nframes 60\n");
    for (const char* f : {"hair.pce", "coat.pce", "boots.pce", "x.pce", "wing.pce", "hat.pce", "blush.pce", "tail.pce"})
      InStore(f, kPiece);
    InStore("m.dml", kModelText);
  }
  // As the factory makes it: batch loading, hidden.
  std::unique_ptr<AvatarEntity> Avatar() {
    auto a = std::make_unique<AvatarEntity>(manager, "a", false, 0);
    a->SetState(state::kBatchLoading);
    return a;
  }
  // The order within a frame is files, engine, entity, so the entity updates after both have had
  // their turn. Six frames let queued work finish; a test that must stop midway asks for two.
  void Frames(C3DEntity& e, int count = 6) {
    for (int i = 0; i < count; ++i) {
      VFS::Update(0, 0);
      engine.Pass();
      e.Update(16);
    }
  }
  // This is a reference to live state: one kept across later calls shows their effects. Copy it
  // where a snapshot is needed, as the rebuild test does.
  const headless_engine::ObjectState& Of(C3DEntity& e) { return State(e.GetEngineObject()); }
  // The journal lines of the entity's engine object with that operation.
  Lines Calls(C3DEntity& e, const std::string& operation) {
    return engine.journal().With(Of(e).name + "." + operation);
  }
  // Counts by dynamic type, and cancelled operations count too as long as they stay in the list.
  template <class T>
  static int Count(const std::vector<OwnedOperation>& ops) {
    return static_cast<int>(
        std::count_if(ops.begin(), ops.end(), [](const OwnedOperation& op) { return dynamic_cast<T*>(op.get()); }));
  }
};

TEST_F(AvatarTest, BodyPartsAreRememberedByTheirNormalisedNamesAndPositions) {
  OnServer("far.pce", kPiece);
  auto a = Avatar();
  a->ChangeBodyPart(3, "Hair.PCE", true);
  ASSERT_EQ(a->GetSyncOperations().size(), 1u);
  EXPECT_EQ(a->GetBodyPartName(3), "hair.pce");
  a->ChangeBodyPart(3, "hair.pce", true);  // the same once normalised: nothing
  a->ChangeBodyPart(40, "x.pce", true);    // loaded, not remembered
  a->ChangeBodyPart(5, "boots.pce", true);
  a->ChangeBodyPart(5, "", false);        // cancels the boots; an empty name goes at once, though not preferred
  a->ChangeBodyPart(1, "far.pce", true);  // to download first
  a->ChangeBodyPart(55, "coat.pce", true);
  const std::vector<OwnedOperation>& ops = a->GetSyncOperations();
  // Seven changes leave six entries: the repeated hair adds none, and the cancelled boots stay in
  // the list as a dead operation.
  ASSERT_EQ(ops.size(), 6u);
  EXPECT_EQ(Count<BodypartSyncOperation>(ops), 5);
  EXPECT_TRUE(ops[2]->IsDead());
  // The piece that must be downloaded gets another operation type than the stored ones, which is
  // why the count above is five and not six.
  EXPECT_NE(dynamic_cast<BodypartOperation*>(ops[4].get()), nullptr);
  // The first argument selects the kind of change: 4 for body parts here, 5 for adornments and 1
  // for actions in later tests. The second is the position or channel.
  EXPECT_EQ(a->GetPendingOperation(4, 3), ops[0].get());
  EXPECT_EQ(a->GetPendingOperation(4, 5), ops[3].get());
  EXPECT_EQ(a->GetPendingOperation(4, 55), ops[5].get());
  EXPECT_EQ(a->GetBodyPartName(40), "");
  a->CommitOperations(true);
  Frames(*a);
  EXPECT_EQ(a->GetState(), state::kReady);
  // The coat was in the store from the start, yet it lands after far.pce, which had to download: a
  // later operation does not overtake an earlier one. The dead boots and the empty name leave no
  // entry.
  EXPECT_EQ(Of(*a).body_parts, (Lines{"hair.pce", "x.pce", "far.pce", "coat.pce"}));  // queue order
  EXPECT_EQ(a->GetPendingOperation(4, 1), nullptr);

  a->Unload();
  a->Unload();  // once only
  EXPECT_EQ(Calls(*a, "ReleaseResources").size(), 1u);
  EXPECT_TRUE(Of(*a).body_parts.empty());
  EXPECT_TRUE(Of(*a).render_flags & render_flag::kHidden);
  // With the entity unloaded no operation is made, so the piece can only come back through the
  // position's remembered name at the next Load.
  a->ChangeBodyPart(4, "boots.pce", true);  // unloaded: only remembered
  EXPECT_TRUE(a->GetSyncOperations().empty());
  a->Load(true, 0, 1);
  Frames(*a);
  EXPECT_EQ(a->GetState(), state::kReady);
  // The remembered positions are 1, 3, 4 and 55, which gives this order whatever the order of the
  // calls was. Position 40 was loaded before but has no remembered name, so x.pce is missing.
  EXPECT_EQ(Of(*a).body_parts, (Lines{"far.pce", "hair.pce", "boots.pce", "coat.pce"}));  // by position, 40 not again
  // Counts every journal line of the engine object, so that any call made by the second Load would
  // show.
  const std::size_t calls = engine.journal().With(Of(*a).name).size();
  a->Load(true, 0, 1);  // not unloaded: nothing
  EXPECT_EQ(engine.journal().With(Of(*a).name).size(), calls);
}

TEST_F(AvatarTest, APieceChangedWhileItDownloadsIsCancelledAndNeverReachesTheModel) {
  OnServer("slow.pce", kPiece);
  OnServer("fast.pce", kPiece);
  // The hold is set before the piece is asked for, so the download cannot finish ahead of the
  // replacement.
  VFS::SetTaskOutcome("slow.pce", VFS::TaskOutcome::kHold);
  auto a = Avatar();
  a->ChangeBodyPart(2, "slow.pce", false);
  a->CommitOperations(true);
  // Two frames get the first change under way while its file is held back; the second change then
  // meets an operation already committed.
  Frames(*a, 2);
  a->ChangeBodyPart(2, "fast.pce", false);
  a->CommitOperations(true);
  Frames(*a);
  EXPECT_EQ(Of(*a).body_parts, Lines{"fast.pce"});
  // Ready is reached although slow.pce is still held: a cancelled operation does not keep the
  // avatar waiting.
  EXPECT_EQ(a->GetState(), state::kReady);
}

TEST_F(AvatarTest, TheRebuildGivesTheModelEveryRememberedPieceAgainInOrder) {
  auto a = Avatar();
  AdornmentOffset offset;
  offset.valid = true;
  offset.values[0] = 1;
  a->ChangeBodyPart(0, "hair.pce", true);
  a->ChangeAdornment(4, "wing.pce", "wave", true, &offset);
  a->ChangeCosmetic(1, "blush.pce", "Pink", true);
  auto* hat = new CModelEntity(manager, "hat", "m.dml", 0, false);
  hat->BeginLoad(true, 0, 1, nullptr, 0);
  ZARO::AttachRecord record;
  record.bone_key = 0;
  record.id = 1;
  record.entity = hat;
  a->AttachToBone(&record);
  a->PlayAction(0, "idle", true, true);
  a->CommitOperations(true);
  Frames(*a);
  ASSERT_EQ(a->GetState(), state::kReady);
  // A copy, because the unload below empties the live state that Of refers to.
  const headless_engine::ObjectState before = Of(*a);

  a->Unload();
  EXPECT_EQ(a->GetState(), state::kUnloaded);
  EXPECT_TRUE(Of(*a).adornments.empty() && Of(*a).cosmetics.empty());
  // Unloading reaches the attached entity as well: the hat loses its own engine object and has to
  // get one again before it can be reattached.
  EXPECT_EQ(hat->GetEngineObject(), nullptr);
  engine.journal().Clear();
  a->Load(true, 0, 1);
  Frames(*a);
  EXPECT_EQ(a->GetState(), state::kReady);
  const std::string n = Of(*a).name;
  Lines order;
  // Each line starts with the object's name, so the comparison begins right after it. Operations
  // outside these seven are skipped, which keeps the expected order free of unrelated calls.
  for (const std::string& line : engine.journal().With(n))
    for (const char* op : {".RestoreResources", ".SetBodyPartResource", ".channel3.PlayAction", ".SetAdornmentResource",
                           ".SetCosmetic", ".AttachToBone", ".channel0.PlayAction"})
      if (line.compare(n.size(), std::string(op).size(), op) == 0) order.push_back(op);
  // "wave" belongs to adornment 4 and plays on channel 3. It is started twice: once before the
  // adornment's piece is set, and once more after channel 0 has its action back.
  EXPECT_EQ(order, (Lines{".RestoreResources", ".SetBodyPartResource", ".channel3.PlayAction", ".SetAdornmentResource",
                          ".SetCosmetic", ".AttachToBone", ".channel0.PlayAction", ".channel3.PlayAction"}));
  EXPECT_EQ(Of(*a).body_parts, before.body_parts);
  EXPECT_EQ(Of(*a).adornments, before.adornments);
  // The second name was given as "Pink" and comes back in lower case, so it is normalised like the
  // piece names.
  EXPECT_EQ(Of(*a).cosmetics, (std::map<int, std::string>{{1, "blush.pce|pink"}}));
  EXPECT_EQ(Of(*a).bone_attachments.size(), 1u);
  ZARO::IMoveObject* wing = a->GetAdornmentObject(4);
  ASSERT_NE(wing, nullptr);
  // The offset survives the unload. Its first value, 1, ends up as the z translation, the last
  // number of the third row; the -0 is the second value, 0, negated.
  EXPECT_EQ(*State(wing).Kept("SetLocationMatrix"), "[1 0 0 0 0 1 0 -0 0 0 1 1 0 0 0 1]");
  EXPECT_STREQ(a->GetSkeletonModel()->GetChannel(3)->GetCurrentAction()->GetName(), "wave");
}

TEST_F(AvatarTest, ABodyPartAtPositionTwoReissuesTheStoredCosmeticsOnce) {
  auto a = Avatar();
  a->SetCosmetic(0, "blush.pce", "pink", false);  // loaded in the background: its record kept
  a->SetCosmetic(1, "blush.pce", "red", true);    // at once: no record
  EXPECT_EQ(a->GetCosmeticRecord(0).resourceName, "blush.pce");
  EXPECT_EQ(a->GetCosmeticRecord(1).resourceName, "");
  a->ChangeBodyPart(2, "hair.pce", false);
  a->CommitOperations(true);
  Frames(*a);
  // Both (the commit turned the second into a queued load), then the first once again after the part.
  EXPECT_EQ(Calls(*a, "ApplyCosmeticTask").size(), 3u);
  // Reissuing uses the record up. That is why the next piece at position 2 adds a body-part task
  // but no fourth cosmetic task.
  EXPECT_EQ(a->GetCosmeticRecord(0).resourceName, "");
  a->ChangeBodyPart(2, "coat.pce", false);
  a->CommitOperations(true);
  Frames(*a);
  EXPECT_EQ(Calls(*a, "ApplyCosmeticTask").size(), 3u);
  EXPECT_EQ(Calls(*a, "ApplyBodyPartTask").size(), 2u);
}

TEST_F(AvatarTest, TheBodyPartListGoesToTheModelAtOnceAndMakesTheAvatarReady) {
  auto a = Avatar();
  a->SetBodyPartList("hair.pce;;coat.pce");
  // Three fields between semicolons give two calls: the empty one in the middle is skipped. No
  // commit or frame is needed.
  EXPECT_EQ(Calls(*a, "SetBodyPartResource"),
            (Lines{Of(*a).name + ".SetBodyPartResource(hair.pce)", Of(*a).name + ".SetBodyPartResource(coat.pce)"}));
  EXPECT_EQ(a->GetState(), state::kReady);
  EXPECT_TRUE(a->GetSyncOperations().empty());
  a->SetBodyPartList("hair.pce;;coat.pce");
  a->SetBodyPartList("");
  // Neither the same list again nor an empty list reaches the model, and the empty one does not
  // clear the stored list either.
  EXPECT_EQ(Calls(*a, "SetBodyPartResource").size(), 2u);
  EXPECT_EQ(a->GetBodyPartList(), "hair.pce;;coat.pce");
}

// Part numbers cover body parts and adornments in one range. Adornments start at 12, so 20 is
// adornment 8 and 13 is adornment 1, while 30 matches neither and is refused with 0.
TEST_F(AvatarTest, PartParametersAreRememberedForBodyPartsOnlyAndForgottenByPosition) {
  auto a = Avatar();
  const float row[4] = {1, 0, 0, 1};
  EXPECT_EQ(a->SetPartShaderVector(20, "glow", 1, 2, 3, 4), 1);  // adornment 8
  EXPECT_EQ(a->SetPartShaderVector(30, "glow", 1, 2, 3, 4), 0);
  EXPECT_EQ(a->SetPartColorMatrix(30, "skin", row, row, row, row, row), 0);
  EXPECT_EQ(a->SetPartShaderVector(1, "a", 1, 1, 1, 1), 1);
  EXPECT_EQ(a->SetPartShaderVector(1, "b", 2, 2, 2, 2), 1);
  EXPECT_EQ(a->SetPartColorMatrix(0, "skin", row, row, row, row, row), 1);
  // Kept as a reference so that the removal below shows through it.
  const auto& on = Of(*a).piece_values_on;
  EXPECT_TRUE(on.count("adornment 8 vector glow"));
  a->RemovePartShaderVector(1, "a");
  EXPECT_FALSE(on.count("part 1 vector a"));
  EXPECT_TRUE(on.count("part 1 vector b"));  // only the named one switched off...
  a->SetPartParameter(13, 4, 5, 0.5f);
  EXPECT_EQ(*Of(*a).Kept("SetAdornmentParameter"), "1,4,5,0.5");

  // The parameters set above are in the journal already; only what the new parts cause must be
  // counted.
  engine.journal().Clear();
  a->ChangeBodyPart(1, "coat.pce", true);
  a->ChangeBodyPart(0, "hair.pce", false);
  a->CommitOperations(true);
  Frames(*a);
  // ...but the position forgot both; the colour matrix of 0 goes to its new part.
  EXPECT_TRUE(Calls(*a, "SetShaderVector").empty());
  EXPECT_EQ(Calls(*a, "SetColorMatrix").size(), 1u);
  // The default factors, the position in the intensity's place.
  EXPECT_TRUE(Of(*a).factors_set);
  // Position 1 is queued first and position 0 second, so the value left at the end is 0, from the
  // last part applied.
  EXPECT_EQ(Of(*a).intensity, 0.0f);
  EXPECT_EQ(std::vector<float>(Of(*a).factor_b, Of(*a).factor_b + 4), (std::vector<float>{0, 0, 0, 1}));
}

TEST(ExquisiteColorTest, ASumTakesTheOthersChannelAndAddsEveryValueAssignmentCopiesThemAll) {
  float values[5][4] = {};
  // Numbers the cells 0 to 19 by row and column: 7 lands in row 1, column 3, and 19 in the last
  // cell. A swapped or missed cell would therefore show.
  for (int i = 0; i < 20; ++i) values[i / 4][i % 4] = static_cast<float>(i);
  const ExquisiteColor a("base", values);
  ExquisiteColor sum("ignored", values);
  sum += ExquisiteColor("glow", values);
  EXPECT_EQ(sum.channel, "glow");
  for (int i = 0; i < 20; ++i) EXPECT_EQ(sum.rows[i / 4][i % 4], 2.0f * i) << i;
  sum = a;
  EXPECT_EQ(sum.channel, "base");
  // The sum had made this cell 19 + 19 = 38, so 19 shows that assignment replaces the values and
  // does not add to them.
  EXPECT_EQ(sum.rows[4][3], 19.0f);
  EXPECT_EQ(a.rows[4][3], 19.0f);  // the source unchanged by the sum before
}

TEST_F(AvatarTest, AdornmentsMoveByTheirOffsetsAndGoAtOnceWithAnEmptyName) {
  auto a = Avatar();
  // Hiding comes before any adornment exists at 5. The flag is kept and applied when the piece
  // arrives, and hiding twice stores the number once.
  a->SetAdornmentHidden(5, true);
  a->SetAdornmentHidden(5, true);
  EXPECT_EQ(a->GetHiddenAdornments(), std::vector<int>{5});
  a->ChangeAdornment(5, "Wing.pce", nullptr, true, nullptr);
  a->CommitOperations(true);
  Frames(*a);
  ZARO::IMoveObject* wing = a->GetAdornmentObject(5);
  ASSERT_NE(wing, nullptr);
  EXPECT_TRUE(Of(*a).hidden_adornments.count(5));
  AdornmentOffset got;
  EXPECT_FALSE(a->GetAdornmentOffset(5, &got));
  a->ChangeAdornment(5, "wing.pce", nullptr, true, nullptr);  // the same, no offset: nothing
  AdornmentOffset offset;
  offset.valid = true;
  const float values[6] = {1, 2, 3, 10, 20, 30};
  std::copy(values, values + 6, offset.values);
  a->ChangeAdornment(5, "wing.pce", nullptr, true, &offset);  // the same with an offset: moved, nothing queued
  EXPECT_TRUE(a->GetSyncOperations().empty());
  // The first three values 1, 2, 3 become the translation (3, -2, 1): the third is x, the second
  // negated is y, the first is z. The last three are the angles, passed on in their order.
  EXPECT_EQ(*State(wing).Kept("SetLocationMatrix"), "[1 0 0 3 0 1 0 -2 0 0 1 1 0 0 0 1]");
  EXPECT_EQ(*State(wing).Kept("SetAngles"), "10,20,30");
  ASSERT_TRUE(a->GetAdornmentOffset(5, &got));
  EXPECT_EQ(got.values[2], 3);
  a->SetAdornmentHidden(5, false);
  EXPECT_TRUE(a->GetHiddenAdornments().empty());

  a->ChangeAdornment(5, "", nullptr, true, nullptr);
  EXPECT_EQ(a->GetAdornmentObject(5), nullptr);  // at once
  EXPECT_FALSE(a->GetAdornmentOffset(5, &got));
  engine.journal().Clear();
  a->ChangeAdornment(3, "hat.pce", nullptr, true, nullptr);
  // An adornment without an action still starts an empty one on its channel, as soon as the change
  // is asked for and before any commit. Adornment 3 uses channel 2.
  EXPECT_EQ(Calls(*a, "channel2.PlayAction"), Lines{Of(*a).name + ".channel2.PlayAction(,0)"});
  a->ChangeAdornment(14, "hat.pce", nullptr, true, nullptr);  // no such adornment

  // Cancelling forgets the adornment only while its operation waits.
  Operation* pending = a->GetPendingOperation(5, 3);
  ASSERT_NE(pending, nullptr);
  a->CancelAdornmentLoad(3);
  // The pointer can still be read because cancelling only marks the operation dead; it is not
  // removed from the queue at that moment.
  EXPECT_TRUE(pending->IsDead());
  EXPECT_EQ(a->GetAdornment(3).resourceName, "");
  a->ChangeAdornment(6, "tail.pce", nullptr, true, nullptr);
  a->CommitOperations(true);
  Frames(*a);
  a->CancelAdornmentLoad(6);
  EXPECT_EQ(a->GetAdornment(6).resourceName, "tail.pce");
}

TEST_F(AvatarTest, CosmeticsAndActionsFollowTheirStateRules) {
  auto a = Avatar();
  EXPECT_EQ(a->ChangeCosmetic(0, "Blush.pce", "pink", true), 1);
  // Both names are compared after normalising, so a difference in case alone is no change.
  EXPECT_EQ(a->ChangeCosmetic(0, "blush.pce", "PINK", true), 0);  // the same pair
  EXPECT_EQ(a->ChangeCosmetic(4, "blush.pce", "pink", true), 0);
  EXPECT_EQ(a->GetCosmeticNames()[0], "blush.pce");
  a->CommitOperations(true);
  Frames(*a);
  a->Unload();
  engine.journal().Clear();
  // The result is 0 because nothing goes to the engine while unloaded, but the stored names are
  // cleared all the same and the next Load does not bring the cosmetic back.
  EXPECT_EQ(a->ChangeCosmetic(0, "", "", true), 0);
  EXPECT_EQ(a->GetCosmeticNames()[0], "");
  EXPECT_EQ(a->GetCosmeticSecondNames()[0], "");
  EXPECT_TRUE(Calls(*a, "SetCosmetic").empty());
  a->Load(true, 0, 1);
  Frames(*a);

  // An action the catalogue does not know: stored, nothing queued, the last one cancelled.
  a->PlayAction(1, "wave", true, false);
  Operation* first = a->GetPendingOperation(1, 1);
  ASSERT_NE(first, nullptr);
  a->PlayAction(1, "dance", false, true);
  EXPECT_STREQ(a->GetActionName(1), "dance");
  EXPECT_EQ(a->GetPendingOperation(1, 1), nullptr);
  EXPECT_TRUE(first->IsDead());
  // The one operation left is the cancelled "wave", still in the list. Both action types are
  // counted because the check concerns the number and not the type.
  EXPECT_EQ(Count<ActionSyncOperation>(a->GetSyncOperations()) + Count<ActionOperation>(a->GetSyncOperations()), 1);
}

TEST_F(AvatarTest, TheAvatarModelAdvancesOnceAFrame) {
  auto a = Avatar();
  a->PlayAction(0, "wave", true, true);
  a->CommitOperations(true);
  Frames(*a, 2);
  ZARO::IActionChannel* main = a->GetSkeletonModel()->GetChannel(0);
  const float before = main->GetTime();
  a->Update(100);
  // 100 milliseconds must give 0.1 seconds; a model advanced twice in one update would give 0.2.
  // No engine pass runs between the two readings, so the step comes from the entity's update
  // alone.
  EXPECT_FLOAT_EQ(main->GetTime() - before, 0.1f);
}

TEST_F(AvatarTest, APetsColourFollowsItsLevelAndItsChangesKeepWhatIsPending) {
  CAvatarSkeletonModelEntity pet(manager, "p", true, 0);
  pet.SetState(state::kBatchLoading);
  EXPECT_EQ(pet.GetAvatarModel(), nullptr);
  const float a[4] = {1, 0, 0, 1}, b[4] = {0, 0, 1, 1};
  pet.SetColors(a, b);
  EXPECT_EQ(*Of(pet).Kept("SetColor"), "1,0,0,1");
  pet.SetLodLevel(2);
  // The first colour serves levels 0 and 1 as tested here, the second level 2. Changing the level
  // sends the matching colour at once.
  EXPECT_EQ(*Of(pet).Kept("SetColor"), "0,0,1,1");
  pet.SetLodLevel(1);
  EXPECT_EQ(*Of(pet).Kept("SetColor"), "1,0,0,1");

  OnServer("far.pce", kPiece);
  pet.ChangeBodyPart(0, "far.pce", false);
  Operation* first = pet.GetPendingOperation(4, 0);
  pet.ChangeBodyPart(0, "coat.pce", false);  // state 2: the first stays, the second queues after it
  EXPECT_FALSE(first->IsDead());
  EXPECT_EQ(pet.GetSyncOperations().size(), 2u);
  // The look-up by position gives the newest operation, although the older one is still alive and
  // will run.
  EXPECT_EQ(pet.GetPendingOperation(4, 0), pet.GetSyncOperations()[1].get());
  engine.journal().Clear();
  pet.ChangeAdornment(2, "tail.pce", nullptr, true);
  EXPECT_EQ(Calls(pet, "channel2.PlayAction"), Lines{Of(pet).name + ".channel2.PlayAction(,0)"});
  EXPECT_EQ(pet.GetPendingQueue(0).size(), 1u);  // a pet's adornment goes straight to the queue
  pet.PlayAction(0, "idle", true, true);
  pet.PlayAction(1, "wave", true, true);
  pet.CommitOperations(true);
  Frames(pet);
  EXPECT_EQ(pet.GetState(), state::kReady);
  // Both pieces reach the model in queue order. On an avatar the first would have been cancelled.
  EXPECT_EQ(Of(pet).body_parts, (Lines{"far.pce", "coat.pce"}));
  EXPECT_EQ(Of(pet).adornments, (std::map<int, std::string>{{2, "tail.pce"}}));

  pet.Unload();
  engine.journal().Clear();
  pet.Load(true, 0, 1);
  Frames(pet);
  EXPECT_EQ(pet.GetState(), state::kReady);
  EXPECT_EQ(Calls(pet, "channel0.PlayAction"), Lines{Of(pet).name + ".channel0.PlayAction(idle,1)"});
  EXPECT_TRUE(Calls(pet, "channel1.PlayAction").empty());  // the pet re-issues channel 0 only
  // One name is remembered for each position, the last one given, so the rebuild brings back the
  // coat without far.pce.
  EXPECT_EQ(Of(pet).body_parts, Lines{"coat.pce"});
}

}  // namespace
}  // namespace scene_test
