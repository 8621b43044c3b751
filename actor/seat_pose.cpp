/*
 * Replaces a pose's target, dropping the block pending for the old one.
 */
#include "actor/seat_pose.h"

namespace KOV_CLIENT {

void SeatPose::Set(float px, float py, float pz, float pw) {
  m_block.reset();
  x = px;
  y = py;
  z = pz;
  w = pw;
  flag = 0;
}

}  // namespace KOV_CLIENT
