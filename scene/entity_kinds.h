#pragma once
// The entity kinds (CMediaEndEntity::GetKind and IsKindOf) and the bits of
// an engine object's render-flag word that the entity layer writes. The
// numbers are part of the interface: other subsystems test them.

namespace KOV_CLIENT {

namespace entity_kind {
inline constexpr int kMediaEnd = 1;
inline constexpr int kMovable = 4;  // IMoveEntity; no class answers it
inline constexpr int kMedia = 5;    // IMediaEntity; no class answers it
inline constexpr int k3D = 6;
inline constexpr int kPrePassLight = 12;
inline constexpr int kWimbleLight = 13;
inline constexpr int kPointLight = 14;
inline constexpr int kDirectionLight = 15;
inline constexpr int kAreaLight = 16;
inline constexpr int kModel = 22;
inline constexpr int kAvatar = 23;
inline constexpr int kCamera = 25;
inline constexpr int kEffect = 26;
inline constexpr int kSystem = 36;
inline constexpr int kLightmapAdjust = 37;
inline constexpr int kSkeletonModel = 38;
inline constexpr int kAvatarSkeletonModel = 39;
// From here up, kinds of classes that register a releaser with the factory.
inline constexpr int kFirstRegistered = 40;
}  // namespace entity_kind

namespace render_flag {
inline constexpr unsigned kCastShadow = 0x100;
inline constexpr unsigned kDisplaySwitchA = 0x400;
inline constexpr unsigned kDisplaySwitchB = 0x800;
inline constexpr unsigned kLayer = 0x1000;
inline constexpr unsigned kFakeLightSpot = 0x2000;
inline constexpr unsigned kModelHighLight = 0x4000;
inline constexpr unsigned kHidden = 0x8000;
inline constexpr unsigned kLightmap = 0x20000;
inline constexpr unsigned kHighLight = 0x80000;
inline constexpr unsigned kSelected = 0x100000;
}  // namespace render_flag

}  // namespace KOV_CLIENT
