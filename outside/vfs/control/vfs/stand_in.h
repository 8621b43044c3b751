#pragma once
// Controls of the stand-in store that the real library does not have: where
// the store and the download server lie, and how downloads go. The module
// never includes this.
#include <cstdint>
#include <string>
#include <vector>

namespace VFS {

// The folder that holds the store's files. Until set, it is the environment
// variable KOV_VFS_ROOT when present, else the "resources" folder beside the
// folder of this library (dist/resources for dist/bin). An empty root restores
// that default.
void SetStoreRoot(const std::string& root);
std::string StoreRoot();
// The download side's checks of what the store holds (FileNeedToUpdate) read
// each folder of the store once and then follow the stand-in's own writes;
// whoever writes or removes files of the store's folder behind it (a test)
// calls this before the next check. Setting the root does the same.
void RescanStore();

// The folder that this process's own download server serves over HTTPS
// (its files lie at the paths they take in the store), when no other server
// is named: that server starts at the first download call that needs it.
// Until set, KOV_VFS_REMOTE when present, else the "remote" folder beside
// the folder of this library (dist/remote, which the build makes). An empty
// root restores that default. Setting it stops the server of the earlier
// folder and forgets its index.
void SetRemoteRoot(const std::string& root);
std::string RemoteRoot();

// The download server to use: its base URL ("https://host:port") and the
// one certificate to trust (PEM). Until set, the environment's
// KOV_VFS_SERVER and KOV_VFS_SERVER_CA (a certificate file) when the first
// is present, else this process's own server. An empty URL restores that
// default. The index is fetched anew.
void SetDownloadServer(const std::string& base_url, const std::string& ca_pem);
// The base URL of the server in use ("https://host:port"), starting this
// process's own when no other is named; empty (with the error line) when
// there is none, so that tests can build the URLs a module would be given.
std::string DownloadServerUrl();

// What every transfer is held to; a limit of 0 is none.
struct TransferLimits {
  // The most bytes a file may have: an answer that announces more fails
  // before its body, and so do bytes coming past it. A file the server's
  // index lists is held to its listed size instead.
  std::uint64_t max_bytes = std::uint64_t{256} << 20;
  // The fewest bytes a second a transfer must bring over min_rate_seconds.
  std::uint32_t min_rate = 1024;
  std::uint32_t min_rate_seconds = 30;
  // The longest a transfer may take, in seconds.
  std::uint32_t deadline_seconds = 600;
};
// The limits of the transfers that start from now on. A process starts
// with the defaults above, each replaced by the environment's
// KOV_VFS_MAX_BYTES, KOV_VFS_MIN_RATE, KOV_VFS_MIN_RATE_SECONDS or
// KOV_VFS_DEADLINE_SECONDS when that is a number (StartingTransferLimits).
void SetTransferLimits(const TransferLimits& limits);
TransferLimits CurrentTransferLimits();
TransferLimits StartingTransferLimits();

// What the process's transfers brought into the store since it started (or
// since ResetTransferTotals): the files that landed, their bytes, how many
// of them were checked against the server's index (size and SHA-256) on
// the way, and the transfers that failed, a check or otherwise.
struct TransferTotals {
  int files = 0;
  std::uint64_t bytes = 0;
  int verified = 0;
  int failed = 0;
};
TransferTotals CurrentTransferTotals();
void ResetTransferTotals();

// While set, every Hfread delivers nothing (a medium that fails under the
// reader), so that tests see how readers take a short read.
void SetFailingReads(bool failing);

// The names Hfopen was asked to open, in order, found or not; the latest
// 4096. Readers that must open nothing are checked against it.
std::vector<std::string> OpenedNames();
void ClearOpenedNames();

// How the tasks of a store name end (the name compared as the store reads
// it, so "a/b" and "a\\b" are one; a task fetched under its packed name
// takes either name's outcome): fetched (the default), failed, held (no
// step while held; set another outcome to let it go on), failed after an
// error report with code 7, or refused (AddTask answers false).
enum class TaskOutcome { kFetch, kFail, kHold, kError7, kRefuse };
void SetTaskOutcome(const std::string& name, TaskOutcome outcome);
// Every name back to kFetch, tasks paced at 4 Updates, the transfer limits
// the process started with, journal emptied.
void ResetDownloads();
// Paced tasks (updates >= 1) report as if each Update moved them that share
// of the way (4: 25, 50, 75) and end at their last, which waits for the
// transfer when it has not ended by then (up to 10 s, else it fails), so
// that a test's Updates decide what has arrived. 0: unpaced, as the library
// runs (and a process starts): progress as the bytes arrive, the end at the
// Update that finds the transfer over.
void SetUpdatesPerTask(int updates);

// The download calls in order: "FileNeedToUpdate(<name>)",
// "CreateDownload(<priority>,<speed>)", "AddTask(<name>)=<id or refused>",
// "AddUrlTask(<url>,<local path>)=<id or refused>",
// "CancelTask(<id>)", "Release", and the store's calls of the installed name
// convertor, "ToPackedName(<name>)=<packed name>" (" refused" appended when
// the store refuses the packed name, "=-1" when the convertor fails), made
// whenever the store or a download lacks a name as given; the latest 4096.
std::vector<std::string> DownloadJournal();
// Downloads not released, and their tasks not yet ended.
int LiveDownloads();
int LiveTasks();
// The order value a task not yet ended was added with; -1 for another id.
int TaskOrder(std::uint32_t task_id);

}  // namespace VFS
