#pragma once
// Numbers in foreign text: configuration files, XML attributes, command
// lines, the console. Two forms, both over std::from_chars, neither with
// undefined behaviour on any input. Numbers are decimal: an optional sign
// ('+' or '-'), digits, and for floating types a fraction and an exponent;
// "0x", "inf" and "nan" are no numbers. White space is the C locale's
// (space, \t, \n, \v, \f, \r).
//
// Types: short, unsigned short, int, unsigned, long, unsigned long,
// long long, unsigned long long, float, double. An unsigned type reads a
// '-' as the text stream does: the magnitude, negated modulo the type.
#include <string>

// Whole-text form, as a text stream reads one number: white space may stand
// before and after it, nothing else may. True when text (null counts as
// empty) is one number and nothing more. out receives what the stream
// extraction gives, also when the result is false: the leading number when
// one begins the text (the highest or lowest value of T when it lies past
// T's range, a floating type's range included; a floating value too small
// for T reads as the nearest T); 0 when the text begins with something else;
// a blank text leaves out as it was.
template <class T>
bool g_StrToNumber(const char* text, T& out);
// The same over the whole string (a 0 byte in it is a character like any
// other), for int, unsigned, long long and float: the strict number reader of
// the named-field forms, which stores what the extraction gives.
template <class T>
[[nodiscard]] bool ParseText(const std::string& text, T* out);
bool g_StrToInt(const char* text, int& out);
bool g_StrToInt64(const char* text, long long& out);
bool g_StrToFloat(const char* text, float& out);

// Leading-number form, the reading of atoi, atof and sscanf's "%d": white
// space, then the longest number that begins there; whatever follows is
// not looked at. A number past T's range is clamped to T's lowest or
// highest value.
// g_ParseLeadingNumber: false (out untouched) when no number begins there;
// otherwise *end, when given, is where the number's text ends, so that a
// list of numbers is read one after another as a text stream reads them.
template <class T>
[[nodiscard]] bool g_ParseLeadingNumber(const char* text, T& out, const char** end = nullptr);
// The same over [text, text_end), which holds no 0 byte before its end: a
// list read number after number measures its text once.
template <class T>
[[nodiscard]] bool g_ParseLeadingNumberIn(const char* text, const char* text_end, T& out, const char** end = nullptr);
// g_LeadingNumberOrZero: that number, or 0 when none begins there (and for
// a null text). The form for values a file or a person types, such as
// layout values and page numbers.
template <class T>
T g_LeadingNumberOrZero(const char* text);
