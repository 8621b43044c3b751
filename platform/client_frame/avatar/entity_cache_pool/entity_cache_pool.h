#pragma once
// The entity cache pool the game instance creates over the entity factory and
// hands to the host's engine, which steps it every frame. So far it holds no
// entity: preloading, handing out and the action loads arrive with the
// entity kinds and the render system.

namespace KOV_CLIENT {

class CEntityFactory;

class I_Entity_Cache_Pool {
 public:
  // Deletes the pool.
  virtual void Release() = 0;
  // The per-frame step: advances the entities that are still loading.
  virtual void Update() = 0;
  virtual ~I_Entity_Cache_Pool() = default;
};

class CEntityCachePool final : public I_Entity_Cache_Pool {
 public:
  // factory may be null (no render device): the pool then never creates.
  explicit CEntityCachePool(CEntityFactory* factory) : m_factory(factory) {}

  void Release() override;
  void Update() override;

  CEntityFactory* GetFactory() const { return m_factory; }

 private:
  CEntityFactory* m_factory;
};

}  // namespace KOV_CLIENT
