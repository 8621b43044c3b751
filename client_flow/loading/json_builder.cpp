#include "client_flow/loading/json_builder.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

void* (*g_JsonMalloc)(std::size_t size) = std::malloc;
void (*g_JsonFree)(void* memory) = std::free;

using KOV_CLIENT::JsonItem;

JsonItem* g_JsonNewItem() {
  void* memory = g_JsonMalloc(sizeof(JsonItem));
  if (memory == nullptr) return nullptr;
  std::memset(memory, 0, sizeof(JsonItem));
  return static_cast<JsonItem*>(memory);
}

JsonItem* g_JsonCreateObject() {
  JsonItem* item = g_JsonNewItem();
  if (item != nullptr) item->type = JsonItem::kObject;
  return item;
}

JsonItem* g_JsonCreateString(const char* text) {
  JsonItem* item = g_JsonNewItem();
  if (item == nullptr) return nullptr;
  item->type = JsonItem::kString;
  item->text = g_JsonStrDup(text);
  return item;
}

void g_JsonAppendChild(JsonItem* parent, JsonItem* item) {
  if (parent == nullptr || item == nullptr) return;
  JsonItem* last = parent->child;
  if (last == nullptr) {
    parent->child = item;
    return;
  }
  while (last->next != nullptr) last = last->next;
  last->next = item;
  item->prev = last;
}

void g_JsonAddItemToObject(JsonItem* object, const char* key, JsonItem* item) {
  if (item == nullptr) return;
  if (item->key != nullptr) g_JsonFree(item->key);
  item->key = g_JsonStrDup(key);
  g_JsonAppendChild(object, item);
}

JsonItem* g_JsonGetObjectItem(JsonItem* object, const char* key) {
  if (object == nullptr) return nullptr;
  for (JsonItem* member = object->child; member != nullptr; member = member->next)
    if (g_JsonStrCaseCmp(member->key, key) == 0) return member;
  return nullptr;
}

int g_JsonStrCaseCmp(const char* a, const char* b) {
  if (a == nullptr) return b == nullptr ? 0 : 1;
  if (b == nullptr) return 1;
  // Through unsigned char: the texts are GB18030, whose lead bytes are negative chars.
  for (;; ++a, ++b) {
    const int la = std::tolower(static_cast<unsigned char>(*a));
    const int lb = std::tolower(static_cast<unsigned char>(*b));
    if (la != lb) return la - lb;
    if (la == 0) return 0;
  }
}

char* g_JsonStrDup(const char* text) {
  if (text == nullptr) return nullptr;
  const std::size_t size = std::strlen(text) + 1;
  char* copy = static_cast<char*>(g_JsonMalloc(size));
  if (copy != nullptr) std::memcpy(copy, text, size);
  return copy;
}

std::string g_JsonGetString(JsonItem* object, const char* name) {
  const JsonItem* member = g_JsonGetObjectItem(object, name);
  if (member == nullptr || member->text == nullptr) return {};
  return member->text;
}
