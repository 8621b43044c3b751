// Random trees through the JSON builder: the bytes script objects, strings
// and nested members under random keys (some a spelling of "event_type"),
// with the allocation hooks failing after a number of blocks the first byte
// chooses. Every member lookup of the root must find the first member whose
// key matches ignoring case, g_JsonGetString its text, and FromJson that
// text's leading number; the tree is then freed through the hooks.
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "client_flow/loading/json_builder.h"
#include "client_flow/loading/json_cmd.h"
#include "client_flow/tests/support/json_tree.h"
#include "core/text/str_to_number.h"
#include "fuzz/fuzz_input.h"

namespace {

using KOV_CLIENT::JsonItem;
using KOV_CLIENT::fuzz::Check;

constexpr int kMaxDepth = 32;

int g_blocks_left = 0;
void* LimitedMalloc(std::size_t size) { return g_blocks_left-- > 0 ? std::malloc(size) : nullptr; }

using json_test::FreeTree;

std::string Lowered(const char* text) {
  std::string out;
  for (; *text != '\0'; ++text) out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(*text))));
  return out;
}

// A key: random text, or "event_type" in a random mix of cases.
std::string Key(KOV_CLIENT::fuzz::Input& in) {
  if (in.Byte() % 2 == 0) return in.Text();
  std::string key = "event_type";
  const std::uint8_t mask = in.Byte();
  for (std::size_t i = 0; i < key.size(); ++i)
    if ((mask >> (i % 8)) & 1) key[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(key[i])));
  return key;
}

// The root's members as built, each with its node.
struct Member {
  std::optional<std::string> key;
  JsonItem* item;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  KOV_CLIENT::fuzz::Input in(data, size);
  const std::uint8_t limit = in.Byte();
  g_blocks_left = limit == 255 ? 1 << 30 : limit;
  g_JsonMalloc = LimitedMalloc;

  JsonItem* root = g_JsonCreateObject();
  std::vector<Member> members;
  std::vector<JsonItem*> open{root};
  while (root != nullptr && !in.Empty()) {
    JsonItem* parent = open.back();
    const std::uint8_t op = in.Byte() % 4;
    if (op == 3) {
      if (open.size() > 1) open.pop_back();
      continue;
    }
    const std::string key = Key(in);
    JsonItem* item = op == 0 && open.size() < kMaxDepth ? g_JsonCreateObject() : g_JsonCreateString(in.Text().c_str());
    if (op == 2) {
      g_JsonAppendChild(parent, item);  // a member without a key
    } else {
      g_JsonAddItemToObject(parent, key.c_str(), item);
    }
    if (item == nullptr) continue;
    if (parent == root)
      members.push_back({item->key != nullptr ? std::optional<std::string>(item->key) : std::nullopt, item});
    if (item->type == JsonItem::kObject) open.push_back(item);
  }
  g_JsonMalloc = std::malloc;

  Check(root != nullptr || members.empty());
  std::vector<std::string> probes = {"event_type", "EVENT_TYPE", ""};
  for (const Member& member : members)
    if (member.key) probes.push_back(*member.key);
  for (const std::string& probe : probes) {
    const Member* first = nullptr;
    for (const Member& member : members)
      if (member.key && Lowered(member.key->c_str()) == Lowered(probe.c_str())) {
        first = &member;
        break;
      }
    Check(g_JsonGetObjectItem(root, probe.c_str()) == (first != nullptr ? first->item : nullptr));
    const std::string text = g_JsonGetString(root, probe.c_str());
    Check(text == (first != nullptr && first->item->text != nullptr ? first->item->text : ""));
  }
  KOV_CLIENT::JsonCmdBase command;
  command.event_type = 1;
  command.FromJson(root);
  Check(command.event_type == g_LeadingNumberOrZero<std::int32_t>(g_JsonGetString(root, "event_type").c_str()));
  FreeTree(root);
  return 0;
}
