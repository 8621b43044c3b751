// The shipped background configuration names A-lists of the shipped A-list
// file, so that the run downloads real files; read from the runnable tree's
// store.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "backstage_download/backstage_download_manager.h"
#include "backstage_download/tests/scripted_resource_lists.h"
#include "corekit/stand_in.h"
#include "xml/config/xml_value_tree.h"

namespace {

// A file that fails to load gives the empty set, as does one without names; the test asserts that
// the set is not empty before comparing with it, so a bad path shows up as such.
std::set<std::string> ShippedAListNames() {
  variant* root = nullptr;
  std::set<std::string> names;
  if (!load_xml_file(root, "../resources/config/client/alist/sample_alist.xml")) return names;
  // Owns the loaded tree and frees it on return; the names are copied out before that.
  const std::unique_ptr<variant> tree(root);
  for (unsigned i = 0; i < tree->Count(); ++i) {
    const variant* name = tree->ChildAt(static_cast<int>(i))->ChildByName("Name");
    if (name != nullptr && name->ValuePtr() != nullptr)
      names.insert(*static_cast<const std::string*>(name->ValuePtr()));
  }
  return names;
}

TEST(ShippedBackstageConfig, NamesShippedAListsForTheProgressTheBaseThreeModesAndTheDanceActions) {
  backstage_test::ScriptedResourceLists lists;
  KOV_CLIENT::CBackstageDownloadManager manager(&lists, nullptr, nullptr, nullptr);
  bool ran = false;
  corekit::StartTask([&](TaskToken& token) {
    manager.Init(token, true);
    ran = true;
  });
  // Init runs in a task and may need several scheduler passes to end. Ten is the limit, so that an
  // Init that never ends fails at the assert below and does not hang the test.
  for (int i = 0; i < 10 && !ran; ++i) corekit::RunTaskPass();
  ASSERT_TRUE(ran);
  EXPECT_TRUE(manager.IsInitialised());
  std::set<int> types;
  for (const auto& [type, downloader] : manager.downloaders()) types.insert(type);
  EXPECT_EQ(types, (std::set<int>{20, 30, 50, 53, 55, 56}));
  EXPECT_EQ(manager.tasks().size(), 2u);
  const std::set<std::string> shipped = ShippedAListNames();
  ASSERT_FALSE(shipped.empty());
  // The dance actions' list asks for none.
  EXPECT_EQ(lists.asked.size(), 6u);
  for (const std::string& name : lists.asked) EXPECT_TRUE(shipped.contains(name)) << name;
}

}  // namespace
