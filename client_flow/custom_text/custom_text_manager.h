#pragma once
// CustomTextManager: one custom-text window per actor and slot of a UI
// scene, and the records they show. The human actor hands its texts over
// (ShowActorText) and removes them when it goes; the scene window re-renders
// every shown text each frame (Update) and rebuilds them when the host asks
// (RefreshAll). Everything runs on the frame thread.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "actor/custom_text_manager.h"
#include "client_flow/custom_text/custom_text_wnd.h"

namespace KOV_CLIENT {

class CustomTextManager final : public ICustomTextManager {
 public:
  CustomTextManager(TUIWnd* scene, ActorManager* actors);
  ~CustomTextManager() override;
  CustomTextManager(const CustomTextManager&) = delete;
  CustomTextManager& operator=(const CustomTextManager&) = delete;

  bool ShowActorText(const std::string& actorName, std::int32_t key, CustomTextInfo* info) override;
  void RemoveActorWnd(const std::string& actorName, std::int32_t key) override;
  void RemoveActorText(const std::string& actorName, std::int32_t key) override;
  // Over a copy of each actor's windows, so that a window may change the
  // table meanwhile. The copy is the table's walking order, made again
  // only after the table changes; should a window change it during the
  // walk, the actors after its own are walked in the table as it is then.
  void Update(std::uint32_t frame) override;
  void RefreshAll() override;

  using WndTable = std::map<std::string, std::map<std::int32_t, I_CustomTextWnd*>>;
  using TextTable = std::map<std::string, std::map<std::int32_t, CustomTextInfo*>>;
  const WndTable& Windows() const { return m_windows; }
  const TextTable& Texts() const { return m_texts; }

 private:
  TUIWnd* m_scene;
  ActorManager* m_actors;
  CustomTextWndFactory m_factory;
  WndTable m_windows;
  TextTable m_texts;

  struct OrderedWnd {
    I_CustomTextWnd* window;
    std::uint32_t actor;  // the place of its actor's name in m_orderNames
  };
  void MakeOrder();
  // The walk from the actor after the order's actor of entry `at`, whose
  // own windows are still the order's.
  void UpdateAfterChange(std::size_t at, std::uint32_t frame);
  std::vector<OrderedWnd> m_order;
  std::vector<std::string> m_orderNames;
  // Every change of the window table counts; the order holds the count it
  // was made at.
  std::uint64_t m_changes = 0;
  std::uint64_t m_orderMadeAt = ~std::uint64_t{0};
};

}  // namespace KOV_CLIENT
