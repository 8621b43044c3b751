#pragma once
// Frees a tree the JSON builder handed out, as its holder (the host) does:
// every member, child, text and key through g_JsonFree.
#include "client_flow/loading/json_builder.h"

namespace json_test {

inline void FreeTree(KOV_CLIENT::JsonItem* item) {
  while (item != nullptr) {
    KOV_CLIENT::JsonItem* next = item->next;
    FreeTree(item->child);
    g_JsonFree(item->text);
    g_JsonFree(item->key);
    g_JsonFree(item);
    item = next;
  }
}

}  // namespace json_test
