#include <cerrno>
#include <climits>
#include <cstdlib>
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

bool Options::LoadFile(const std::string& path) {
  std::ifstream file(path);
  if (!file) return false;
  std::ostringstream text;
  text << file.rdbuf();
  LoadText(text.str());
  return true;
}

void Options::LoadText(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  std::string section = kProjectSection;
  while (std::getline(in, line)) {
    line = Trim(line);
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    if (line.front() == '[' && line.back() == ']') {
      section = Trim(line.substr(1, line.size() - 2));
      continue;
    }
    const auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = Trim(line.substr(0, eq));
    if (!key.empty()) sections_[section][key] = Trim(line.substr(eq + 1));
  }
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

const std::string* Options::Find(const std::string& section, const std::string& key, const char* operation) {
  journal_.Add(std::string("options.") + operation + "(" + section + "." + key + ")");
  auto s = sections_.find(section);
  if (s == sections_.end()) return nullptr;
  auto k = s->second.find(key);
  return k == s->second.end() ? nullptr : &k->second;
}

bool Options::ReadInt(int* value, const std::string& section, const std::string& key, const char* operation) {
  const std::string* text = Find(section, key, operation);
  if (text == nullptr || text->empty() || value == nullptr) return false;
  errno = 0;
  char* end = nullptr;
  const long v = std::strtol(text->c_str(), &end, 10);
  if (*end != '\0' || errno == ERANGE || v < INT_MIN || v > INT_MAX) return false;
  *value = static_cast<int>(v);
  return true;
}

bool Options::ReadBool(bool* value, const std::string& section, const std::string& key, const char* operation) {
  const std::string* text = Find(section, key, operation);
  if (text == nullptr || value == nullptr) return false;
  if (*text == "1" || *text == "true" || *text == "TRUE" || *text == "True") {
    *value = true;
  } else if (*text == "0" || *text == "false" || *text == "FALSE" || *text == "False") {
    *value = false;
  } else {
    return false;
  }
  return true;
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
