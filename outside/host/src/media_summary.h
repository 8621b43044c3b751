#pragma once
// The run's summary lines of its downloads and music, in the words
// kvzk2_game prints them ("downloads: 5 files, 0.1 MB over HTTPS, all
// verified; 1 archive extracted (2 files)", "music: song 90000001 played 7
// s"), from what the host saw: the store's transfer totals, what the
// UI-main module's song book journalled and the host's music player.
#include <string>
#include <vector>

#include "host/headless_host.h"
#include "vfs/stand_in.h"

namespace kvzk2_game {

std::vector<std::string> MediaSummary(const std::vector<std::string>& ui_main_journal,
                                      const VFS::TransferTotals& downloads, const headless_host::MusicPlayed& music);

}  // namespace kvzk2_game
