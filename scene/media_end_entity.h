#pragma once
// CMediaEndEntity: the root of every entity, also of those that wrap no
// engine object. It holds the name, the active flag, the owner actor, the
// scene, the serial id and the per-frame update entry, and answers its kind.
#include <cstdint>
#include <optional>
#include <string>

#include "core/pool/warm_blocks.h"

namespace KOV_CLIENT {

class Actor;
class CGraphicsResMng;
class CRenderSystem;
class CSceneEntity;

// Stages and avatars make entities by the hundred: from the warm blocks.
class CMediaEndEntity : public WarmHeapObject {
 public:
  // Takes the next serial id of the process (the first is 10000).
  CMediaEndEntity(CGraphicsResMng* resMng, const std::string& name);
  virtual ~CMediaEndEntity();
  CMediaEndEntity(const CMediaEndEntity&) = delete;
  CMediaEndEntity& operator=(const CMediaEndEntity&) = delete;

  virtual CGraphicsResMng* GetGraphicsResMng() const { return m_resMng; }
  virtual int GetKind() const;
  // The actor holding the entity hears of the new name.
  virtual void SetName(const std::string& name);
  virtual const char* GetName() const { return m_name.c_str(); }
  // The same text as kept, without the call or a measure of its length: the
  // actor's look-ups by name compare it for every value a load binds.
  const std::string& NameText() const { return m_name; }
  // True for the own kind and every kind the base class accepts.
  virtual bool IsKindOf(int kind) const;
  virtual bool IsActive() const { return m_active; }
  virtual void SetActive(bool active) { m_active = active; }
  // OnUpdate(elapsedMs) while active; a pending time, when set, is taken
  // in place of elapsedMs and cleared.
  virtual void Update(float elapsedMs);
  // A value the owner actor hands all its entities (the render system's
  // address among them): a whole address wide.
  virtual void OnNotify(std::intptr_t value);
  // Submits the entity to the renderer; false when it draws nothing itself.
  virtual bool Render(CRenderSystem* renderSystem, bool lightPass);
  virtual void SetActor(Actor* actor) { m_actor = actor; }
  virtual Actor* GetActor() const { return m_actor; }
  virtual void SetEngineParams(const float* values, int count);
  virtual void SetLodLevel(int level) { m_lodLevel = level; }
  virtual void AttachToScene(CSceneEntity* scene) { m_scene = scene; }
  virtual void DetachFromScene(CSceneEntity* scene);
  virtual void SetAuxName(const char* name) { m_auxName = name != nullptr ? name : ""; }
  virtual void SetVisible(bool visible);
  virtual void SetShown(bool shown);
  virtual void OnUpdate(float elapsedMs);

  // The time the next active update advances by, once; none at first
  // (scene/entity_property_accessors.h sets it for timed starts).
  void SetPendingTime(float ms) { m_pendingTime = ms; }
  std::optional<float> GetPendingTime() const { return m_pendingTime; }

  std::uint32_t GetSerialId() const { return m_serialId; }
  int GetLodLevel() const { return m_lodLevel; }
  CSceneEntity* GetScene() const { return m_scene; }
  const std::string& GetAuxName() const { return m_auxName; }
  // The serial id the next entity takes.
  static std::uint32_t PeekNextSerialId();

 protected:
  std::string m_name;
  bool m_active = true;
  CGraphicsResMng* m_resMng;
  Actor* m_actor = nullptr;
  std::uint32_t m_serialId;
  int m_lodLevel = 0;
  CSceneEntity* m_scene = nullptr;
  std::string m_auxName;
  std::optional<float> m_pendingTime;
};

}  // namespace KOV_CLIENT
