#pragma once
// The module's process-wide chunk allocator: heap chunks, an index of the
// free ones and a pool of index nodes. No code of the module allocates from
// it, so it holds nothing from load to exit: the module only sets it up when
// it is loaded (emptied, exit step registered) and tears it down at exit.

struct BlockPoolState {
  int chunks = 0;       // chunks taken from the heap
  int free_chunks = 0;  // chunks in the free index
  long long free_bytes = 0;
  int nodes_allocated = 0;  // index nodes carved, 128 per node block
  int nodes_in_use = 0;
  bool exit_step_registered = false;
};

// The state as the load step left it.
const BlockPoolState& g_GetBlockPoolState();
