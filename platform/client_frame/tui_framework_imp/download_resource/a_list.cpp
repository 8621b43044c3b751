// The A-list and the time-out settings of the download-resource manager,
// and the look-ups that turn a name into its files.
#include <cctype>
#include <limits>
#include <memory>

#include "core/log/log.h"
#include "core/variant/variant_getters.h"
#include "host/host_ui.h"
#include "os/folder.h"
#include "platform/client_frame/tui_framework_imp/download_resource/download_resource_manager.h"
#include "vfs/vfs.h"
#include "xml/config/utf8_gb18030_converter.h"
#include "xml/config/xml_value_tree.h"

namespace KOV_CLIENT {
namespace {

// A child's text converted from the file's UTF-8; "" for no text.
std::string Gb18030Text(const variant* value) {
  // The returned string is a copy, since the converter that holds the converted text ends with
  // this function.
  std::string text;
  if (variant_cast(value, &text) != 0) return {};
  Utf8Gb18030Converter converted(text.c_str(), true);
  return converted.gb18030() != nullptr ? converted.gb18030() : "";
}

// The caller owns the tree; null means that the file could not be converted.
std::unique_ptr<variant> LoadTree(const char* path) {
  variant* tree = nullptr;
  const int result = convert_format_from_xml(tree, path, nullptr);
  // Ownership is taken before the result is looked at, so a tree left behind by a failed
  // conversion is deleted too.
  std::unique_ptr<variant> owned(tree);
  if (result != 0) owned.reset();
  return owned;
}

}  // namespace

void CDownloadResourceManager::LoadAList() {
  // Starts as true: without a settings reader no list is loaded.
  bool no_vfs_service = true;
  if (SettingsReader* settings = Settings()) settings->ReadBool(&no_vfs_service, "Debug.no_vfs_service");
  if (no_vfs_service) return;
  g_LogInfo1("[CDownloadResourceManager] load the alist begin");
  // Opened only to learn whether the total list exists, and closed again before LoadAListFile
  // reads it by path. When it exists it stands alone: the folder is not listed.
  if (VFS::IFile* total = VFS::Hfopen(kTotalAListFile, "rb", nullptr)) {
    g_LogInfo2f("[CDownloadResourceManager] load begin: ", kTotalAListFile);
    VFS::Hfclose(total);
    LoadAListFile(kTotalAListFile);
    g_LogInfo2f("[CDownloadResourceManager] load end: ", kTotalAListFile);
    return;
  }
  std::vector<os::FolderEntry> entries;
  os::ListFolder(kAListFolder, &entries);
  for (const os::FolderEntry& entry : entries) {
    if (entry.folder || entry.name.empty() || entry.name[0] == '.') continue;
    const std::string path = std::string(kAListFolder) + "\\" + entry.name;
    LoadAListFile(path.c_str());
  }
}

// Adds one file's entries to m_aList. A file that does not load is logged and leaves the lists of
// earlier files as they were.
void CDownloadResourceManager::LoadAListFile(const char* path) {
  const std::unique_ptr<variant> root = LoadTree(path);
  if (root == nullptr) {
    g_LogError1("找不到a类资源表配置文件");
    return;
  }
  for (unsigned i = 0; i < root->Count(); ++i) {
    const variant* entry = root->ChildAt(static_cast<int>(i));
    if (entry == nullptr) continue;
    const std::string key = Gb18030Text(entry->ChildByName("Name"));
    // A key met again, in this file or a later one, starts over: its last entry replaces the
    // former list and does not extend it. The key keeps its case, unlike the file names below.
    FileList& files = m_aList[key];
    files.clear();
    std::string child;
    for (unsigned j = 0; j < entry->Count(); ++j) {
      if (entry->NameAt(child, static_cast<int>(j)) != 0 || (child != "Resource" && child != "resource")) continue;
      std::string file = Gb18030Text(entry->ChildAt(static_cast<int>(j)));
      // The cast matters for GB18030 bytes above 0x7F: as a signed char they would be negative,
      // which tolower does not accept.
      for (char& c : file) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      // Names reach the store's downloads: one that would leave the store
      // is never handed on.
      if (!VFS::IsStoreName(file.c_str())) {
        g_Log<LogCat::SystemLog, LogLevel::error>("[CDownloadResourceManager] refused resource name: ", file);
        continue;
      }
      files.push_back(std::move(file));
    }
  }
}

void CDownloadResourceManager::LoadDownloadSettings(const char* path) {
  const std::unique_ptr<variant> root = LoadTree(path);
  if (root == nullptr) return;
  if (const variant* enable = root->ChildByName("enable")) ParseVariantText(enable, &m_timeoutEnabled);
  // The file gives seconds and m_timeout holds milliseconds: 30 becomes 30000. The limits are
  // divided by 1000 before the comparison because the product itself could overflow before it was
  // tested.
  long long seconds = 0;
  const variant* time = root->ChildByName("time");
  // A time whose milliseconds do not fit keeps the time-out as it was.
  if (time != nullptr && ParseVariantText(time, &seconds) == 0 &&
      seconds <= std::numeric_limits<std::int64_t>::max() / 1000 &&
      seconds >= std::numeric_limits<std::int64_t>::min() / 1000)
    m_timeout = seconds * 1000;
}

// Uses find, not operator[], so asking for an unknown name does not leave an empty entry in
// m_aList. What out already holds stays in front.
void CDownloadResourceManager::AppendEntry(const std::string& key, FileList* out) {
  auto it = m_aList.find(key);
  if (it == m_aList.end()) {
    g_LogInfo2f("场景没有A类资源 ", key.c_str());
    return;
  }
  g_LogInfo2f("[CDownloadResourceManager] 获取场景资源 : ", key.c_str());
  out->insert(out->end(), it->second.begin(), it->second.end());
}

// Each key is looked up on its own, so a missing base entry does not keep the variants out. For
// name "hall", avatar "male" and pet "female" the keys are "hall", "hall-m" and "hall-f-pet", in
// that order. A null gender counts as "", and a file listed under two keys is appended twice.
void CDownloadResourceManager::CollectResources(const std::string& name, FileList* out, const char* avatar_gender,
                                                const char* pet_gender) {
  if (out == nullptr) return;
  AppendEntry(name, out);
  const std::string avatar = avatar_gender != nullptr ? avatar_gender : "";
  if (avatar == "male") AppendEntry(name + "-m", out);
  if (avatar == "female") AppendEntry(name + "-f", out);
  const std::string pet = pet_gender != nullptr ? pet_gender : "";
  if (pet == "male") AppendEntry(name + "-m-pet", out);
  if (pet == "female") AppendEntry(name + "-f-pet", out);
}

// The A-list files come first, then the window's own. The window fills a separate, empty list, so
// it neither sees nor changes what out has gathered. The empty genders limit the look-up to the
// base entry.
void CDownloadResourceManager::CollectWindowFiles(IAResourceWnd* window, FileList* out) {
  if (window == nullptr || out == nullptr) return;
  FileList own;
  CollectResources(window->GetAResourceName(), out, "", "");
  window->RequestAResource(&own);
  out->insert(out->end(), own.begin(), own.end());
}

}  // namespace KOV_CLIENT
