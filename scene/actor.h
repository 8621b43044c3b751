#pragma once
// Actor: a named object that owns entities, child actors and controls. So far
// only what the scenes use of it: its entities and its children's, in order.
#include <list>
#include <string>
#include <vector>

namespace KOV_CLIENT {

class CMediaEndEntity;

class Actor {
 public:
  explicit Actor(const std::string& name) : m_name(name) {}
  virtual ~Actor() = default;
  Actor(const Actor&) = delete;
  Actor& operator=(const Actor&) = delete;

  const std::string& GetName() const { return m_name; }
  // Not owned here yet; the entity's owner actor becomes this one.
  void AttachEntity(CMediaEndEntity* entity);
  void AddChildActor(Actor* child) { m_children.push_back(child); }
  // Appends the own entities in order, then every child's (recursively); true.
  bool CollectEntities(std::list<CMediaEndEntity*>* out) const;

 private:
  std::string m_name;
  std::vector<CMediaEndEntity*> m_entities;
  std::vector<Actor*> m_children;
};

}  // namespace KOV_CLIENT
