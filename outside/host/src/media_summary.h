#pragma once
// The run's summary lines of its downloads, music and the home page's
// stage, in the words kvzk2_game prints them ("downloads: 5 files, 0.1 MB
// over HTTPS, all verified; 1 archive extracted (2 files)", "music: song
// 90000001 played 7 s", "stage: zk2_ui_stage, 12 objects, 4 lights, LOD
// 2"), from what the host saw: the store's transfer totals, what the
// UI-main module's song book and home scene journalled and the host's
// music player.
#include <string>
#include <vector>

#include "host/headless_host.h"
#include "vfs/stand_in.h"

namespace kvzk2_game {

std::vector<std::string> MediaSummary(const std::vector<std::string>& ui_main_journal,
                                      const VFS::TransferTotals& downloads, const headless_host::MusicPlayed& music);

}  // namespace kvzk2_game
