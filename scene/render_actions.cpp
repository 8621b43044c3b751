// The render system's bookkeeping of the actions the entity cache pool
// loads ahead of time.
#include <algorithm>

#include "core/text/path_text.h"
#include "engine/renderer.h"
#include "scene/entity3d.h"
#include "scene/load_operations.h"
#include "scene/render_system.h"

namespace KOV_CLIENT {
namespace {

// Only kPet is told apart in the renderer's queries: another number asks for a non-pet action, as
// kHuman does, but its key carries no kind.
constexpr int kHuman = 0;
constexpr int kPet = 1;

const char* Text(const char* name) { return name != nullptr ? name : ""; }

}  // namespace

// ("run", 0, true) gives "run_HUMAN_MALE" and ("run", 2, false) gives "run_FEMALE". Pending loads
// and flags share this spelling, so a look-up in either map has to build its key here.
std::string CRenderSystem::MakeActionKey(const char* name, int kind, bool male) {
  std::string key = Text(name);
  if (kind == kHuman) key += "_HUMAN";
  if (kind == kPet) key += "_PET";
  key += male ? "_MALE" : "_FEMALE";
  return key;
}

void CRenderSystem::LoadAction(const char* name, int kind, bool male, bool sync) {
  if (m_renderer == nullptr) return;
  const char* resource = m_renderer->GetActionResource(Text(name), kind == kPet, male);
  if (resource == nullptr) return;
  std::string path = resource;
  // Normalised first, so that the update check and the load operation see one spelling of the
  // path.
  normalise_path(path);
  const bool needDownload = FileNeedToUpdate(path);
  if (m_renderer->IsActionLoaded(Text(name), kind == kPet, male)) return;
  std::string key = MakeActionKey(name, kind, male);
  if (m_pendingActions.count(key) != 0) return;
  if (!sync || needDownload) {
    ActionRecord record;
    record.actionName = Text(name);
    record.engineParam = kind;
    record.male = male;
    // m_actionLoads owns the operation and the map only points at it, so dropping a load means
    // dropping its key too.
    m_pendingActions.emplace(
        std::move(key),
        m_actionLoads.emplace_back(MakeReleased<LoadActionOperation>(needDownload, 0, record, path)).get());
  } else {
    m_renderer->LoadAction(Text(name), kind, male);
  }
}

bool CRenderSystem::IsActionSettled(const char* name, int kind, bool male) const {
  // The empty test saves building a key. Settled does not mean loaded: an action that was never
  // asked for answers true as well.
  return m_pendingActions.empty() || m_pendingActions.count(MakeActionKey(name, kind, male)) == 0;
}

void CRenderSystem::CancelActionLoad(const char* name, int kind, bool male) {
  if (m_renderer != nullptr && m_renderer->IsActionLoaded(Text(name), kind == kPet, male)) return;
  const std::string key = MakeActionKey(name, kind, male);
  const auto pending = m_pendingActions.find(key);
  if (pending == m_pendingActions.end()) return;
  // Reached only with an entry pending: a flag on an action without one stays.
  m_actionFlags.erase(key);
  LoadActionOperation* load = pending->second;
  if (load == nullptr) return;
  m_pendingActions.erase(pending);
  const auto at = std::find_if(m_actionLoads.begin(), m_actionLoads.end(),
                               [load](const Released<LoadActionOperation>& held) { return held.get() == load; });
  if (at != m_actionLoads.end()) {
    // Moved out first, the load is released at the end of this block, once the vector has closed
    // the gap.
    Released<LoadActionOperation> gone = std::move(*at);
    m_actionLoads.erase(at);
  }
}

bool CRenderSystem::ClearActionLoads() {
  // The map is rebuilt from the loads that stay. With loads A (flagged false), B (no flag) and C
  // (flagged false), B goes, C moves to slot 1 and the vector shrinks to 2.
  m_pendingActions.clear();
  std::size_t kept = 0;
  for (Released<LoadActionOperation>& load : m_actionLoads) {
    const ActionRecord& r = load->GetRecord();
    std::string key = MakeActionKey(r.actionName.c_str(), r.engineParam, r.male);
    const auto flag = m_actionFlags.find(key);
    if (flag != m_actionFlags.end() && !flag->second) {
      m_pendingActions[std::move(key)] = load.get();
      if (&m_actionLoads[kept] != &load) m_actionLoads[kept] = std::move(load);
      ++kept;
    } else {
      load.reset();
    }
  }
  m_actionLoads.resize(kept);
  return true;
}

void CRenderSystem::UpdateActionLoads() {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < m_actionLoads.size(); ++i) {
    // By index: what a load's Apply sets off may add loads.
    LoadActionOperation* load = m_actionLoads[i].get();
    const int state = load->Step();
    if (state != operation_state::kReady && state != operation_state::kDone) {
      if (kept != i) m_actionLoads[kept] = std::move(m_actionLoads[i]);
      ++kept;
      continue;
    }
    // A dead load is handed over too, so that its action no longer counts as pending.
    const ActionRecord& r = load->GetRecord();
    // The key goes before Apply runs, so that Apply already finds the action settled.
    m_pendingActions.erase(MakeActionKey(r.actionName.c_str(), r.engineParam, r.male));
    load->Apply(nullptr);
    // Reached by index again, as Apply may have grown the vector and moved its elements. Loads
    // added that way lie past i and are stepped in this same pass.
    m_actionLoads[i].reset();
  }
  m_actionLoads.resize(kept);
}

void CRenderSystem::UnloadAction(const char* name, int kind, bool male) {
  if (m_renderer != nullptr && m_renderer->IsActionLoaded(Text(name), kind == kPet, male))
    m_renderer->UnloadAction(Text(name), kind, male);
  // Comes after the unload, because CancelActionLoad returns at once while the renderer counts the
  // action as loaded.
  CancelActionLoad(name, kind, male);
}

void CRenderSystem::ReleaseActions() {
  ClearActionLoads();
  if (m_renderer != nullptr) m_renderer->ReleaseActions();
}

void CRenderSystem::SetActionFlag(const char* name, int kind, bool male, bool flag) {
  // A false flag keeps a pending load through ClearActionLoads; true acts there like no flag.
  m_actionFlags[MakeActionKey(name, kind, male)] = flag;
  if (m_renderer != nullptr) m_renderer->SetActionFlag(Text(name), kind, male, flag);
}

// Unlike ClearActionLoads this heeds no flag, so no load outlives it.
void CRenderSystem::DestroyActionLoads() {
  for (Released<LoadActionOperation>& load : m_actionLoads) load.reset();
  m_actionLoads.clear();
  m_pendingActions.clear();
  m_actionFlags.clear();
}

}  // namespace KOV_CLIENT
