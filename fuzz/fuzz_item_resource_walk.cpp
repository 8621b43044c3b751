// Random bytes as an item catalogue in the stand-in's in-memory form: items
// of every kind with file lists, level-variant paths, attributes, links,
// partners and accessories among eight ids (so that links form cycles and
// diamonds), and chairs with action sets and script names. Both finders
// walk every id. The walks end within their bounds; nothing crashes, every
// query is released.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "actor/finder_services.h"
#include "appearance/item_chair_resource_finder.h"
#include "appearance/item_resource_finder.h"
#include "items/stand_in.h"
#include "records/appearance_records.h"

namespace {

using namespace KOV_CLIENT;

constexpr const char* kActions = R"(<catalogue>
  <action id="1" name="a1"><file kind="0" path="A1.ani"/><extra path="x"/><link which="1" id="2"/>
    <period_entry id="1" first="f" second="s"/></action>
  <action id="2" name="a2"><named_file key="1" name="n"/><effect_name key="1" name="e"/></action>
  <action_set id="1" flag="1"><name a="0" b="10" c="1" action="a1"/><name a="3" b="3" c="1" action="a2"/></action_set>
</catalogue>)";
constexpr std::int32_t kKinds[] = {2, 3, 13, 23, 32, 40, 42, 3000, 3001, 102};
constexpr int kIds = 8;

class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool More() const { return at_ < size_; }
  std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  bool Bit() { return (Byte() & 1) != 0; }
  std::uint64_t Id() { return 1 + Byte() % kIds; }
  std::int32_t Small() { return static_cast<std::int8_t>(Byte()) % 4; }
  // A short text, sometimes with backslashes, dots, capitals or empty.
  std::string Text() {
    static constexpr char kChars[] = "aB\\/.x0_";
    std::string text;
    for (int n = Byte() % 12; n > 0; --n) text += kChars[Byte() % (sizeof(kChars) - 1)];
    return text;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

items::ItemFields MakeItem(Bytes& in) {
  items::ItemFields item;
  item.id = in.Id();
  item.type = kKinds[in.Byte() % std::size(kKinds)];
  item.name = in.Text();
  item.transform_back = in.Bit();
  for (const char* key : {"nobrowface", "eye_closed_action", "action_id", "action_id_2"})
    if (in.Bit()) item.attributes[key] = in.Text();
  if (in.Bit()) {
    items::ResInfoFields& r = item.res_info.emplace();
    for (int n = in.Byte() % 4; n > 0; --n) r.files.emplace_back(0, in.Text());
    for (int n = in.Byte() % 3; n > 0; --n) r.art_files.push_back(in.Text());
    r.tail_files.push_back(in.Text());
    r.action_a = in.Small();
    r.action_b = in.Small();
    r.action_c = in.Small();
    r.pair_action_a = in.Small();
    r.kind13_action = in.Small();
    r.link_a = {in.Text(), in.Small()};
    const std::uint8_t has = in.Byte();
    r.has_action_a = has & 1;
    r.needs_action_a = has & 2;
    r.has_action_c = has & 4;
    r.has_pair_actions = has & 8;
    r.has_attribute_actions = has & 16;
    r.has_action_info = has & 32;
    r.has_group_files = has & 64;
    if (has & 128) r.action_info = ActionInfo{false, in.Small(), 0, -1, false};
    if (in.Bit()) r.linked_item = in.Id();
    if (in.Bit()) r.linked = LinkedItemInfo{true, in.Small(), in.Id(), in.Small(), {}, in.Text()};
    if (in.Bit()) {
      r.has_partner_item = true;
      r.partner_item = in.Bit() ? in.Id() : 99;
      r.partner_groups[0].first_name = in.Text();
    }
  }
  if (in.Bit()) item.attach.emplace().files = {in.Text()};
  if (in.Bit()) {
    items::ExtraFields& e = item.extra.emplace();
    e.main_file = in.Text();
    e.part_files[in.Small()] = in.Text();
  }
  if (in.Bit()) {
    items::ChairFields& c = item.chair.emplace();
    c.kind = in.Bit() ? 0 : 5;
    c.params = {{2, 1}, {8, in.Small()}};
    c.record.texts[0] = in.Text();
    // Plain names and names with folders or dots; no script file exists.
    c.script = in.Text();
  }
  return item;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  items::StandIn services;
  if (!services.LoadText(kActions)) std::abort();
  Bytes in(data, size);
  for (int n = 0; n < 16 && in.More(); ++n) services.AddItem(MakeItem(in));
  for (int n = in.Byte() % 4; n > 0; --n) services.AddToBag(in.Id());
  for (int n = in.Byte() % 4; n > 0; --n) services.AddToGroup(1, n, in.Id());
  // Made before the services are stored: their Instance stores its own.
  Item_Resource_Finder& items = *Item_Resource_Finder::Instance(nullptr, nullptr, nullptr);
  Item_Chair_Resource_Finder& chairs = *Item_Chair_Resource_Finder::Instance(nullptr, nullptr, nullptr);
  static int engine_token = 0;
  SetFinderServices({nullptr, services.Player(), reinterpret_cast<IEngineObject*>(&engine_token)});
  TProcessParam params;
  params.accessories.accessories.resize(2);
  params.accessories.accessories[0].accessory = static_cast<long long>(in.Id());
  for (std::uint64_t id = 1; id <= kIds; ++id) {
    ResourceList out;
    items.get_bodypart_res(&params, out, id);
    items.FindItemResources({"x"}, out, id);
    chairs.FindItemResources({}, out, id);
    if (out.size() > kMaxResourceTexts) std::abort();
  }
  SetFinderServices({});
  if (services.OpenReferences() != 0) std::abort();
  return 0;
}
