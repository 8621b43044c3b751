/*
 * Initialises UI reflection before the game instance is constructed; a failed allocation yields
 * null.
 */
#include <new>

#include "platform/logic_frame/game/game_demo.h"
#include "ui_data/ui_data_reflection.h"

extern "C" __attribute__((visibility("default"))) KOV_CLIENT::I_Game_Instance* create_game_instance() {
  _InitZkUIReflection();
  return new (std::nothrow) KOV_CLIENT::CGameDemo();
}
