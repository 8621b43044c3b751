// Resource files that do not load: refused whole, with a journal line, and
// nothing left half made.
#include "engine_test_support.h"

namespace engine_test {
namespace {

std::string Repeat(const std::string& line, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += line;
  return out;
}

std::string Bones(int count) {
  std::string out = "skeleton 1\nbone b0 - 0 0 0 0 0 0 1\n";
  for (int i = 1; i < count; ++i) out += "bone b" + std::to_string(i) + " b0 0 1 0 0 0 0 1\n";
  return out;
}

// Every case goes through the same loop: write both files, ask for the model, and expect null, a
// single failure line containing the reason, and no live object. A new rule of the format needs
// only a new row.
TEST_F(OwnStoreTest, AMalformedFileIsRefusedWholeWithItsLineAndReason) {
  const struct {
    const char* what;
    std::string model;     // m.dml
    std::string skeleton;  // s.skl, when the model names it
    const char* reason;
  } cases[] = {
      {"over 1 MiB", "model 1\n#" + std::string(1 << 20, 'x') + "\n", "", "over 1048576 bytes"},
      {"a line over 4 KiB", "model 1\nmesh a " + std::string(5000, 'x') + "\n", "", "line 2: over 4096 bytes"},
      {"65 meshes", "model 1\n" + Repeat("mesh a.mat Static\n", 65), "", "line 66: more than 64 meshes"},
      {"257 bones", "model 1\nskeleton s.skl\n", Bones(257), "s.skl: line 258: more than 256 bones"},
      {"257 actions", "model 1\nskeleton s.skl\n",
       "skeleton 1\n" +
           [] {
             std::string a;
             for (int i = 0; i < 257; ++i) a += "action a" + std::to_string(i) + " a.ani\n";
             return a;
           }(),
       "s.skl: line 258: more than 256 actions"},
      {"a parent defined after its child", "model 1\nskeleton s.skl\n",
       "skeleton 1\nbone a b 0 0 0 0 0 0 1\nbone b - 0 0 0 0 0 0 1\n", "line 2: parent \"b\" not defined before"},
      {"a bone defined twice", "model 1\nskeleton s.skl\n",
       "skeleton 1\nbone a - 0 0 0 0 0 0 1\nbone a - 0 0 0 0 0 0 1\n", "line 3: bone \"a\" defined twice"},
      {"a number that does not parse", "model 1\nbox 0 0 0 1 1x 1\n", "", "line 2: not a number: \"1x\""},
      {"a number that is not finite", "model 1\nbox 0 0 0 1 inf 1\n", "", "line 2: not a number: \"inf\""},
      {"a box turned inside out", "model 1\nbox 0 0 0 1 -1 1\n", "", "minimum passes its maximum"},
      {"too few values", "model 1\nmesh a.mat\n", "", "line 2: \"mesh\" takes 2 or 8 values"},
      {"half a mesh box", "model 1\nmesh a.mat S 0 0 0\n", "", "line 2: \"mesh\" takes 2 or 8 values"},
      {"a mesh box turned inside out", "model 1\nmesh a.mat S 0 0 0 1 -1 1\n", "", "minimum passes its maximum"},
      {"a statement of another kind", "model 1\nlength 3\n", "", "line 2: unknown statement \"length\""},
      {"a part without a sub-part", "model 1\npart sign\n", "", "line 2: \"part\" takes a name and at least one"},
      {"a part defined twice", "model 1\npart a b\npart a c\n", "", "line 3: part \"a\" defined twice"},
      {"65 parts",
       "model 1\n" +
           [] {
             std::string lines;
             for (int i = 0; i < 65; ++i) lines += "part p" + std::to_string(i) + " s\n";
             return lines;
           }(),
       "", "line 66: more than 64"},
      {"an unknown kind", "mesh 1\n", "", "line 1: unknown kind \"mesh\""},
      {"an unknown version", "model 2\n", "", "line 1: unknown version \"2\""},
      {"no header", "", "", "line 1: an empty file"},
      {"a quote left open", "model 1\nmesh \"a.mat Static\n", "", "line 2: a quote left open"},
      {"a zero byte", std::string("model 1\nmesh a\0.mat S\n", 21), "", "a zero byte"},
      {"a missing skeleton", "model 1\nskeleton none.skl\n", "", "none.skl: not found"},
      {"a skeleton of another kind", "model 1\nskeleton s.skl\n", "action 1\n", "s.skl: a action, not a skeleton"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    InStore("m.dml", c.model);
    // Written for every case, so no skeleton is left over from the case before; it is empty where
    // the model does not name it.
    InStore("s.skl", c.skeleton);
    // Without this the failures of earlier cases would add up and the count of one below would not
    // hold.
    engine.journal().Clear();
    EXPECT_EQ(renderer()->CreateModel("m.dml", 0), nullptr);
    // A fault in the skeleton is journalled under the model that was asked for; the skeleton's own
    // name appears only within the reason.
    const Lines failed = Journal("engine.Failed(m.dml,");
    // Guards failed[0] below, and being an assertion it ends the whole test, so later cases do not
    // run after a miss.
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_NE(failed[0].find(c.reason), std::string::npos) << failed[0];
    EXPECT_EQ(engine.LiveObjects(), 0);
  }
}

TEST_F(OwnStoreTest, WordsInQuotesCommentsAndBlankLinesReadAsTheyShould) {
  InStore("m.dml",
          "model 1\r\n\r\n  # a comment\r\nmesh \"a b.mat\" \"Two Words\"\r\nbox -1 -2 -3 1 2 3\r\n"
          "skeleton s.skl\r\n");
  InStore("s.skl", "skeleton 1\nbone \"Bip01 Head\" - 0 0 0 0 0 0 1\naction \"slow walk\" walk.ani\n");
  // CreateModel returns the plain model type. A model whose file names a skeleton can be cast to
  // the skeleton type; were it not one, the cast would give null and the next line would stop the
  // test.
  auto* model = dynamic_cast<ZARO::ISkeletonModel*>(renderer()->CreateModel("m.dml", 0));
  ASSERT_NE(model, nullptr);
  EXPECT_NE(model->GetSkeleton()->FindBone("Bip01 Head"), nullptr);
  EXPECT_STREQ(model->GetActionPath("slow walk"), "walk.ani");
  EXPECT_FALSE(model->LoadAction("slow walk"));  // its file is missing
  // Exactly one failure: the model loaded without complaint although walk.ani is missing, because
  // an action's file is read only by LoadAction.
  EXPECT_EQ(Journal("engine.Failed"), Lines{"engine.Failed(walk.ani,not found)"});
  model->Release();
}

}  // namespace
}  // namespace engine_test
