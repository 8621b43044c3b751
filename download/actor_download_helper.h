#pragma once
// ActorDownloadHelper: the queue of an actor's missing resources, owned by
// the actor that made it (Create), told its actor and, for a pet, its kind.
// The actor resumes it when it reloads its entity and pauses it when it
// unloads; the actor counts itself loaded only while nothing is pending.
// CancelAll comes before deletion.
//
// The least form the actors need: it queues nothing yet, so nothing is ever
// pending. The actor downloads grow it in place.
#include <cstdint>

namespace KOV_CLIENT {

class Actor;

class ActorDownloadHelper {
 public:
  static constexpr std::int32_t kKindPet = 1;

  static ActorDownloadHelper* Create() { return new ActorDownloadHelper(); }
  virtual ~ActorDownloadHelper() = default;
  ActorDownloadHelper(const ActorDownloadHelper&) = delete;
  ActorDownloadHelper& operator=(const ActorDownloadHelper&) = delete;

  virtual void SetActor(Actor* actor) { m_actor = actor; }
  virtual void SetActorKind(std::int32_t kind) { m_kind = kind; }
  virtual void CancelAll() {}
  // 0 once every download is done.
  virtual std::int32_t CountPendingRequests() { return 0; }
  // Resume starts the queue when idle; Pause stops a running download.
  virtual void Resume() { m_active = true; }
  virtual void Pause() { m_active = false; }
  virtual void OnShown() {}
  virtual void OnHidden() {}

  Actor* GetActor() const { return m_actor; }
  std::int32_t GetActorKind() const { return m_kind; }
  bool IsActive() const { return m_active; }

 protected:
  ActorDownloadHelper() = default;

 private:
  Actor* m_actor = nullptr;  // not owned: the owner
  std::int32_t m_kind = 0;
  bool m_active = false;
};

}  // namespace KOV_CLIENT
