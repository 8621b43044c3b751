#pragma once
// The small JSON tree builder of the commands the module hands the host.
// Nodes are the host's JsonItem (host/host_services.h), native pointers in
// the layout the host reads; node, text and key memory all come from
// g_JsonMalloc and go back through g_JsonFree, so the host can release a
// tree it was handed. The module builds trees and never frees one it hands
// out. Exhausted memory shows only as null results.
#include <cstddef>
#include <string>

#include "host/host_services.h"

// The process-wide allocation hooks; they hold malloc and free, and nothing
// in the module changes them.
extern void* (*g_JsonMalloc)(std::size_t size);
extern void (*g_JsonFree)(void* memory);

// A zeroed node; null when it cannot be allocated.
KOV_CLIENT::JsonItem* g_JsonNewItem();
// A new object (type 6); null when it cannot be allocated.
KOV_CLIENT::JsonItem* g_JsonCreateObject();
// A new string (type 4) holding a copy of text; null when the node cannot be
// allocated. A copy that fails (or a null text) leaves the node without text.
KOV_CLIENT::JsonItem* g_JsonCreateString(const char* text);
// Links item after parent's last child (or as its first); a null parent or
// item changes nothing.
void g_JsonAppendChild(KOV_CLIENT::JsonItem* parent, KOV_CLIENT::JsonItem* item);
// Gives item a copy of key (releasing any key it had) and appends it to
// object. Keys may repeat: a second member of a name is a second node. A
// null item changes nothing.
void g_JsonAddItemToObject(KOV_CLIENT::JsonItem* object, const char* key, KOV_CLIENT::JsonItem* item);
// The first member whose key equals key ignoring case; null when none does
// (or for a null object).
KOV_CLIENT::JsonItem* g_JsonGetObjectItem(KOV_CLIENT::JsonItem* object, const char* key);
// Compares a and b after tolower, character by character: 0 when they end
// together, else the difference of the first unequal lowered characters. A
// null a gives 0 against a null b and 1 otherwise; a null b alone gives 1.
int g_JsonStrCaseCmp(const char* a, const char* b);
// A copy of text through g_JsonMalloc; null when it fails or text is null.
char* g_JsonStrDup(const char* text);
// The text of object's member name; "" for a null object, an absent member
// or a member without text.
std::string g_JsonGetString(KOV_CLIENT::JsonItem* object, const char* name);
