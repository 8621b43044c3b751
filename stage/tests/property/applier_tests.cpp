// The appliers and getters: every kind's call form, with its fixed
// arguments in order and each argument passed by value or by reference as
// the kind's name says; the readers; and the real entity operations some
// kinds bind.
#include "stage/property/applier.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "scene/model_entity.h"
#include "scene/prepass_light_entity.h"
#include "scene/tests/scene_test_support.h"

namespace KOV_CLIENT {
namespace {

// A value that knows whether it was copied during the call under test:
// every copy made while g_in_call is set is marked.
bool g_in_call = false;
struct Tracked {
  Tracked(int i = 0) : id(i) {}  // NOLINT: built from ids in the table
  // The mark comes from the flag and not from the source, so each copy tells only about its own
  // making. Declaring the copy operations also suppresses the implicit moves, so a Tracked that is
  // moved during the call is marked as copied too.
  Tracked(const Tracked& other) : id(other.id), copy(g_in_call) {}
  Tracked& operator=(const Tracked& other) {
    id = other.id;
    copy = g_in_call;
    return *this;
  }
  int id;
  bool copy = false;
};

// "<id>v" for an argument that arrived by value, "<id>r" by reference.
std::string Form(const Tracked& t) { return std::to_string(t.id) + (t.copy ? "v" : "r"); }
// Takes its arguments by reference so that describing them makes no further copy. The fold runs
// from left to right, giving for example "1v 2r 9v" for ids 1, 2 and 9 with only the middle one by
// reference.
template <class... A>
std::string Forms(const A&... args) {
  std::string out;
  ((out += (out.empty() ? "" : " ") + Form(args)), ...);
  return out;
}

// The target of the calls: each setter overwrites seen with the form of its arguments. Some
// setters return a bool or an int, so the appliers must also accept functions that are not void.
struct Probe {
  std::string seen;
  void Set(Tracked v) { seen = Forms(v); }
  bool SetRef(const Tracked& v) {  // its answer is dropped
    seen = Forms(v);
    return true;
  }
  int SetFix2(Tracked a, Tracked b, Tracked v) {
    seen = Forms(a, b, v);
    return 1;
  }
  // The two readers give different ids, 5 from current and 6 from stored, so a result shows which
  // one was called.
  Tracked Current() const { return Tracked(current); }
  const Tracked& CurrentRef() const { return stored; }
  int current = 5;
  Tracked stored{6};
};

// In these free functions the entity comes first, then the fixed arguments, then the value. Const
// before Fix means the value goes by reference; Const1, Const2 or Const12 after it names the fixed
// arguments that do.
void HelpSet(Probe* p, Tracked v) { p->seen = Forms(v); }
void HelpSetRef(Probe* p, const Tracked& v) { p->seen = Forms(v); }
void HelpFix1(Probe* p, Tracked a, Tracked v) { p->seen = Forms(a, v); }
void HelpConstFix1(Probe* p, Tracked a, const Tracked& v) { p->seen = Forms(a, v); }
void HelpConstFix1Const1(Probe* p, const Tracked& a, const Tracked& v) { p->seen = Forms(a, v); }
bool HelpFix2Const2(Probe* p, Tracked a, const Tracked& b, Tracked v) {
  p->seen = Forms(a, b, v);
  return false;
}
void HelpConstFix2Const2(Probe* p, Tracked a, const Tracked& b, const Tracked& v) { p->seen = Forms(a, b, v); }
void HelpFix2Const12(Probe* p, const Tracked& a, const Tracked& b, Tracked v) { p->seen = Forms(a, b, v); }
void HelpConstFix2Const12(Probe* p, const Tracked& a, const Tracked& b, const Tracked& v) { p->seen = Forms(a, b, v); }

// The added 100 tells this result from that of the member reader: 105 instead of 5.
Tracked HelpGet(Probe* p) { return Tracked(p->current + 100); }
// Packs its inputs into one number: current 5, fixed argument 3 and one copy give 5000 + 30 + 1 =
// 5031.
Tracked HelpGetFix1(Probe* p, Tracked a) { return Tracked(p->current * 1000 + a.id * 10 + a.copy); }
Tracked HelpGetFix2(Probe* p, const Tracked& a, const Tracked& b) {
  // With current 5 and fixed arguments 3 and 4 this is 5000 + 300 + 40. Both arrive by reference,
  // so no copy adds to it and the result is 5340.
  return Tracked(p->current * 1000 + a.id * 100 + b.id * 10 + a.copy + b.copy);
}

using ProbeApplier = Applier<Probe, Tracked>;

TEST(ApplierTest, EveryKindCallsWithItsFixedArgumentsInOrderAndPassesAsItsNameSays) {
  const struct {
    const char* kind;
    // Each kind is a different class, so the table holds factories that return the common base.
    // The fixed arguments 1 and 2 become Tracked while the flag is down, so they are stored
    // unmarked, and a "1v" can only come from a copy made during Apply.
    std::function<std::unique_ptr<ProbeApplier>()> make;
    const char* seen;  // fixed 1 and 2, then the value 9
  } cases[] = {
      {"FuncApplier", [] { return std::make_unique<FuncApplier<Probe, void, Tracked>>(&Probe::Set); }, "9v"},
      {"FuncApplierConst", [] { return std::make_unique<FuncApplierConst<Probe, bool, Tracked>>(&Probe::SetRef); },
       "9r"},
      {"FuncApplierFix2",
       [] { return std::make_unique<FuncApplierFix2<Probe, int, Tracked, Tracked, Tracked>>(&Probe::SetFix2, 1, 2); },
       "1v 2v 9v"},
      {"HelpFuncApplier", [] { return std::make_unique<HelpFuncApplier<Probe, void, Tracked>>(&HelpSet); }, "9v"},
      {"HelpFuncApplierConst", [] { return std::make_unique<HelpFuncApplierConst<Probe, void, Tracked>>(&HelpSetRef); },
       "9r"},
      {"HelpFuncApplierFix1",
       [] { return std::make_unique<HelpFuncApplierFix1<Probe, void, Tracked, Tracked>>(&HelpFix1, 1); }, "1v 9v"},
      {"HelpFuncApplierConstFix1",
       [] { return std::make_unique<HelpFuncApplierConstFix1<Probe, void, Tracked, Tracked>>(&HelpConstFix1, 1); },
       "1v 9r"},
      {"HelpFuncApplierConstFix1Const1",
       [] {
         return std::make_unique<HelpFuncApplierConstFix1Const1<Probe, void, Tracked, Tracked>>(&HelpConstFix1Const1,
                                                                                                1);
       },
       "1r 9r"},
      {"HelpFuncApplierFix2Const2",
       [] {
         return std::make_unique<HelpFuncApplierFix2Const2<Probe, bool, Tracked, Tracked, Tracked>>(&HelpFix2Const2, 1,
                                                                                                    2);
       },
       "1v 2r 9v"},
      {"HelpFuncApplierConstFix2Const2",
       [] {
         return std::make_unique<HelpFuncApplierConstFix2Const2<Probe, void, Tracked, Tracked, Tracked>>(
             &HelpConstFix2Const2, 1, 2);
       },
       "1v 2r 9r"},
      {"HelpFuncApplierFix2Const12",
       [] {
         return std::make_unique<HelpFuncApplierFix2Const12<Probe, void, Tracked, Tracked, Tracked>>(&HelpFix2Const12,
                                                                                                     1, 2);
       },
       "1r 2r 9v"},
      {"HelpFuncApplierConstFix2Const12",
       [] {
         return std::make_unique<HelpFuncApplierConstFix2Const12<Probe, void, Tracked, Tracked, Tracked>>(
             &HelpConstFix2Const12, 1, 2);
       },
       "1r 2r 9r"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    // A fresh probe for each case, so that text seen by an earlier kind cannot pass for this
    // one's.
    Probe probe;
    std::unique_ptr<ProbeApplier> applier = c.make();
    const Tracked value(9);

    // Without an entity (a failed cast) nothing is called or read.
    EXPECT_EQ(applier->GetEntity(), nullptr);
    // Must return without calling the bound function, since there is no object to call it on.
    applier->Apply(value);
    EXPECT_EQ(probe.seen, "");

    // SetEntity returns the entity it was given.
    EXPECT_EQ(applier->SetEntity(&probe), &probe);
    EXPECT_EQ(applier->GetEntity(), &probe);
    // Raised only around Apply. Copies made while the applier is built or the value is created
    // stay unmarked and do not disturb the result.
    g_in_call = true;
    applier->Apply(value);
    g_in_call = false;
    EXPECT_EQ(probe.seen, c.seen);

    // Only a GetSetApplier reads.
    Tracked read(42);
    applier->Get(read);
    EXPECT_EQ(read.id, 42);
  }
}

TEST(ApplierTest, GetSetReadsThroughItsGetterAndWritesThroughItsApplierBothBoundToItsEntity) {
  using Getter = PropertyGetter<Probe, Tracked>;
  const struct {
    const char* kind;
    std::function<std::unique_ptr<Getter>()> make;
    // Only the id is compared, so the by-value and by-reference readers are told apart by the
    // numbers they produce.
    int read;  // current 5; fixed 3 and 4; +1 for each fixed argument copied in the call
  } cases[] = {
      {"FuncGetterConst", [] { return std::make_unique<FuncGetterConst<Probe, Tracked>>(&Probe::Current); }, 5},
      {"ConstFuncGetterConst",
       [] { return std::make_unique<ConstFuncGetterConst<Probe, Tracked>>(&Probe::CurrentRef); }, 6},
      {"HelpFuncGetter", [] { return std::make_unique<HelpFuncGetter<Probe, Tracked>>(&HelpGet); }, 105},
      {"HelpFuncGetterFix1",
       [] { return std::make_unique<HelpFuncGetterFix1<Probe, Tracked, Tracked>>(&HelpGetFix1, 3); }, 5031},
      {"HelpFuncGetterFix2Const12",
       [] { return std::make_unique<HelpFuncGetterFix2Const12<Probe, Tracked, Tracked, Tracked>>(&HelpGetFix2, 3, 4); },
       5340},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    Probe probe;
    auto owned_getter = c.make();
    // Plain pointers are taken before ownership moves into the applier, so the test can still look
    // at both parts. They stay usable as long as the applier lives.
    Getter* getter = owned_getter.get();
    auto owned_inner = std::make_unique<FuncApplierConst<Probe, bool, Tracked>>(&Probe::SetRef);
    ProbeApplier* inner = owned_inner.get();
    GetSetApplier<Probe, Tracked> applier(std::move(owned_getter), std::move(owned_inner));

    Tracked read(42);
    applier.Get(read);  // no entity yet
    EXPECT_EQ(read.id, 42);

    EXPECT_EQ(applier.SetEntity(&probe), &probe);
    EXPECT_EQ(applier.GetEntity(), &probe);
    // One SetEntity on the outer applier has to reach both parts; otherwise reads and writes could
    // go to different objects.
    EXPECT_EQ(getter->GetEntity(), &probe);
    EXPECT_EQ(inner->GetEntity(), &probe);
    // Raised for the read alone, so that a fixed argument copied during the call adds its 1 to the
    // result.
    g_in_call = true;
    applier.Get(read);
    g_in_call = false;
    EXPECT_EQ(read.id, c.read);
    applier.Apply(Tracked(9));
    // The flag is down again, so the argument would read as "r" either way. What counts here is
    // that id 9 reached the probe through the inner applier.
    EXPECT_EQ(probe.seen, "9r");
  }
  // Either part may be missing.
  GetSetApplier<Probe, Tracked> empty(nullptr, nullptr);
  Probe probe;
  // Binding, reading and writing each have to cope with a null part: the read leaves 42 in place
  // and the write calls nothing.
  empty.SetEntity(&probe);
  Tracked read(42);
  empty.Get(read);
  empty.Apply(Tracked(9));
  EXPECT_EQ(read.id, 42);
  EXPECT_EQ(probe.seen, "");
}

// Supplies the manager, renderer and engine models that real entities need; the probe tests above
// run without an engine.
class EntityApplierTest : public scene_test::SceneTest {};

TEST_F(EntityApplierTest, KindsOverEntityOperations) {
  // A member answering a bool (the resource setter), its answer dropped.
  C3DEntity entity(manager, "e", NewModel());
  FuncApplierConst<C3DEntity, bool, std::string> resource(&C3DEntity::SetResource);
  resource.SetEntity(&entity);
  resource.Apply("other.dml");
  EXPECT_EQ(entity.GetResourceName(), "other.dml");

  // A base class's virtual operation reaches the entity's override.
  CPrePassLightEntity light(manager, "l", renderer()->CreatePrePassLight(1));
  // The address names a member of the base class and converts to a member pointer of the derived
  // class. A call through it is still virtual, so the light's own override runs.
  FuncApplier<CPrePassLightEntity, void, bool> visible(&C3DEntity::SetVisible);
  visible.SetEntity(&light);
  visible.Apply(false);
  EXPECT_FALSE(light.IsEffectiveVisible());

  // A wave-form parameter of one of the model's shaders: shader and
  // parameter fixed, in that order.
  CModelEntity model(manager, "m", "", 0, false);
  // The engine object has to be in place before the shader lookup, as the entity is created
  // without a resource.
  model.SetEngineObject(NewModel());
  ZARO::INewShader* shader = model.FindShader("staticmesh");
  ASSERT_NE(shader, nullptr);
  // Shader and parameter are bound when the applier is built, so Apply supplies only the float.
  // The shader is held as a plain pointer and must still exist when Apply runs.
  FuncApplierFix2<CModelEntity, void, ZARO::INewShader*, ZARO::WaveFormParam, float> wave(
      &CModelEntity::SetShaderWaveForm, shader, ZARO::WFP_RANGE);
  wave.SetEntity(&model);
  wave.Apply(0.5f);
  const std::string* kept = State(model.GetModel()).Kept("shader0.SetWaveForm");
  // Stops the test here if the call was not recorded, since the pointer is dereferenced next.
  ASSERT_NE(kept, nullptr);
  // The recorded text has the fixed parameter before the comma and the applied value after it,
  // which shows that the two were not swapped.
  EXPECT_EQ(*kept, "1,0.5");
}

}  // namespace
}  // namespace KOV_CLIENT
