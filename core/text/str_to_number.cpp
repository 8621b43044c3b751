#include "xml/config/str_to_number.h"

#include <istream>
#include <sstream>

template <class T>
bool g_StrToNumber(const char* text, T& out) {
  std::istringstream in(text != nullptr ? text : "");
  in >> out;
  if (in.fail()) return false;
  in >> std::ws;
  return in.eof();
}

template bool g_StrToNumber(const char*, short&);
template bool g_StrToNumber(const char*, unsigned short&);
template bool g_StrToNumber(const char*, int&);
template bool g_StrToNumber(const char*, unsigned&);
template bool g_StrToNumber(const char*, long long&);
template bool g_StrToNumber(const char*, unsigned long long&);
template bool g_StrToNumber(const char*, float&);
template bool g_StrToNumber(const char*, double&);

bool g_StrToInt(const char* text, int& out) { return g_StrToNumber(text, out); }
bool g_StrToInt64(const char* text, long long& out) { return g_StrToNumber(text, out); }
bool g_StrToFloat(const char* text, float& out) { return g_StrToNumber(text, out); }
