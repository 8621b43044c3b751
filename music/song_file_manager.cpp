/*
 * Finds, stores and copies song and level files on disk for one client process, using named
 * markers to keep it apart from other clients. Init settles the module folder and SetupFolders
 * derives the cache and target folders from it, so Init has to run before lookups and saves.
 * Lookups go through GetFilePath; saves write into the target folder and append to m_pending,
 * which Update drains by at most one file per call. The long-lived marker handles are let go by
 * the destructor, or for the single-client one by Shutdown, which also removes a second client's
 * cache folder.
 */
#include "music/song_file_manager.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <vector>

#include "core/log/log.h"
#include "core/owner.h"
#include "core/stream/stream_buf.h"
#include "host/account_record.h"
#include "music/level_archive.h"
#include "music/trans_center.h"
#include "os/launch.h"
#include "os/tick.h"
#include "records/song_music.h"

namespace KOV_CLIENT {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kReadChunk = 8192;

template <class... V>
void Info(const V&... values) {
  g_Log<LogCat::SystemLog, LogLevel::info>(values...);
}
template <class... V>
void Error(const V&... values) {
  g_Log<LogCat::SystemLog, LogLevel::error>(values...);
}

// The last attempt of a pending copy, process-wide as the store keeps it.
std::int64_t g_lastCopyAttempt = 0;

// Names from the server and other modules: a bare file name with one of the
// extensions, so that none reaches outside the store's folders.
bool IsBareName(const std::string& name, std::initializer_list<const char*> extensions) {
  // ".." is refused anywhere in the name, not just as a whole name, so "a..xml" fails too.
  if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\:") != std::string::npos ||
      name.find('\0') != std::string::npos || name.find("..") != std::string::npos)
    return false;
  for (const char* extension : extensions) {
    const std::size_t length = std::strlen(extension);
    // The strict size comparison refuses a name that is nothing but the extension, such as ".xml".
    // The match is case-sensitive: "12.XML" does not pass for ".xml".
    if (name.size() > length && name.compare(name.size() - length, length, extension) == 0) return true;
  }
  return false;
}

// Returns false so that a caller can log and fail in a single return statement; a null name is
// logged as "(null)".
bool RefuseName(const char* what, const char* name) {
  Error("CSongFileManager ", what, " refuses the name: ", name != nullptr ? name : "(null)");
  return false;
}

// Without user info the number is the current tick count, which changes between calls. A caller
// that builds several names from it must call once and keep the result, as SetupFolders does.
std::string UserNumber() {
  const AccountRecord* user = CTransCenter::Instance()->GetUserInfo();
  return std::to_string(user != nullptr ? user->account_id : os::GetTickCount());
}

// Clears the owner's write protection; -1 no attributes, -2 not set, 0.
int ClearReadOnly(const std::string& path) {
  struct stat info {};
  // lstat describes a link itself, so the next line can leave links alone; chmod would follow one
  // and change the file it points to.
  if (::lstat(path.c_str(), &info) != 0) return -1;
  if (S_ISLNK(info.st_mode) || (info.st_mode & S_IWUSR) != 0) return 0;
  // The mask drops the file-type bits of st_mode, which are not permissions: 0100444 with the
  // owner's write bit is 0100644, and 0644 is what gets set.
  return ::chmod(path.c_str(), (info.st_mode | S_IWUSR) & 07777) == 0 ? 0 : -2;
}

}  // namespace

// Releases markers only; the folders are not touched here, so a second client's cache is removed
// by Shutdown and not by destruction.
CSongFileManager::~CSongFileManager() {
  os::CloseNamedEvent(m_singleClientEvent);
  os::CloseNamedEvent(m_targetFolderEvent);
  for (os::NamedEventHandle event : m_deletedFolderEvents) os::CloseNamedEvent(event);
}

std::pair<std::string, std::string> CSongFileManager::SplitPath(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  // Without a separator the whole path is the name: "12.xml" gives ("", "12.xml"), while
  // "12/12.xml" gives ("12/", "12.xml"). Joining the two parts restores the path.
  if (slash == std::string::npos) return {"", path};
  return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

std::int64_t CSongFileManager::GetFileSize(const char* path) {
  if (path == nullptr) return 0;
  const gsl::owner<std::FILE*> file = std::fopen(path, "rb");
  if (file == nullptr) return 0;
  std::fseek(file, 0, SEEK_END);
  const long size = std::ftell(file);
  std::fclose(file);
  // ftell gives -1 on failure, which is reported as 0 like an empty file.
  return size > 0 ? size : 0;
}

bool CSongFileManager::FileValid(const std::string& path, std::int64_t minimum) {
  std::error_code error;
  if (!fs::is_regular_file(path, error)) return false;
  if (minimum < 0 || GetFileSize(path.c_str()) >= minimum) return true;
  // A file that is too short is deleted by the mere check, wherever it lies. GetFilePath checks
  // the source as well as the target, so a lookup can remove a file from either folder.
  fs::remove(path, error);
  return false;
}

// Only stores the value; Init is what reads it, so this has no effect on folders already set up.
void CSongFileManager::SetModuleFolder(const std::string& folder) { m_moduleFolderOverride = folder; }

void CSongFileManager::Init() {
  std::string folder = m_moduleFolderOverride;
  if (folder.empty()) folder = SplitPath(os::OwnExecutablePath()).first;
  // The other folders are made by plain concatenation, so the module folder needs its trailing
  // slash. The executable's folder has one from SplitPath; an override may not.
  if (!folder.empty() && folder.back() != '/') folder += '/';
  m_moduleFolder = folder;
  SetupFolders();
}

bool CSongFileManager::CreateDir(const std::string& folder) {
  std::error_code error;
  // create_directory makes one level only. Making the target folder first lets a song's folder
  // such as target/7/12/ be created even if target/7/ has gone.
  fs::create_directory(m_targetFolder, error);
  // create_directory returns false for a folder that is already there, hence the second test.
  if (fs::create_directory(folder, error) || fs::is_directory(folder, error)) return true;
  Error("CreateDirectory error folderpath: ", folder.c_str());
  return false;
}

// A non-null result is a marker the caller now holds and must close. With wait set the call can
// block for up to kMarkerWaitMs, so the per-frame copy passes false.
os::NamedEventHandle CSongFileManager::HaveOtherClient(const std::string& name, bool wait) {
  os::NamedEventCreation how = os::NamedEventCreation::kFailed;
  os::NamedEventHandle event = os::CreateNamedEvent(name.c_str(), &how);
  if (how == os::NamedEventCreation::kFailed) {
    Error("HaveOtherClient  CreateEventA error ", errno, " eventname:", name.c_str());
    return nullptr;
  }
  if (how == os::NamedEventCreation::kExists) {
    // The holder's release ends the wait; nothing else would.
    return wait ? os::WaitForNamedEvent(name.c_str(), kMarkerWaitMs) : nullptr;
  }
  return event;
}

bool CSongFileManager::SetupFolders() {
  // Taken once, so that the cache folder, the target folder and both marker names carry the same
  // number even when it comes from the tick count.
  const std::string user = UserNumber();
  m_cacheFolder = m_moduleFolder + "cache/";
  m_targetFolder = m_moduleFolder + "target/";
  CreateDir(m_cacheFolder);
  CreateDir(m_targetFolder);
  m_singleClientEvent = HaveOtherClient(kSingleClientEvent, false);
  if (m_singleClientEvent == nullptr) {
    // Another process is first, so this one takes a marker with the user number appended and moves
    // into its own cache: for user 7, cache/7/. The shared cache/ above was created already, as
    // CreateDir needs the parent.
    m_singleClientEvent = HaveOtherClient(std::string(kSingleClientEvent) + user, false);
    m_cacheFolder += user + "/";
    m_firstClient = false;
  } else {
    m_firstClient = true;
    // Only the first client clears old target folders. This runs before the user's own target
    // folder is created below, so a leftover one is emptied before it is used again.
    DeleteTargentFolder();
  }
  // If this user's old folder was just cleared, its marker is already held in
  // m_deletedFolderEvents, so the result here is not checked for null.
  m_targetFolderEvent = HaveOtherClient(std::string(kTargetFolderEvent) + user, false);
  m_targetFolder += user + "/";
  CreateDir(m_cacheFolder);
  return CreateDir(m_targetFolder);
}

void CSongFileManager::DeleteTargentFolder() {
  Info("CSongFileManager::DeleteTargentFolder start ");
  const std::uint32_t start = os::GetTickCount();
  const std::string root = m_moduleFolder + "target/";
  std::error_code error;
  // The names are collected before anything is deleted, because removing entries during a
  // directory walk leaves it unspecified what the iterator still sees.
  std::vector<std::string> folders;
  for (fs::directory_iterator it(root, error), end; !error && it != end; it.increment(error))
    if (it->is_directory(error) && !it->is_symlink(error)) folders.push_back(it->path().filename().string());
  for (const std::string& folder : folders) {
    os::NamedEventHandle event = HaveOtherClient(std::string(kTargetFolderEvent) + folder, false);
    if (event == nullptr) continue;  // a running client's
    kovDeleteDirRecursive(root + folder + "/", true, true, true, true);
    Info("CSongFileManager::kovDeleteDirRecursive : ", (root + folder).c_str());
    // The marker is kept rather than closed, so the folder's name stays claimed until the
    // destructor runs.
    m_deletedFolderEvents.push_back(event);
  }
  Info("CSongFileManager::DeleteTargentFolder end use tick ", os::GetTickCount() - start);
}

void CSongFileManager::Shutdown() {
  os::CloseNamedEvent(m_singleClientEvent);
  // Cleared so that the destructor does not release the same handle a second time.
  m_singleClientEvent = nullptr;
  Cleanup();
}

void CSongFileManager::Cleanup() {
  // The first client's cache is kept for the next run. An empty path means Init has not run, and
  // there is nothing to delete.
  if (m_firstClient || m_cacheFolder.empty()) return;
  kovDeleteDirRecursive(m_cacheFolder, true, true, true, true);
}

// Gives the target file if it is there, else the file under root, copied into the target folder
// when copy is set. For relative "12/12.xml" the folder part is "12/" and the marker is named
// "12.xml". root is joined directly, so it must end with a separator.
bool CSongFileManager::GetFilePath(const std::string& relative, const std::string& root, bool copy, std::string* path,
                                   std::int64_t minimum) {
  const auto [folder, name] = SplitPath(relative);
  const std::string target = m_targetFolder + folder + name;
  if (FileValid(target, minimum)) {
    *path = target;
    return true;
  }
  const std::string source = root + relative;
  if (!FileValid(source, minimum)) return false;
  // SaveFileToRecource uses the same kind of marker, the bare file name, so the two copy
  // directions exclude each other across processes. When the holder does not let go in time the
  // lookup fails.
  os::NamedEventHandle marker = HaveOtherClient(name, true);
  if (marker == nullptr) return false;
  if (copy) {
    if (!CreateDir(m_targetFolder + folder))
      Error("CSongFileManager::GetFilePath create dir error: ", (m_targetFolder + folder).c_str(),
            "laster errorid: ", errno);
    std::error_code error;
    // With no overwrite option, a target file that has appeared since the first check is left as
    // it is.
    fs::copy_file(source, target, fs::copy_options::none, error);
    // copy_file carries the permissions over, so a write-protected source gives a write-protected
    // copy, which a later SaveFile could not open for writing.
    ClearReadOnly(target);
    ClearReadOnly(source);
    *path = target;
  } else {
    *path = source;
  }
  os::CloseNamedEvent(marker);
  return true;
}

bool CSongFileManager::GetOggFilePath(const char* file_name, std::string* path) {
  if (file_name == nullptr || !IsBareName(file_name, {".ogg"})) return RefuseName("GetOggFilePath", file_name);
  // No copy is made, so the path may lie in the ogg folder itself. A song of fewer than 100 bytes
  // is deleted and counts as not found.
  return GetFilePath(file_name, CTransCenter::Instance()->GetOggFolder(), false, path, 100);
}

bool CSongFileManager::GetLevelFilePath(std::uint32_t song_id, const char* level_file_name, std::string* path) {
  if (level_file_name == nullptr || !IsBareName(level_file_name, {".xml", ".xm6", ".zip"}))
    return RefuseName("GetLevelFilePath", level_file_name);
  const std::string relative = std::to_string(song_id) + "/" + level_file_name;
  // The requested extension only has to be valid; it is then dropped. For song 12 and "12.zip" the
  // base is "12/12", and "12/12.xm6" is tried before "12/12.xml". The id is all digits, so the
  // first dot is in the name.
  const std::string base = relative.substr(0, relative.find('.'));
  const std::string level_folder = CTransCenter::Instance()->GetLevelFolder();
  // A minimum of -1 skips the size check, so level files are not deleted for being short.
  return GetFilePath(base + ".xm6", level_folder, true, path, -1) ||
         GetFilePath(base + ".xml", level_folder, true, path, -1);
}

bool ReadFileToBuf(const std::string& path, CDynamicStreamBuf& buffer) {
  buffer.Clear();
  const gsl::owner<std::FILE*> file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  std::vector<char> chunk(kReadChunk);
  // Each chunk is written at the buffer's current end: a file of 20000 bytes arrives as 8192, 8192
  // and 3616.
  for (std::size_t read; (read = std::fread(chunk.data(), 1, chunk.size(), file)) > 0;)
    buffer.Write(chunk.data(), buffer.Size(), static_cast<std::uint32_t>(read));
  std::fclose(file);
  return true;
}

bool CSongFileManager::GetLevelFile(std::uint32_t song_id, const char* level_file_name, CDynamicStreamBuf& buffer,
                                    std::string* digest) {
  const char* name = level_file_name != nullptr ? level_file_name : "";
  std::string path;
  // Cleared before the first step that can fail, so no early return leaves an old digest behind.
  if (digest != nullptr) digest->clear();
  if (!GetLevelFilePath(song_id, level_file_name, &path)) {
    Info("CSongFileManager::GetLevelFile GetLevelFilePath no file:", name);
    return false;
  }
  if (!ReadFileToBuf(path, buffer)) {
    Error("CSongFileManager::GetLevelFile ReadFileToBuf error:", name);
    return false;
  }
  Info("CSongFileManager::GetLevelFile ", name, " SUCCESS");
  // m_digest is a member reused by each call, so two threads must not run this on the same object
  // at once.
  m_digest.Compute(buffer.Data(), buffer.Size());
  if (digest != nullptr) *digest = m_digest.ToHex();
  return true;
}

bool CSongFileManager::SaveFile(const std::string& path, const CDynamicStreamBuf& buffer) {
  ClearReadOnly(path);
  const gsl::owner<std::FILE*> file = std::fopen(path.c_str(), "wb+");
  if (file == nullptr) {
    Error("SaveFile fopen = NULL filename:", path.c_str());
    return false;
  }
  // An empty buffer skips fwrite and still succeeds, leaving an empty file.
  const std::size_t written = buffer.Size() > 0 ? std::fwrite(buffer.Data(), 1, buffer.Size(), file) : 0;
  // fwrite may only fill the stream's buffer, so a full disk can show up as late as fclose; its
  // result counts as part of the write.
  const bool closed = std::fclose(file) == 0;
  if (written < buffer.Size() || !closed) {
    Error("SaveFile fwrite error filename:", path.c_str(), "size:", buffer.Size(), "write_len:", written);
    return false;
  }
  return true;
}

bool CSongFileManager::SaveLevelFile(const char* file_name, const CDynamicStreamBuf& buffer, std::string* path) {
  if (file_name == nullptr || !IsBareName(file_name, {".xml", ".xm6", ".zip"}))
    return RefuseName("SaveLevelFile", file_name);
  const std::string name = file_name;
  return name.find(".zip") != std::string::npos ? SaveLevelFileXml(name, buffer, path)
                                                : SaveLevelFileDirect(name, buffer, path);
}

bool CSongFileManager::SaveLevelFileDirect(const std::string& name, const CDynamicStreamBuf& buffer,
                                           std::string* path) {
  // The song id comes from the file name, and it picks the folder both here and in the level
  // folder.
  const auto song_id = static_cast<std::uint32_t>(SongIdFromLevelFileName(name));
  const std::string folder = m_targetFolder + std::to_string(song_id) + "/";
  CreateDir(folder);
  const std::string file = folder + name;
  if (!SaveFile(file, buffer)) {
    Error("CSongFileManager::SaveLevelFileXml  SaveBufToFile error: ", file.c_str());
    return false;
  }
  if (path != nullptr) *path = file;
  QueueCopyToResource(song_id, name, file);
  return true;
}

bool CSongFileManager::SaveLevelFileXml(const std::string& name, const CDynamicStreamBuf& buffer, std::string* path) {
  const auto song_id = static_cast<std::uint32_t>(SongIdFromLevelFileName(name));
  const std::string folder = m_targetFolder + std::to_string(song_id) + "/";
  CreateDir(folder);
  const std::string archive = folder + name;
  if (!SaveFile(archive, buffer)) {
    Error("CSongFileManager::SaveLevelFileXml  SaveBufToFile error: ", archive.c_str());
    return false;
  }
  // Set before the extraction, so the caller gets the archive's path, not that of an extracted
  // file, even when extracting fails.
  if (path != nullptr) *path = archive;
  Info("unzipfile levelfile btickcount: ", os::GetTickCount());
  const int extracted = g_ExtractArchive(archive.c_str(), folder.c_str());
  Info("unzipfile levelfile tickcount: ", os::GetTickCount());
  if (extracted != kExtractDone) {
    Error("CSongFileManager::SaveLevelFileXml  unzipfile error: ", archive.c_str());
    return false;
  }
  // "12.zip" gives "12", and both 12.xml and 12.xm6 are queued without looking at which of them
  // the archive held. A missing one is logged when its copy is tried.
  const std::string base = name.substr(0, name.find('.'));
  QueueCopyToResource(song_id, base + ".xml", folder + base + ".xml");
  QueueCopyToResource(song_id, base + ".xm6", folder + base + ".xm6");
  return true;
}

bool CSongFileManager::QueueCopyToResource(std::uint32_t song_id, const std::string& name, const std::string& source) {
  const std::string folder = std::string(CTransCenter::Instance()->GetLevelFolder()) + std::to_string(song_id) + "/";
  if (!CreateDir(folder)) Error("CSongFileManager::SaveLevelFileXml  CreateDir error: ", folder.c_str());
  // Just the paths are queued; the bytes are read at copy time, so the source must still be in the
  // target folder then.
  m_pending.push_back({source, folder + name, song_id});
  return true;
}

void CSongFileManager::Update() {
  if (m_pending.empty()) return;
  const std::int64_t now = os::Time64();
  // The comparison is strict and in whole seconds: after an attempt at 100 the next comes at 106.
  // An empty queue returns earlier without touching the time.
  if (now - g_lastCopyAttempt <= kCopyIntervalSeconds) return;
  g_lastCopyAttempt = now;
  SaveFileToRecource();
}

void CSongFileManager::SaveFileToRecource() {
  Info(" need coyp to resource file count: ", m_pending.size());
  // A copy, not a reference, because the entry is popped before its paths are last used. The list
  // must not be empty; Update checks that.
  const PendingLevelCopy copy = m_pending.front();
  const std::string name = SplitPath(copy.source).second;
  os::NamedEventHandle marker = HaveOtherClient(name, false);
  if (marker == nullptr) {
    Error("SaveFileToRecource  CreateEventA error ", errno, " file: ", copy.destination.c_str());
    // The entry stays at the front and is tried again after the next interval, so a busy file also
    // holds back those behind it.
    return;
  }
  // Popped before copying, so an entry gets one real attempt; a failed copy is logged and not
  // queued again.
  m_pending.pop_front();
  ClearReadOnly(copy.destination);
  std::error_code error;
  if (fs::copy_file(copy.source, copy.destination, fs::copy_options::overwrite_existing, error)) {
    Info("SaveFileToRecource CopyFileA Success file: ", copy.destination.c_str());
  } else if (error != std::errc::file_exists) {
    Error("SaveFileToRecource CopyFileA error: ", error.value(), " file: ", copy.destination.c_str());
  }
  os::CloseNamedEvent(marker);
}

int kovDeleteDirRecursive(const std::string& folder, bool recurse, bool delete_files, bool top_level, bool remove_top) {
  std::error_code error;
  fs::directory_iterator it(folder, error);
  if (error) return -1;
  std::vector<fs::directory_entry> entries;
  for (fs::directory_iterator end; !error && it != end; it.increment(error)) entries.push_back(*it);
  // The listing broke off midway; nothing has been deleted at this level yet.
  if (error) return -4;
  for (const fs::directory_entry& entry : entries) {
    // A link is an entry like a file: removed, never walked into.
    const bool link = entry.is_symlink(error);
    if (!link && entry.is_directory(error)) {
      if (!recurse) continue;
      // top_level is false for sub-folders, so with delete_files set each one is removed once
      // emptied, whatever remove_top says. The first failure ends the whole walk and is passed up.
      const int result = kovDeleteDirRecursive(entry.path().string() + "/", recurse, delete_files, false, remove_top);
      if (result != 0) return result;
    } else {
      if (!link) ClearReadOnly(entry.path().string());
      // remove also returns false for an entry that is already gone, so a file deleted meanwhile
      // by another process ends the walk with -2.
      if (delete_files && !fs::remove(entry.path(), error)) return -2;
    }
  }
  // This comes last because remove only takes an empty folder; sub-folders skipped for lack of
  // recurse make it fail with -3.
  if (delete_files && (!top_level || remove_top) && !fs::remove(folder, error)) return -3;
  return 0;
}

}  // namespace KOV_CLIENT
