#pragma once
// Cells and items of the owner of a container: items that count how they
// went, cells over plain windows that keep what the container told them.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/client_frame/tui_framework_imp/tests/kit_fixture.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_container.h"

namespace kit_test {

struct ItemFates {
  int released = 0;
  int deleted = 0;
};

class TestItem final : public KOV_CLIENT::IContainerItem {
 public:
  TestItem(std::int64_t item_id, ItemFates& fates) : id(item_id), fates_(fates) {}
  ~TestItem() override { ++fates_.deleted; }
  void Release() override {
    ++fates_.released;
    delete this;
  }
  const std::int64_t id;

 private:
  ItemFates& fates_;
};

class TestCell final : public KOV_CLIENT::IContainerCell {
 public:
  void SetItem(KOV_CLIENT::IContainerItem* item) override { shown = static_cast<TestItem*>(item); }
  std::int64_t GetItemId() override { return shown != nullptr ? shown->id : -1; }
  KOV_CLIENT::TUIWnd* GetCellWnd() override { return &window; }
  void OnSelected() override { selected = 1; }
  void OnUnselected() override { selected = 0; }

  PlainWnd window;
  TestItem* shown = nullptr;
  int selected = -1;  // -1: told neither
};

// count cells created in parent, entered in container's cell map as 0, 1, ...
inline std::vector<std::unique_ptr<TestCell>> MakeCells(int count, KOV_CLIENT::TUIWnd* parent,
                                                        KOV_CLIENT::TUIContainerDD& container) {
  std::vector<std::unique_ptr<TestCell>> cells;
  for (int i = 0; i < count; ++i) {
    cells.push_back(std::make_unique<TestCell>());
    cells.back()->window.CreateChild(parent);
    container.Cells()[i] = cells.back().get();
  }
  return cells;
}

// Items of ids first_id, first_id + 1, ... appended to container's list.
inline void AddItems(KOV_CLIENT::TUIContainerDD& container, int count, ItemFates& fates, std::int64_t first_id = 100) {
  for (int i = 0; i < count; ++i) container.Items().push_back(new TestItem(first_id + i, fates));
}

}  // namespace kit_test
