#include "core/pool/block_pool.h"

#include <cstdlib>

namespace {

BlockPoolState g_state;

// With nothing ever allocated there is no chunk to return to the heap and no
// node block to free; the teardown is the reset.
void TearDown() { g_state = BlockPoolState(); }

// The load step: runs with the module's static initialisers.
const bool kSetUp = [] {
  g_state = BlockPoolState();
  g_state.exit_step_registered = std::atexit(TearDown) == 0;
  return true;
}();

}  // namespace

const BlockPoolState& g_GetBlockPoolState() { return g_state; }
