// The registry after _InitZkUIReflection, checked against the catalogue.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <rapidjson/document.h>

#include "core/reflection/callable.h"
#include "core/reflection/class.h"
#include "core/reflection/register.h"
#include "core/time/server_time.h"
#include "corekit/stand_in.h"
#include "os/tick.h"
#include "ui_data/bag_records.h"
#include "ui_data/complex_info.h"
#include "ui_data/room_records.h"
#include "ui_data/shop_records.h"
#include "ui_data/social_records.h"
#include "ui_data/tests/record_catalogue.h"
#include "ui_data/tests/record_fill.h"
#include "ui_data/ui_data_reflection.h"

namespace ui_data_tests {
namespace {

using oxa::reflection::Class;
using oxa::reflection::Field;
using rjson::Value;

// Throws instead of returning null, so callers can chain on the result; gtest reports the
// exception as a failure of the running test.
Class& ClassOf(int id) {
  Class* cls = oxa::reflection::FindClassById(id);
  if (cls == nullptr) throw std::runtime_error("class " + std::to_string(id) + " is not registered");
  return *cls;
}

// What a zero, false or empty default writes (fixed arrays: all zeros).
bool IsZero(const Value& v) {
  if (v.IsBool()) return !v.GetBool();
  if (v.IsNumber()) return v.GetDouble() == 0;
  if (v.IsString()) return v.GetStringLength() == 0;
  // An array counts as zero when each element does, so an empty one passes as well.
  if (v.IsArray()) {
    for (const Value& item : v.GetArray()) {
      if (!IsZero(item)) return false;
    }
    return true;
  }
  // Objects end up here and are not zero; ExpectDefaults goes into them itself before it asks.
  return false;
}

// Every field of json (the JSON form of a record of class_id) holds its
// default: the one expected by path, else its record's own defaults, else zero.
void ExpectDefaults(const Value& json, int class_id, std::map<std::string, std::string> expected,
                    const std::string& where) {
  // Walks the JSON and the class's fields side by side, and calls itself for nested objects with
  // the part of expected that concerns them.
  Class* cls = oxa::reflection::FindClassById(class_id);
  if (cls == nullptr) {  // a shared record whose description is not here: {}
    EXPECT_EQ(json.MemberCount(), 0u) << where;
    return;
  }
  if (const RecordRow* row = FindRow(class_id)) {
    // emplace leaves an entry that is already there, so what the outer record expects of a nested
    // one wins over the nested record's own default. expected is a copy, so these additions stay
    // within this call.
    for (const DefaultRow& d : row->defaults) expected.emplace(d.path, d.json);
  }
  unsigned i = 0;
  oxa::reflection::ForEachField(*cls, [&](const Field& field) {
    ASSERT_LT(i, json.MemberCount());
    // Taken by position, since two members may have the same name.
    const Value& member = (json.MemberBegin() + i++)->value;
    const std::string path = where + field.Name();
    // Only a path that is exactly this field's name matches here; longer paths such as
    // "m_contact_data.m_created" wait for the object branch.
    if (const auto it = expected.find(field.Name()); it != expected.end()) {
      rapidjson::Document want;
      // The catalogue keeps defaults as JSON text, so they are parsed and compared as values.
      want.Parse(it->second.c_str());
      EXPECT_TRUE(member == want) << path << " should be " << it->second;
    } else if (member.IsObject()) {
      std::map<std::string, std::string> nested;
      for (const auto& [p, text] : expected) {
        // For the field m_contact_data the path "m_contact_data.m_created" becomes "m_created".
        // Testing for the dot too keeps a field whose name merely begins another's from taking its
        // entries.
        if (p.starts_with(field.Name() + ".")) nested.emplace(p.substr(field.Name().size() + 1), text);
      }
      // The field's type code is the id of the nested class; its own defaults are added in that
      // call.
      ExpectDefaults(member, field.TypeCode(), nested, path + ".");
    } else {
      EXPECT_TRUE(IsZero(member)) << path << " should start zero, false or empty";
    }
  });
}

// Each test starts from a completed registration. As the registry belongs to the process, whatever
// a test changes in it stays for the tests after it.
class UIDataRegistration : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(_InitZkUIReflection(), 0); }
};

TEST_F(UIDataRegistration, TheCatalogueNamesEachRecordOnce) {
  std::set<int> ids;
  std::set<std::string> names;
  for (const RecordRow& row : Catalogue()) {
    // insert reports false in second when the value was there before, which names the row that
    // repeats an id.
    EXPECT_TRUE(ids.insert(row.id).second) << row.name;
    EXPECT_TRUE(names.insert(row.name).second) << row.name;
    EXPECT_EQ(row.ops.declared_id, row.id) << row.name << " declares another id beside its type";
  }
  // Adding or removing a record means changing this number too.
  EXPECT_EQ(Catalogue().size(), 149u);
  EXPECT_EQ(Catalogue().front().name, std::string("ComplexInfo"));
}

TEST_F(UIDataRegistration, EveryRecordIsRegisteredAsCatalogued) {
  // A contact is made with the server time: the clock stands still here.
  os::UseManualClock(os::GetTickCount());
  // Read once, with the clock stopped, so that a contact made later in the loop has exactly this
  // time. The map goes along for each record, but only one with a field m_contact_data uses the
  // entry.
  const std::map<std::string, std::string> now{{"m_contact_data.m_created", std::to_string(g_GetServerTime())}};
  for (const RecordRow& row : Catalogue()) {
    SCOPED_TRACE(row.name);
    Class* cls = oxa::reflection::FindClassById(row.id);
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(oxa::reflection::FindClassByName(row.name), cls);
    EXPECT_EQ(cls->Name(), row.name);
    EXPECT_EQ(cls->Size(), row.ops.size);
    // A super_id of 0 stands for no base class.
    EXPECT_EQ(cls->GetSuperClass(), row.super_id == 0 ? nullptr : oxa::reflection::FindClassById(row.super_id));
    EXPECT_EQ(cls->GetCreator(), row.ops.own_creator);

    // An assertion rather than an expectation, as the loop below uses one index for both lists.
    ASSERT_EQ(cls->Fields().size(), row.fields.size());
    // The order matters as much as the names: the stream and the variant view go by position.
    for (std::size_t i = 0; i < row.fields.size(); ++i) {
      const Field& field = *cls->Fields()[i];
      EXPECT_EQ(field.Name(), row.fields[i].name) << "field " << i + 1;
      EXPECT_EQ(field.TypeCode(), row.fields[i].code) << row.fields[i].name;
      EXPECT_EQ(field.TypeName(), row.fields[i].type_name) << row.fields[i].name;
      EXPECT_NE(field.Converter(), nullptr);
      EXPECT_NE(field.JsonConverter(), nullptr);
      EXPECT_LT(field.Offset(), row.ops.size);
    }
    // The bag item is the one record with static fields and a method; the others must have none.
    const bool bag = row.id == Id(2000, 40);
    EXPECT_EQ(cls->StaticFields().size(), bag ? 4u : 0u);
    EXPECT_EQ(cls->Methods().size(), bag ? 1u : 0u);

    // The creator makes the record with its defaults.
    const Owned created(row, cls->NewInstance());
    ASSERT_NE(created.get(), nullptr);
    rapidjson::Document doc;
    Value json;
    // Defaults are compared in their JSON form, which lets one check serve each record without
    // knowing its type.
    rjson::json_detail::RecordToJson(json, row.id, created.get(), doc.GetAllocator());
    ExpectDefaults(json, row.id, now, "");
  }
  os::UseRealClock();
}

// SetUp has already made the first call, so the call in the body is a repeated one.
TEST_F(UIDataRegistration, ASecondCallChangesNothing) {
  using Snapshot = std::tuple<Class*, std::size_t, const Field*, oxa::reflection::Creator, std::size_t, std::size_t>;
  // Keeps addresses besides the counts: a class or first field that was built anew would have the
  // same counts but most likely another address.
  const auto snapshot = [] {
    std::vector<Snapshot> all;
    for (const RecordRow& row : Catalogue()) {
      Class& cls = ClassOf(row.id);
      // front() must not be called on an empty list, so a class without fields gives null.
      all.emplace_back(&cls, cls.Fields().size(), cls.Fields().empty() ? nullptr : cls.Fields().front().get(),
                       cls.GetCreator(), cls.StaticFields().size(), cls.Methods().size());
    }
    return all;
  };
  const std::vector<Snapshot> first = snapshot();
  EXPECT_EQ(_InitZkUIReflection(), 0);
  EXPECT_EQ(snapshot(), first);
}

TEST_F(UIDataRegistration, OnlyTheRoomPlayerKnowsItsBaseAndCastsFromIt) {
  for (const RecordRow& row : Catalogue()) {
    SCOPED_TRACE(row.name);
    Class& cls = ClassOf(row.id);
    // Expects a base for id 80 and for no other record, although more of them derive from
    // ComplexInfo in C++.
    EXPECT_EQ(cls.GetSuperClass() != nullptr, row.id == Id(2000, 80));
  }
  Class& player_class = ClassOf(Id(2000, 80));
  EXPECT_EQ(player_class.GetSuperClass(), &ClassOf(Id(2000, 930)));

  KOV_CLIENT::UI_Room_Player_Info player;
  KOV_CLIENT::UI_Bag_Item_Data bag;  // another record with the same base
  // The casts are given the address as a ComplexInfo, the type they start from.
  KOV_CLIENT::ComplexInfo* as_base = &player;
  for (const oxa::reflection::Cast cast : {player_class.CastA(), player_class.CastB()}) {
    EXPECT_EQ(cast(as_base), &player);
    // The cast has to look at what the object really is: a bag item shares the base but must give
    // null, not a player pointer.
    EXPECT_EQ(cast(static_cast<KOV_CLIENT::ComplexInfo*>(&bag)), nullptr);
  }
  // The bag item is registered without its base, so its cast answers null even for a true bag
  // item.
  EXPECT_EQ(ClassOf(Id(2000, 40)).CastA()(static_cast<KOV_CLIENT::ComplexInfo*>(&bag)), nullptr);
}

TEST_F(UIDataRegistration, ComplexInfoAnswersMinusOneAndReleasesItself) {
  // A plain pointer on purpose: Release frees the object, and an owner beside it would free it
  // again.
  auto* info = static_cast<KOV_CLIENT::ComplexInfo*>(ClassOf(Id(2000, 930)).NewInstance());
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->QueryInt(), -1);
  EXPECT_EQ(info->QueryInt64(), -1LL);
  info->Release();  // the leak check would see it otherwise

  // A derived record released through its base goes whole.
  auto* bag = static_cast<KOV_CLIENT::UI_Bag_Item_Data*>(ClassOf(Id(2000, 40)).NewInstance());
  // A long text has memory of its own, so a release that destroyed only the base part would show
  // as a leak.
  bag->m_sTips = "a text long enough to leave the string's own storage";
  static_cast<KOV_CLIENT::ComplexInfo*>(bag)->Release();
}

TEST_F(UIDataRegistration, EveryRecordIsMadeCopiedAndDeletedAsItsOwnType) {
  for (const RecordRow& row : Catalogue()) {
    SCOPED_TRACE(row.name);
    // Assigning a filled record writes the whole object: an allocation of
    // another, smaller type would be caught here.
    const Owned created(row, ClassOf(row.id).NewInstance());
    const Owned filled(row, NewFilled(row));
    // The target comes first, the source second. The comparison after it shows that the whole
    // value arrived.
    row.ops.assign(created.get(), filled.get());
    EXPECT_TRUE(row.ops.equal(created.get(), filled.get()));
    // Copied from the assigned record but compared with the filled one, so the value must survive
    // both steps.
    const Owned copy(row, row.ops.copy(created.get()));
    EXPECT_TRUE(row.ops.equal(copy.get(), filled.get()));
  }
}

// Records with the same layout could be served by one creator without any test of their values
// noticing. Here the function addresses have to differ.
TEST_F(UIDataRegistration, RecordsOfOneLayoutHaveCreatorsOfTheirOwn) {
  const std::vector<std::vector<int>> same_layout{
      {Id(2000, 190), Id(2000, 880)}, {Id(2000, 50), Id(2000, 1790)}, {Id(2000, 380), Id(2000, 490)},
      {Id(2000, 600), Id(2000, 610)}, {Id(2000, 680), Id(2000, 720)},
  };
  for (const std::vector<int>& group : same_layout) {
    std::set<oxa::reflection::Creator> creators;
    for (const int id : group) {
      SCOPED_TRACE(id);
      const Class& cls = ClassOf(id);
      EXPECT_EQ(cls.GetCreator(), FindRow(id)->ops.own_creator);
      creators.insert(cls.GetCreator());
    }
    // A group of 2 that shared one creator would leave a single entry in the set.
    EXPECT_EQ(creators.size(), group.size());
  }
}

TEST_F(UIDataRegistration, TheBagItemHasFourStaticHeightsAndInitShowType) {
  const Class& cls = ClassOf(Id(2000, 40));
  // In the order of registration, which the indexes 0 and 2 further down depend on.
  const std::vector<std::pair<std::string, int>> heights{
      {"TypeHeightNone", -16}, {"TypeHeight0", 10}, {"TypeHeight1", 36}, {"TypeHeight2", 167}};
  ASSERT_EQ(cls.StaticFields().size(), heights.size());
  for (std::size_t i = 0; i < heights.size(); ++i) {
    const auto& field = *cls.StaticFields()[i];
    EXPECT_EQ(field.Name(), heights[i].first);
    EXPECT_EQ(field.TypeCode(), -60);
    EXPECT_EQ(field.TypeName(), "int");
    EXPECT_EQ(*static_cast<const int*>(field.Address()), heights[i].second);
    EXPECT_EQ(cls.FindField(heights[i].first), nullptr) << "a static height is no field";
  }

  const oxa::reflection::Method* method = cls.FindMethod("InitShowType");
  ASSERT_NE(method, nullptr);
  EXPECT_EQ(method->TypeName(), "void");
  EXPECT_EQ(method->ArgumentText(), "()");
  ASSERT_NE(method->Callable(), nullptr);
  EXPECT_EQ(method->Callable()->ReturnTypeCode(), -10);
  EXPECT_EQ(method->Callable()->ArgCount(), 0);
  // The general callable has no typed call; the cast brings back the member function pointer,
  // which the tests then apply to an item. It gives null if the method was wrapped for another
  // class or signature.
  const auto* init =
      dynamic_cast<const oxa::reflection::__callable_void0__<KOV_CLIENT::UI_Bag_Item_Data>*>(method->Callable());
  ASSERT_NE(init, nullptr);

  using KOV_CLIENT::UI_Bag_Item_Data;
  struct Case {
    int type;
    int name, state, honour, action;
  };
  // For type 0 the name gets TypeHeight2 (167), the state TypeHeight1 (36), the honour image
  // TypeHeight0 (10) and the button TypeHeightNone (-16).
  const Case table[] = {
      {0, 167, 36, 10, -16}, {1, 167, 36, -16, 10},
      {2, 167, -16, 36, 10}, {3, 167, 36, 62, 10},  // 62 is no static height
      {4, 1, 2, 3, 4},                              // outside the table: unchanged
      {-1, 1, 2, 3, 4},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.type);
    UI_Bag_Item_Data item;
    item.m_nItemType = c.type;
    // Four different starting values, so that a height left alone can be told from one that was
    // set, and from its neighbours.
    item.m_nStaticTextNameHeight = 1;
    item.m_nStaticTextStateHeight = 2;
    item.m_nImageHonourHeight = 3;
    item.m_nButtonActionHeight = 4;
    (item.*init->Function())();
    EXPECT_EQ(item.m_nStaticTextNameHeight, c.name);
    EXPECT_EQ(item.m_nStaticTextStateHeight, c.state);
    EXPECT_EQ(item.m_nImageHonourHeight, c.honour);
    EXPECT_EQ(item.m_nButtonActionHeight, c.action);
  }

  // Heights another module changes through reflection are the ones used;
  // type 3's honour height stays its own.
  int* const height1 = static_cast<int*>(cls.StaticFields()[2]->Address());
  int* const height_none = static_cast<int*>(cls.StaticFields()[0]->Address());
  *height1 = 50;
  *height_none = -1;
  UI_Bag_Item_Data item;
  item.m_nItemType = 0;
  (item.*init->Function())();
  // Type 0 takes its state height from TypeHeight1 and its button height from TypeHeightNone, so
  // both new values must appear.
  EXPECT_EQ(item.m_nStaticTextStateHeight, 50);
  EXPECT_EQ(item.m_nButtonActionHeight, -1);
  item.m_nItemType = 3;
  *height_none = 99;
  (item.*init->Function())();
  // Neither the 50 nor the 99 gets into this height, while the state height below still follows
  // TypeHeight1.
  EXPECT_EQ(item.m_nImageHonourHeight, 62);
  EXPECT_EQ(item.m_nStaticTextStateHeight, 50);
  *height1 = 36;
  *height_none = -16;
}

TEST_F(UIDataRegistration, ANameRegisteredTwiceFindsItsFirstMember) {
  using KOV_CLIENT::UI_Applying_Guild_List_Data;
  using KOV_CLIENT::UI_PlayerCard_SC_Item_Data;
  struct Case {
    int id;
    const char* name;
    std::uint32_t first, second;
  };
  const Case cases[] = {
      {Id(2000, 150), "m_bLockByPeer", oxa::reflection::OffsetOf(&UI_PlayerCard_SC_Item_Data::m_bLockByPeer),
       oxa::reflection::OffsetOf(&UI_PlayerCard_SC_Item_Data::m_bLockByPeer_2)},
      {Id(2000, 290), "guild_id", oxa::reflection::OffsetOf(&UI_Applying_Guild_List_Data::guild_id),
       oxa::reflection::OffsetOf(&UI_Applying_Guild_List_Data::guild_id_2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Class& cls = ClassOf(c.id);
    std::vector<std::uint32_t> offsets;
    // Collected in registration order, so the comparison checks that there are exactly two fields
    // of the name and which one comes first.
    for (const auto& field : cls.Fields()) {
      if (field->Name() == c.name) offsets.push_back(field->Offset());
    }
    EXPECT_EQ(offsets, (std::vector<std::uint32_t>{c.first, c.second}));
    ASSERT_NE(cls.FindField(c.name), nullptr);
    // A lookup by name can return just one of them, and it has to be the first, the same one a
    // JSON reading takes its value from.
    EXPECT_EQ(cls.FindField(c.name)->Offset(), c.first);
  }
}

// Its own process: no record may be registered before it.
TEST(UIDataRegistrationClash, AnIdHeldUnderAnotherNameIsLoggedAndTheRecordSkipped) {
  if (oxa::reflection::FindClassById(Id(2000, 30)) != nullptr) GTEST_SKIP() << "records registered before";
  // Takes the id of UI_Image_Data first, with a size of 4, no creator and casts that do nothing,
  // so that anything the init function added would stand out.
  Class* intruder = oxa::reflection::RegisterReflectedClass("Intruder", Id(2000, 30), 4, nullptr,
                                                            &oxa::reflection::NoCast, &oxa::reflection::NoCast);
  ASSERT_NE(intruder, nullptr);
  // Has to exist before the init call, because the message is logged during it.
  corekit::LogCapture capture;
  // A clash does not make the call fail: it still answers 0, and the log is where it can be seen.
  ASSERT_EQ(_InitZkUIReflection(), 0);

  // Compared letter for letter, so the spelling here has to stay the same as in the logged
  // message.
  EXPECT_TRUE(capture.Contains("REFELCTION_SUPPORT repeat id " + std::to_string(Id(2000, 30)) +
                               " for UI_Image_Data exist Intruder"));
  EXPECT_EQ(oxa::reflection::FindClassById(Id(2000, 30)), intruder);
  // The skipped record is not registered under its name either.
  EXPECT_EQ(oxa::reflection::FindClassByName("UI_Image_Data"), nullptr);
  // The fields and creator of UI_Image_Data must not end up on the class that holds its id.
  EXPECT_TRUE(intruder->Fields().empty());
  EXPECT_EQ(intruder->GetCreator(), nullptr);
  // The records around it are declared as usual.
  EXPECT_EQ(ClassOf(Id(2000, 40)).Fields().size(), 44u);
  EXPECT_NE(oxa::reflection::FindClassByName("UI_NumberRes_Data"), nullptr);
}

}  // namespace
}  // namespace ui_data_tests
