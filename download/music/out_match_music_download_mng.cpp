/*
 * The step has an empty body, so calling it changes nothing.
 */
#include "download/music/out_match_music_download_mng.h"

namespace KOV_CLIENT {

void COutMatchMusicDownloadMng::Update() {}

}  // namespace KOV_CLIENT
