#pragma once
// Whole-text number parsing as a text stream reads numbers: leading and
// trailing white space is allowed, anything else around the number is not.

// True when text (null counts as empty) is one number and nothing more. out
// receives what the stream extraction gave, also when the result is false:
// 0 for a text that does not begin with a number; a blank text leaves it.
bool g_StrToInt(const char* text, int& out);
bool g_StrToInt64(const char* text, long long& out);
bool g_StrToFloat(const char* text, float& out);

// The same for the other arithmetic types the stream reads.
template <class T>
bool g_StrToNumber(const char* text, T& out);
