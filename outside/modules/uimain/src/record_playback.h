#pragma once
// What the module plays back of a recorded round the stage hands it: the
// round, its sections and its players, each said in the run's log.
class GameInfo;

namespace uimain {

// One line for the round and its sections, then one per player.
void SayRecordPlayback(const GameInfo& record);

}  // namespace uimain
