#include "core/pool/block_pool.h"

#include <gtest/gtest.h>

namespace {

TEST(BlockPool, IsSetUpEmptyWhenLoaded) {
  const BlockPoolState& state = g_GetBlockPoolState();
  EXPECT_TRUE(state.exit_step_registered);
  EXPECT_EQ(state.chunks, 0);
  EXPECT_EQ(state.free_chunks, 0);
  EXPECT_EQ(state.free_bytes, 0);
  EXPECT_EQ(state.nodes_allocated, 0);
  EXPECT_EQ(state.nodes_in_use, 0);
}

}  // namespace
