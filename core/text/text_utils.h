#pragma once
// Bounded copying and formatting of narrow text.
#include <cstddef>
#include <string>

// Copies at most count characters of source (null counts as empty) into
// destination, cut to fit destination_size and always terminated.
char* g_SafeStrCopy(char* destination, std::size_t destination_size, const char* source, std::size_t count);

// One value formatted into a 32-byte destination (at most 31 characters).
int g_FormatMid(char* destination, const char* format, ...) __attribute__((format(printf, 2, 3)));
// The same into a 16-byte destination (at most 15 characters).
int g_FormatShort(char* destination, const char* format, ...) __attribute__((format(printf, 2, 3)));

// "%d" of value.
std::string g_IntToString(int value);
