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

// The folder standing for the download server: its files lie at the paths
// they take in the store. Until set, KOV_VFS_REMOTE when present, else the
// "remote" folder beside the folder of this library (dist/remote, which the
// build makes). An empty root restores that default.
void SetRemoteRoot(const std::string& root);
std::string RemoteRoot();

// While set, every Hfread delivers nothing (a medium that fails under the
// reader), so that tests see how readers take a short read.
void SetFailingReads(bool failing);

// The names Hfopen was asked to open, in order, found or not; the latest
// 4096. Readers that must open nothing are checked against it.
std::vector<std::string> OpenedNames();
void ClearOpenedNames();

// How the tasks of a store name end (the name compared as the store reads
// it, so "a/b" and "a\\b" are one): fetched (the default), failed, held (no
// step while held; set another outcome to let it go on), or failed after an
// error report with code 7.
enum class TaskOutcome { kFetch, kFail, kHold, kError7 };
void SetTaskOutcome(const std::string& name, TaskOutcome outcome);
// Every name back to kFetch, steps back to the default, journal emptied.
void ResetDownloads();
// The Updates a task takes, at least 1 (default 4: 25, 50, 75, then 100 with
// the file written).
void SetUpdatesPerTask(int updates);

// The download calls in order: "FileNeedToUpdate(<name>)",
// "CreateDownload(<priority>,<speed>)", "AddTask(<name>)=<id or refused>",
// "CancelTask(<id>)", "Release"; the latest 4096.
std::vector<std::string> DownloadJournal();
// Downloads not released, and their tasks not yet ended.
int LiveDownloads();
int LiveTasks();

}  // namespace VFS
