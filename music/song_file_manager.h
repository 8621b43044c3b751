#pragma once
// Where the client keeps the level files (note charts) and song files it
// fetches. Each client process has a cache folder and a per-user target
// folder under the module folder (the host executable's):
//
//   <module>/cache/              the first client's cache
//   <module>/cache/<U>/          a second client's, removed at its shutdown
//   <module>/target/<U>/         user U's target folder
//   <target>/<song id>/<name>    a level file written here
//   <level folder>/<song id>/    where level files are copied, one about
//                                every 6 s (the system clock's seconds)
//
// A level file is looked up in the target folder first, then in the level
// folder (and copied into the target folder). Two client processes may run
// side by side: named markers (os/named_event.h) say which process is the
// first, which target folders are in use and which level file a process is
// copying. Level and song names from outside must be bare file names with
// one of the store's extensions; any other fails with an error line.
#include <cstdint>
#include <list>
#include <string>

#include "music/md5_digest.h"
#include "os/named_event.h"

class CDynamicStreamBuf;

namespace KOV_CLIENT {

struct PendingLevelCopy {
  std::string source;       // in the target folder
  std::string destination;  // in the level folder
  std::uint32_t song_id = 0;
};

class CSongFileManager {
 public:
  static constexpr const char* kSingleClientEvent = "kov.zk2.client_single.event_xasdfijldf";
  static constexpr const char* kTargetFolderEvent = "zk2_target_folder_event_name.event_xasdfijldf";
  // A marker held by another process is waited for this long.
  static constexpr std::uint32_t kMarkerWaitMs = 2000;
  static constexpr std::int64_t kCopyIntervalSeconds = 5;

  CSongFileManager() = default;
  // Lets go of the markers it holds.
  virtual ~CSongFileManager();
  CSongFileManager(const CSongFileManager&) = delete;
  CSongFileManager& operator=(const CSongFileManager&) = delete;

  // Tests: the module folder Init uses instead of the executable's.
  void SetModuleFolder(const std::string& folder);
  // The module folder, then the folders and markers (SetupFolders).
  void Init();
  // Lets go of the single-client marker, then Cleanup.
  void Shutdown();
  // The per-frame step: a pending copy when more than 5 s have passed.
  void Update();

  bool GetOggFilePath(const char* file_name, std::string* path);
  bool GetLevelFilePath(std::uint32_t song_id, const char* level_file_name, std::string* path);
  // The level file's bytes and their MD5 as 32 lower-case hex digits
  // (empty on failure).
  bool GetLevelFile(std::uint32_t song_id, const char* level_file_name, CDynamicStreamBuf& buffer, std::string* digest);
  // A name with ".zip" is written and extracted, any other written as it
  // is; its level files are queued for copying. False when a step failed.
  bool SaveLevelFile(const char* file_name, const CDynamicStreamBuf& buffer, std::string* path);

  const std::string& GetModuleFolder() const { return m_moduleFolder; }
  const std::string& GetCacheFolder() const { return m_cacheFolder; }
  const std::string& GetTargetFolder() const { return m_targetFolder; }
  bool IsFirstClient() const { return m_firstClient; }
  const std::list<PendingLevelCopy>& PendingCopies() const { return m_pending; }

  // (folder with its last separator, file name) of path; no separator: "".
  static std::pair<std::string, std::string> SplitPath(const std::string& path);
  // The length of the file, 0 when it cannot be opened.
  static std::int64_t GetFileSize(const char* path);
  // False when path is no file; true when minimum < 0 or the file has at
  // least that many bytes; otherwise the file is deleted and false.
  static bool FileValid(const std::string& path, std::int64_t minimum);

 private:
  bool SetupFolders();
  void DeleteTargentFolder();
  void Cleanup();
  bool CreateDir(const std::string& folder);
  // The marker of name, or null when another process holds it (after
  // waiting for it when wait is set) or it cannot be made (logged).
  os::NamedEventHandle HaveOtherClient(const std::string& name, bool wait);
  bool GetFilePath(const std::string& relative, const std::string& root, bool copy, std::string* path,
                   std::int64_t minimum);
  bool SaveFile(const std::string& path, const CDynamicStreamBuf& buffer);
  bool SaveLevelFileDirect(const std::string& name, const CDynamicStreamBuf& buffer, std::string* path);
  bool SaveLevelFileXml(const std::string& name, const CDynamicStreamBuf& buffer, std::string* path);
  bool QueueCopyToResource(std::uint32_t song_id, const std::string& name, const std::string& source);
  void SaveFileToRecource();

  std::string m_moduleFolder;
  std::string m_cacheFolder;
  std::string m_targetFolder;
  bool m_firstClient = false;
  os::NamedEventHandle m_singleClientEvent = nullptr;
  os::NamedEventHandle m_targetFolderEvent = nullptr;
  Md5Digest m_digest;
  std::list<PendingLevelCopy> m_pending;
  // The markers of the target folders this process deleted, held while it runs.
  std::list<os::NamedEventHandle> m_deletedFolderEvents;
  std::string m_moduleFolderOverride;
};

// The recursive delete: the entries of folder (ending with a
// separator), sub-folders when recurse is set, files when delete_files is
// set, the folder itself when it is not the top or remove_top is set. A link
// is removed as a link, never followed. 0, or -1 no listing, -2 a file not
// removed, -3 a folder not removed.
int kovDeleteDirRecursive(const std::string& folder, bool recurse, bool delete_files, bool top_level, bool remove_top);

// Reads the file into buffer in 8192-byte chunks; false when it cannot be opened.
bool ReadFileToBuf(const std::string& path, CDynamicStreamBuf& buffer);

}  // namespace KOV_CLIENT
