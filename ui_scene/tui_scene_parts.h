#pragma once
// The small records a scene window keeps beside its actors: what the pointer
// hovers, the click manager, the visibility locks, the avatars marked as
// pending and the two avatar show/hide cycles. The scene owns each of them.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace KOV_CLIENT {

class Actor;
class TUIScene;

// The avatar or pet under the pointer; empty: a null actor, two empty texts.
struct SceneHoverRecord {
  Actor* actor = nullptr;  // not owned
  std::string name;
  // For a pet: the click box hit, and whether it was the pet's main box.
  std::string boxName;
  bool mainBox = false;
};

// Made with the scene and deleted with it; nothing fills its map yet.
class TUIObbClickMgr {
 public:
  explicit TUIObbClickMgr(TUIScene* scene) : m_scene(scene) {}
  virtual ~TUIObbClickMgr() = default;

  TUIScene* GetScene() const { return m_scene; }

 private:
  std::map<std::string, std::int32_t> m_boxes;
  TUIScene* m_scene;  // not owned
};

// While a lock holds an actor's name, showing that actor waits for the lock
// to end; what was asked meanwhile is kept in requested.
struct VisibleLocker {
  static constexpr int kPets = 1;

  std::vector<std::string> names;
  TUIScene* scene = nullptr;  // not owned
  int kind = 0;               // kPets, else avatars
  std::map<std::string, bool> requested;

  // Kept whether or not the lock holds the name.
  void RecordRequest(const std::string& name, bool visible);
  bool Holds(const std::string& name) const;
  // Without a scene or names; else once every held actor that exists has
  // all its entities loaded and, for avatars, is not pending.
  bool IsFinished() const;
  // Each held name gets its requested visibility, shown when none was asked.
  void Apply();
};

// An avatar marked as pending keeps the avatar locks over its name from
// ending; the handle goes back to its owner when the mark is cleared.
class IPendingHandleOwner {
 public:
  virtual void ReleaseHandle(void* handle) = 0;

 protected:
  ~IPendingHandleOwner() = default;
};

struct PendingAvatar {
  bool pending = false;
  void* handle = nullptr;
  IPendingHandleOwner* owner = nullptr;  // not owned
};

// A timed entry that hides and shows one avatar in a rhythm; idle until
// something configures it and sets running. With D1 = showDelay and D2 =
// fadeTime on the 32-bit tick count, a cycle lasts 2 (D1 + D2) ms: the
// avatar is away from 2 D1 + D2 to its end and back D1 into the next (the
// first cycle starts at D1 + D2, so the first hiding comes D1 after the
// start). Effect A fades in as it goes and out as it returns; effects B are
// put on at each change.
struct AvatarShowHideCycle {
  std::vector<std::string> effectsA;
  std::uint32_t showDelay = 0;
  std::uint32_t fadeTime = 0;
  std::vector<std::string> effectsB;
  TUIScene* scene = nullptr;  // not owned
  std::string actorName;
  bool running = false;
  bool switchModelOption = false;
  std::uint32_t elapsed = 0;
  std::uint32_t lastTick = 0;
  std::uint32_t state = 0;

  // One step of the entry; nothing while it is not running.
  void Update();

 private:
  // One state's work; true when the next state is to run in the same call.
  bool Step();
};

}  // namespace KOV_CLIENT
