/*
 * Fills three process-wide stores from the strategy XML file and hands out the universal settings
 * document as a tree. Each reader loads a fresh tree, walks it by child name and writes into the
 * object returned by the matching accessor, so later callers of that accessor see the result.
 * Lookups accept a null node, which lets a missing section fall through as an empty list or an
 * unchanged value. Reading adds to what is already held; ResetStrategyConfig returns the stores to
 * their starting state.
 */
#include "appearance/strategy/strategy_config.h"

#include "core/log/log.h"
#include "core/variant/variant_getters.h"
#include "xml/config/xml_value_tree.h"

namespace KOV_CLIENT {
namespace {

constexpr const char* kStrategyFile = "../resources/config/shared/gameround/apperance_strategy_info.xml";
constexpr const char* kUniversalFile = "../resources/config/shared/interact/universal_info.xml";

std::unique_ptr<variant> Load(const char* file) {
  variant* read = nullptr;
  if (convert_format_from_xml(read, file, nullptr) != 0) return nullptr;
  return std::unique_ptr<variant>(read);
}

const variant* Child(const variant* node, const char* name) {
  return node != nullptr ? node->ChildByName(name) : nullptr;
}

// The entries of a list member: the children of its compound by index.
template <class T, class Take>
void ReadList(const variant* list, Take take) {
  for (unsigned i = 0; list != nullptr && i < list->Count(); ++i) {
    // A fresh -1 for each entry keeps the previous entry's number from carrying over. The parse
    // result is ignored, so take is called for each index.
    T value = -1;
    (void)ParseVariantText<T>(list->ChildAt(static_cast<int>(i)), &value);
    take(value);
  }
}

// A member read straight into its value; a missing member leaves it.
void ReadInto(const variant* group, const char* name, std::uint64_t& value) {
  const variant* member = Child(group, name);
  if (member == nullptr) return;
  // The current value seeds the parse. kNotRead becomes -1 here and turns back into all bits set
  // below, so a value the parse leaves alone still counts as not read.
  auto read = static_cast<long long>(value);
  (void)ParseVariantText<long long>(member, &read);
  value = static_cast<std::uint64_t>(read);
}

}  // namespace

HotSpringItems& HotSpringValues() {
  // Built on the first call and kept until the process ends, so the returned reference can be
  // held.
  static HotSpringItems values;
  return values;
}

CustomHideLists& CustomHideValues() {
  static CustomHideLists lists;
  return lists;
}

std::set<long long>& NoDressEffectExceptions() {
  static std::set<long long> ids;
  return ids;
}

void ReadHotSpringConfig() {
  const std::unique_ptr<variant> tree = Load(kStrategyFile);
  if (tree == nullptr) return;
  const variant* spring = Child(tree.get(), "strategy_hot_spring");
  HotSpringItems& values = HotSpringValues();
  const variant* shoes = Child(spring, "need_change_shoes_id");
  ReadInto(shoes, "boy_id", values.boy_shoes);
  ReadInto(shoes, "girl_id", values.girl_shoes);
  const variant* socks = Child(spring, "need_change_socks_id");
  ReadInto(socks, "boy_id", values.boy_socks);
  ReadInto(socks, "girl_id", values.girl_socks);
}

void ReadCustomHideConfig() {
  const std::unique_ptr<variant> tree = Load(kStrategyFile);
  if (tree == nullptr) {
    g_LogInfo1("[CAppearanceStrategyCustomHideAdors::readInfoFromCfg] 读取配置失败");
    return;
  }
  const variant* hide = Child(tree.get(), "strategy_custom_hide_adors");
  CustomHideLists& lists = CustomHideValues();
  // Positions are appended, so reading twice without a reset lists them twice, while the two sets
  // absorb repeats.
  ReadList<int>(Child(hide, "need_hide_adors"), [&](int position) { lists.positions.push_back(position); });
  ReadList<long long>(Child(hide, "except_list"), [&](long long id) {
    // Only the low 32 bits are kept: 4294967301, which is 2^32 + 5, is stored as 5.
    lists.excepted.insert(static_cast<std::int32_t>(static_cast<std::uint32_t>(id)));
  });
  ReadList<int>(Child(hide, "need_hide_ring_types"), [&](int type) { lists.ring_sub_types.insert(type); });
}

void ReadNoDressEffectConfig() {
  const std::unique_ptr<variant> tree = Load(kStrategyFile);
  if (tree == nullptr) {
    g_LogInfo1("[CAppearanceStrategyNoDressEffect::readInfoFromCfg] 读取配置失败");
    return;
  }
  ReadList<long long>(Child(Child(tree.get(), "strategy_no_dress_effect"), "except_dress_list"),
                      [](long long id) { NoDressEffectExceptions().insert(id); });
}

std::unique_ptr<variant> LoadUniversalSettings() { return Load(kUniversalFile); }

void ResetStrategyConfig() {
  // Assigning in place keeps references handed out earlier valid and puts the four ids back to
  // kNotRead.
  HotSpringValues() = HotSpringItems();
  CustomHideValues() = CustomHideLists();
  NoDressEffectExceptions().clear();
}

}  // namespace KOV_CLIENT
