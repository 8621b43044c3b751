#pragma once
// SeatPose: the pose record of a chair's sitter: a target point, a fourth
// value, a pending block the pose code fills and a flag. Set puts a new
// target in place of whatever was pending. So far what the chairs and the
// UI camera rely on; the appearance code adds its fields here.
#include <cstdint>
#include <memory>

namespace KOV_CLIENT {

// The pending data of a pose, 52 bytes as the pose code lays it out.
struct SeatPoseBlock {
  std::uint8_t bytes[52] = {};
};

class SeatPose {
 public:
  // The pending block freed and forgotten, the four values stored, the flag cleared.
  void Set(float x, float y, float z, float w);
  // Owned from now on, in place of (and freeing) any block before it.
  void AdoptBlock(std::unique_ptr<SeatPoseBlock> block) { m_block = std::move(block); }
  const SeatPoseBlock* GetBlock() const { return m_block.get(); }

  float x = 0, y = 0, z = 0;
  float w = 0;
  std::uint8_t flag = 0;

 private:
  std::unique_ptr<SeatPoseBlock> m_block;
};

// What a character keeps of its seat: the pose record, which may be null.
struct SeatPoseHolder {
  SeatPose* pose = nullptr;  // not owned
};

}  // namespace KOV_CLIENT
