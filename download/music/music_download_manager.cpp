/*
 * Init reports success whatever it is given; the other two do nothing.
 */
#include "download/music/music_download_manager.h"

namespace KOV_CLIENT {

bool MusicDownloadManager::Init(IHostMusicPlayer*) { return true; }

void MusicDownloadManager::Shutdown() {}

void MusicDownloadManager::Update() {}

}  // namespace KOV_CLIENT
