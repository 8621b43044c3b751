#pragma once
// The player's services of player_services.h, failing the test when the
// shipped catalogue does not load.
#include <gtest/gtest.h>

#include "ui_scene/tests/player_services.h"

namespace scene_test {

struct PlayerServicesFake : PlayerServices {
  PlayerServicesFake() { EXPECT_TRUE(loaded); }
};

}  // namespace scene_test
