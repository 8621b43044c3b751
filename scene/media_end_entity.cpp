/*
 * Supplies the serial ids and the default behaviour that derived entities override.
 */
#include "scene/media_end_entity.h"

#include <atomic>
#include <utility>

#include "scene/actor.h"
#include "scene/entity_kinds.h"

namespace KOV_CLIENT {
namespace {

// The renderer tells submitted models and lights apart by these.
std::atomic<std::uint32_t> g_next_serial_id{10000};

}  // namespace

// The atomic add gives concurrent constructors different ids; relaxed order is enough because no
// other data depends on the counter.
CMediaEndEntity::CMediaEndEntity(CGraphicsResMng* resMng, const std::string& name)
    : m_name(name), m_resMng(resMng), m_serialId(g_next_serial_id.fetch_add(1, std::memory_order_relaxed)) {}

CMediaEndEntity::~CMediaEndEntity() = default;

std::uint32_t CMediaEndEntity::PeekNextSerialId() { return g_next_serial_id.load(std::memory_order_relaxed); }

int CMediaEndEntity::GetKind() const { return entity_kind::kMediaEnd; }

bool CMediaEndEntity::IsKindOf(int kind) const { return kind == entity_kind::kMediaEnd; }

void CMediaEndEntity::Update(float elapsedMs) {
  if (!m_active) return;
  // Replaces the frame time instead of adding to it: with 40 pending and 16 elapsed, OnUpdate gets
  // 40 and the next call 16 again. An inactive entity keeps its pending time.
  if (m_pendingTime.has_value()) {
    elapsedMs = *m_pendingTime;
    m_pendingTime.reset();
  }
  OnUpdate(elapsedMs);
}

void CMediaEndEntity::OnNotify(std::intptr_t) {}

bool CMediaEndEntity::Render(CRenderSystem*, bool) { return false; }

void CMediaEndEntity::SetEngineParams(const float*, int) {}

void CMediaEndEntity::SetName(const std::string& name) {
  // The actor gets the old name because the entity already carries the new one.
  const std::string old = std::exchange(m_name, name);
  if (m_actor != nullptr) m_actor->EntityRenamed(this, old);
}

void CMediaEndEntity::DetachFromScene(CSceneEntity*) { m_scene = nullptr; }

void CMediaEndEntity::SetVisible(bool) {}

void CMediaEndEntity::SetShown(bool) {}

void CMediaEndEntity::OnUpdate(float) {}

}  // namespace KOV_CLIENT
