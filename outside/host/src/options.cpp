#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "corekit/network_service.h"
#include "host/headless_host.h"

namespace headless_host {
namespace {

std::string Trim(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

// A line as a warning shows it: at most 60 characters, what is no
// printable ASCII as '?'.
std::string Shown(const std::string& line) {
  std::string out;
  for (char c : line.substr(0, 60)) out.push_back(c >= 0x20 && c < 0x7f ? c : '?');
  return line.size() > 60 ? out + "..." : out;
}

// What a commented-out key may look like: letters, digits, '_' and '.'.
bool IsKeyText(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '.') return false;
  return true;
}

// The whole text as an int; false for anything else.
bool WholeNumber(const std::string& text, int* out) {
  if (text.empty()) return false;
  errno = 0;
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (*end != '\0' || errno == ERANGE || v < INT_MIN || v > INT_MAX) return false;
  *out = static_cast<int>(v);
  return true;
}

bool IsWhole(const std::string& text) {
  int ignored = 0;
  return WholeNumber(text, &ignored);
}

// 1, 0 and the words true and false (in three spellings).
bool Flag(const std::string& text, bool* out) {
  static constexpr struct {
    const char* word;
    bool flag;
  } kWords[] = {{"1", true},  {"true", true},   {"TRUE", true},   {"True", true},
                {"0", false}, {"false", false}, {"FALSE", false}, {"False", false}};
  for (const auto& w : kWords)
    if (text == w.word) {
      *out = w.flag;
      return true;
    }
  return false;
}

bool SameLetters(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Keys and sections are ASCII; anything else cannot match a stored name.
std::string Narrow(const wchar_t* text) {
  std::string out;
  for (; text != nullptr && *text != 0; ++text) out.push_back(*text < 0x80 ? static_cast<char>(*text) : '?');
  return out;
}

}  // namespace

void Options::SplitName(const std::string& name, std::string* section, std::string* key) {
  const auto dot = name.find('.');
  if (dot == std::string::npos) {
    *section = Options::kProjectSection;
    *key = name;
  } else {
    *section = name.substr(0, dot);
    *key = name.substr(dot + 1);
  }
}

bool Options::LoadFile(const std::string& path, std::vector<Problem>* problems) {
  std::vector<Problem> found;
  std::error_code error;
  bool read = false;
  if (std::filesystem::is_directory(path, error)) {
    found.push_back({0, "is a directory, not an options file"});
  } else if (std::ifstream file(path, std::ios::binary); !file) {
    found.push_back({0, std::string("cannot be read: ") + std::strerror(errno)});
  } else {
    std::ostringstream text;
    text << file.rdbuf();
    found = LoadText(text.str());
    read = true;
  }
  if (problems != nullptr) problems->insert(problems->end(), found.begin(), found.end());
  return read;
}

std::vector<Options::Problem> Options::LoadText(const std::string& text) {
  std::vector<Problem> problems;
  std::istringstream in(text);
  std::string line;
  std::string section = kProjectSection;
  int number = 0;
  bool any_option = false;
  while (std::getline(in, line)) {
    ++number;
    line = Trim(line);
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == ';') {
      // ";key=value": a key the options know, left at the module's default.
      const auto eq = line.find('=');
      if (eq != std::string::npos && IsKeyText(line.substr(1, eq - 1))) {
        listed_[section].emplace(line.substr(1, eq - 1), Trim(line.substr(eq + 1)));
        any_option = true;
      }
      continue;
    }
    if (line.front() == '[') {
      if (line.back() != ']') {
        problems.push_back({number, "'" + Shown(line) + "' opens a section without a closing ']'"});
      } else if (const std::string name = Trim(line.substr(1, line.size() - 2)); name.empty()) {
        problems.push_back({number, "'" + Shown(line) + "' names no section"});
      } else {
        section = name;
      }
      continue;
    }
    const auto eq = line.find('=');
    const std::string key = eq == std::string::npos ? std::string() : Trim(line.substr(0, eq));
    if (key.empty()) {
      problems.push_back({number, "'" + Shown(line) + "' is no option line ([section], key=value or a ; comment)"});
      continue;
    }
    const std::string value = Trim(line.substr(eq + 1));
    sections_[section][key] = value;
    listed_[section][key] = value;
    any_option = true;
  }
  if (!any_option) problems.insert(problems.begin(), {0, text.empty() ? "is empty" : "holds no option"});
  return problems;
}

std::string Options::CheckSetting(const std::string& name, const std::string& value) const {
  if (listed_.empty()) return {};
  std::string section, key;
  SplitName(name, &section, &key);
  const auto s = listed_.find(section);
  if (s == listed_.end() || s->second.count(key) == 0) {
    std::string why = "no option " + section + "." + key;
    for (const auto& [other_section, keys] : listed_)
      for (const auto& [other_key, listed_value] : keys)
        if (SameLetters(other_section + "." + other_key, section + "." + key))
          return why + " (did you mean " + other_section + "." + other_key + "?)";
    return why;
  }
  const std::string& listed = s->second.at(key);
  if (!IsWhole(listed) || IsWhole(value)) return {};
  bool ignored = false;
  const bool flag = listed == "0" || listed == "1";
  if (flag && Flag(value, &ignored)) return {};
  return "bad value '" + value + "' for " + name + ": " + (flag ? "1, 0, true or false" : "a whole number") +
         " is wanted";
}

void Options::Set(const std::string& name, const std::string& value) {
  std::string section, key;
  SplitName(name, &section, &key);
  sections_[section][key] = value;
}

void Options::Remove(const std::string& name) {
  std::string section, key;
  SplitName(name, &section, &key);
  auto it = sections_.find(section);
  if (it != sections_.end()) it->second.erase(key);
}

const std::string* Options::Peek(const std::string& name) const {
  std::string section, key;
  SplitName(name, &section, &key);
  auto s = sections_.find(section);
  if (s == sections_.end()) return nullptr;
  auto k = s->second.find(key);
  return k == s->second.end() ? nullptr : &k->second;
}

const std::string* Options::Find(const std::string& section, const std::string& key, const char* operation) {
  journal_.Add(std::string("options.") + operation + "(" + section + "." + key + ")");
  auto s = sections_.find(section);
  if (s == sections_.end()) return nullptr;
  auto k = s->second.find(key);
  return k == s->second.end() ? nullptr : &k->second;
}

bool Options::ReadInt(int* value, const std::string& section, const std::string& key, const char* operation) {
  const std::string* text = Find(section, key, operation);
  return text != nullptr && value != nullptr && WholeNumber(*text, value);
}

bool Options::ReadBool(bool* value, const std::string& section, const std::string& key, const char* operation) {
  const std::string* text = Find(section, key, operation);
  return text != nullptr && value != nullptr && Flag(*text, value);
}

bool Options::GetNamedInt(int* value, const char* name) {
  std::string section, key;
  SplitName(name != nullptr ? name : "", &section, &key);
  return ReadInt(value, section, key, "GetNamedInt");
}

bool Options::GetBool(bool* value, const wchar_t* key, const wchar_t* section) {
  return ReadBool(value, Narrow(section), Narrow(key), "GetBool");
}

bool Options::GetInt(int* value, const wchar_t* key, const wchar_t* section) {
  return ReadInt(value, Narrow(section), Narrow(key), "GetInt");
}

bool Options::GetIntAlt(int* value, const wchar_t* key, const wchar_t* section) {
  return ReadInt(value, Narrow(section), Narrow(key), "GetIntAlt");
}

bool Options::GetNamedBool(bool* value, const char* name) {
  std::string section, key;
  SplitName(name != nullptr ? name : "", &section, &key);
  return ReadBool(value, section, key, "GetNamedBool");
}

const char* Options::GetNamedText(const char* name) {
  std::string section, key;
  SplitName(name != nullptr ? name : "", &section, &key);
  const std::string* text = Find(section, key, "GetNamedText");
  return text != nullptr ? text->c_str() : nullptr;
}

void PublishRegistrySettings(Options& options, ISettings& settings) {
  for (const char* name : {"Router.SecurityKey", kAccountSecretSetting, "Qos.MacKey", "Qos.ReportServer"})
    if (const char* text = options.GetNamedText(name)) settings.SetNamedString(name, text);
  int port = 0;
  if (options.GetNamedInt(&port, "Qos.ReportServerPort")) settings.SetNamedInt64("Qos.ReportServerPort", port);
}

}  // namespace headless_host
