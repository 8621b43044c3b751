#include "client_flow/custom_text/custom_text_manager.h"

#include "actor/human_actor_ex.h"
#include "scene/actor_manager.h"

namespace KOV_CLIENT {
namespace {

ICustomTextManager* MakeManager(TUIWnd* scene, ActorManager* actors) { return new CustomTextManager(scene, actors); }

// The scene windows find the maker installed when they make their manager.
[[maybe_unused]] const bool g_installed = (g_SetCustomTextManagerMaker(&MakeManager), true);

// Erases (name, key) of a two-level table, deleting its value, and the
// name's entry once it holds nothing.
template <class Table>
void EraseEntry(Table& table, const std::string& name, std::int32_t key) {
  const auto actor = table.find(name);
  if (actor == table.end()) return;
  const auto slot = actor->second.find(key);
  if (slot == actor->second.end()) return;
  delete slot->second;
  actor->second.erase(slot);
  if (actor->second.empty()) table.erase(actor);
}

}  // namespace

CustomTextManager::CustomTextManager(TUIWnd* scene, ActorManager* actors)
    : m_scene(scene), m_actors(actors), m_factory(scene, actors) {}

CustomTextManager::~CustomTextManager() {
  for (auto& [name, slots] : m_windows)
    for (auto& [key, window] : slots) delete window;
  for (auto& [name, slots] : m_texts)
    for (auto& [key, record] : slots) delete record;
}

bool CustomTextManager::ShowActorText(const std::string& actorName, std::int32_t key, CustomTextInfo* info) {
  if (actorName.empty() || info == nullptr) return false;
  I_CustomTextWnd*& window = m_windows[actorName][key];
  if (window == nullptr) {
    window = m_factory.Create(info->kind);
    ++m_changes;
  }
  if (window == nullptr) {
    // No window of that kind: nothing stays behind for the pair.
    EraseEntry(m_windows, actorName, key);
    ++m_changes;
    return false;
  }
  if (!window->Show(actorName, key, info->part_name, info->sub_part_name, info->texture_name, info->font,
                    info->content))
    return false;
  CustomTextInfo*& stored = m_texts[actorName][key];
  if (stored != info) delete stored;
  stored = info;
  return true;
}

void CustomTextManager::Update(std::uint32_t frame) {
  if (m_orderMadeAt != m_changes) MakeOrder();
  const std::uint64_t changes = m_changes;
  for (std::size_t at = 0; at < m_order.size(); ++at) {
    m_order[at].window->Update(frame);
    if (m_changes != changes) {
      UpdateAfterChange(at, frame);
      return;
    }
  }
}

void CustomTextManager::MakeOrder() {
  m_order.clear();
  m_orderNames.clear();
  for (const auto& [name, slots] : m_windows) {
    const auto actor = static_cast<std::uint32_t>(m_orderNames.size());
    m_orderNames.push_back(name);
    for (const auto& [key, window] : slots) m_order.push_back({window, actor});
  }
  m_orderMadeAt = m_changes;
}

void CustomTextManager::UpdateAfterChange(std::size_t at, std::uint32_t frame) {
  const std::uint32_t actor = m_order[at].actor;
  std::string after = m_orderNames[actor];
  std::vector<I_CustomTextWnd*> copy;
  for (std::size_t next = at + 1; next < m_order.size() && m_order[next].actor == actor; ++next)
    copy.push_back(m_order[next].window);
  for (I_CustomTextWnd* window : copy) window->Update(frame);
  // Each next actor is found by name, so that a window may take its own
  // actor's entry away.
  for (auto it = m_windows.upper_bound(after); it != m_windows.end(); it = m_windows.upper_bound(after)) {
    after = it->first;
    copy.clear();
    for (const auto& [key, window] : it->second) copy.push_back(window);
    for (I_CustomTextWnd* window : copy) window->Update(frame);
  }
}

void CustomTextManager::RemoveActorWnd(const std::string& actorName, std::int32_t key) {
  EraseEntry(m_windows, actorName, key);
  ++m_changes;
}

void CustomTextManager::RemoveActorText(const std::string& actorName, std::int32_t key) {
  EraseEntry(m_texts, actorName, key);
}

void CustomTextManager::RefreshAll() {
  for (auto& [name, slots] : m_windows)
    for (auto& [key, window] : slots) delete window;
  m_windows.clear();
  ++m_changes;
  // The records stay here too: when the actor's next frames offer them
  // again, the window made anew finds its record already stored. A newer
  // text the actor has queued for a slot stays queued: handing the shown
  // one back would drop it (and leak it, since nobody else holds it); once
  // shown, it replaces the stored record.
  for (const auto& [name, slots] : m_texts) {
    auto* human = m_actors != nullptr ? dynamic_cast<CHumanActorEx*>(m_actors->FindActor(name.c_str())) : nullptr;
    if (human == nullptr) continue;
    for (const auto& [key, record] : slots)
      if (human->getPendingCustomText(key) == nullptr) human->setCustomText(key, record);
  }
}

}  // namespace KOV_CLIENT
