/*
 * Draws flat-coloured shapes through the renderer's dynamic geometry and manages the lifetime of
 * the renderer pointer and the gizmo material. DrawLines and DrawIndexed check their arguments and
 * pass them to Submit, which makes the material if there is none, fills the vertex and index
 * streams and issues the draw. The material is kept between shapes and has to be given back before
 * another renderer is stored or the system shuts down. Two helpers at the end compute a point
 * along a direction and find the renderer behind an entity.
 */
#include "scene/render_system.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/renderer.h"
#include "scene/entity_factory.h"
#include "scene/load_operations.h"
#include "scene/media_end_entity.h"

namespace KOV_CLIENT {
namespace {

constexpr const char* kDefaultGizmoFile = "..\\resources\\art\\ui\\common\\Coord2.xml";
constexpr const char* kGizmoMaterialFile = "./config/data/universal/ui/Coord2.mat";
constexpr const char* kGizmoMaterialName = "Coord2";
constexpr int kVertexStream = 0;
constexpr int kIndexStream = 1;
constexpr int kVertexFormat = 3;
// Seven 4-byte floats, x, y, z, r, g, b, a: the stride has to match the array Submit copies into
// the stream.
constexpr int kVertexBytes = 28;
// Two points for each of 360 rim segments and for each of four apex lines: 720 + 8 = 728.
constexpr std::size_t kMostPoints = 728;
constexpr std::size_t kRimPoints = 360;

}  // namespace

CRenderSystem::CRenderSystem(CGraphicsResMng* resMng) : m_resMng(resMng), m_gizmoFile(kDefaultGizmoFile) {
  m_points.resize(kMostPoints);
  m_rim.resize(kRimPoints);
}

CRenderSystem::~CRenderSystem() { Shutdown(); }

bool CRenderSystem::Init(ZARO::IRenderer* renderer) {
  m_renderer = renderer;
  return true;
}

void CRenderSystem::SetRenderer(ZARO::IRenderer* renderer) {
  // Storing the same renderer again keeps the material, so the next shape need not make a new one.
  if (renderer != m_renderer) ReleaseGizmoMaterial();
  m_renderer = renderer;
}

void* CRenderSystem::SetUserData(void* p) {
  void* previous = m_userData;
  m_userData = p;
  return previous;
}

void CRenderSystem::SetGizmoFile(const char* file) { m_gizmoFile = file != nullptr ? file : ""; }

// May run twice: the destructor calls it again after an explicit call and finds the lists empty
// and the material null.
void CRenderSystem::Shutdown() {
  DestroyActionLoads();
  ReleaseGizmoMaterial();
  m_renderer = nullptr;
}

void CRenderSystem::ReleaseGizmoMaterial() {
  if (m_gizmoMaterial == nullptr) return;
  m_gizmoMaterial->DelRef();
  m_gizmoMaterial->Destroy();
  m_gizmoMaterial = nullptr;
}

void CRenderSystem::DrawLines(const KOVVec3* points, int lineCount, const KOVColor& colour, ZARO::IRenderer* renderer) {
  if (renderer == nullptr || points == nullptr || lineCount < 1) return;
  renderer->PrepareGizmoResource(m_gizmoFile.c_str(), 0);
  // Without indices the points are taken in order, so 3 lines read points 0 to 5 as the pairs 0-1,
  // 2-3 and 4-5.
  Submit(renderer, gizmo_primitive::kLineList, points, 2 * lineCount, nullptr, 2 * lineCount, colour);
}

void CRenderSystem::DrawIndexed(int primitiveType, const KOVVec3* vertices, int vertexCount, const unsigned* indices,
                                int indexCount, const KOVColor& colour) {
  if (vertices == nullptr || indices == nullptr) return;
  Submit(m_renderer, primitiveType, vertices, vertexCount, indices, indexCount, colour);
}

bool CRenderSystem::Submit(ZARO::IRenderer* renderer, int primitiveType, const KOVVec3* vertices, int vertexCount,
                           const unsigned* indices, int indexCount, const KOVColor& colour) {
  if (renderer == nullptr || vertexCount < 1 || indexCount < 1) return false;
  if (m_gizmoMaterial == nullptr) {
    m_gizmoMaterial = renderer->CreateMaterial(kGizmoMaterialFile, kGizmoMaterialName);
    if (m_gizmoMaterial == nullptr) return false;
    // The reference taken here is the one ReleaseGizmoMaterial drops with DelRef before it calls
    // Destroy.
    m_gizmoMaterial->AddRef();
  }
  ZARO::IDynamicGeometry* geometry = renderer->GetDynamicGeometry();
  if (geometry == nullptr) return false;
  renderer->SetMaterial(m_gizmoMaterial);

  auto* out = static_cast<unsigned char*>(geometry->Lock(kVertexStream, kVertexFormat, kVertexBytes, vertexCount));
  if (out == nullptr) return false;
  for (int i = 0; i < vertexCount; ++i, out += kVertexBytes) {
    const float vertex[7] = {vertices[i].x, vertices[i].y, vertices[i].z, colour.r, colour.g, colour.b, colour.a};
    std::memcpy(out, vertex, kVertexBytes);
  }
  geometry->Unlock(kVertexStream);

  auto* index = static_cast<std::uint16_t*>(geometry->Lock(kIndexStream, -1, -1, indexCount));
  if (index == nullptr) return false;
  // An index keeps its low 16 bits, so only vertices 0 to 65535 can be addressed.
  for (int i = 0; i < indexCount; ++i)
    index[i] = static_cast<std::uint16_t>(indices != nullptr ? indices[i] : static_cast<unsigned>(i));
  geometry->Unlock(kIndexStream);

  renderer->DrawIndexedPrimitive(primitiveType, indexCount, vertexCount, 0, 0, 0, 0);
  return true;
}

void PointAlongDirection(KOVVec3& out, const KOVVec3& start, const KOVVec3& direction, float distance) {
  if (distance == 0) {
    out = start;
    return;
  }
  const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
  if (length == 0) {
    out = {0, 0, 0};
    return;
  }
  // Start (1, 0, 0), direction (0, 3, 4) and distance 10: the length is 5, k is 2 and the point is
  // (1, 6, 8). A negative distance goes backwards.
  const float k = distance / length;
  out = {start.x + direction.x * k, start.y + direction.y * k, start.z + direction.z * k};
}

ZARO::IRenderer* RendererOf(const CMediaEndEntity& entity) {
  CGraphicsResMng* manager = entity.GetGraphicsResMng();
  CRenderSystem* system = manager != nullptr ? manager->GetRenderSystem() : nullptr;
  return system != nullptr ? system->GetRenderer() : nullptr;
}

}  // namespace KOV_CLIENT
