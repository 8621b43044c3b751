#pragma once
// A level animation script: which stage effect and camera clips play over
// which span of script time, for one level. The items are kept in the
// list's order with a play cursor; the player walks them with reset, next
// and current while the level plays (the walk allocates nothing).
//
// Level script file: "Level" (required), "LevelInfo"/"BPM" (read, not
// kept), "Stage" with "Effects" ("Item" named by "effectid") and "Cams"
// ("Item" named by "camid"); an item has "datatype" ("common" or "camera",
// letter case ignored; else common), "is_loop" ("true" or "false", letter
// case ignored; else false) and the child elements "begin" and "end".
#include <memory>
#include <string>
#include <vector>

#include "stage/script/script_item.h"

class RuXmlElement;

namespace KOV_CLIENT {

// Items begin within this much of a clip's end to follow it seamlessly.
inline constexpr float kSeamlessTolerance = 0.0001f;

class I_AnimationScript {
 public:
  // The cursor on the first item.
  virtual void reset() = 0;
  // The item at the cursor (null at the end), and the cursor one on.
  // *seamless (when given) becomes the first common item from the cursor
  // on (the current item included) that does not begin more than the
  // tolerance before the current item's end, when it also begins before
  // that end plus the tolerance; else null.
  virtual ScriptItem* next(ScriptItem** seamless) = 0;
  virtual ScriptItem* current() = 0;
  // Stable, by begin.
  virtual void sort() = 0;
  // A new item (not looping) placed by insertItem; the script owns it.
  virtual ScriptItem* addItem(int type, const char* name, float begin, float end) = 0;
  // Null is handed back unchanged.
  virtual ScriptItem* setItemTime(ScriptItem* item, float begin, float end) = 0;
  virtual void setName(const char* name) = 0;
  virtual const char* getName() = 0;
  // Deletes every item; reset.
  virtual void clear() = 0;
  virtual ~I_AnimationScript() = default;
  // Before the first item that begins later, so that equal begins keep
  // their insertion order; the script takes it over; reset.
  virtual void insertItem(ScriptItem* item) = 0;
  // Unlinks the item without deleting it (it becomes the caller's); reset
  // in any case.
  virtual void removeItem(ScriptItem* item) = 0;
};

// Final: the player walks its items every frame through this class, with no
// call through the table.
class AnimationScript final : public I_AnimationScript {
 public:
  AnimationScript() = default;
  ~AnimationScript() override;

  // In the header, so that a caller holding the script's own class walks
  // the items without a call per item.
  void reset() override { m_cursor = 0; }
  ScriptItem* next(ScriptItem** seamless) override {
    if (seamless != nullptr) *seamless = nullptr;
    if (m_cursor >= m_items.size()) return nullptr;
    ScriptItem* item = m_items[m_cursor].get();
    if (seamless != nullptr) *seamless = SeamlessFrom(m_cursor);
    ++m_cursor;
    return item;
  }
  ScriptItem* current() override;
  void sort() override;
  ScriptItem* addItem(int type, const char* name, float begin, float end) override;
  ScriptItem* setItemTime(ScriptItem* item, float begin, float end) override;
  void setName(const char* name) override;
  const char* getName() override;
  void clear() override;
  void insertItem(ScriptItem* item) override;
  void removeItem(ScriptItem* item) override;

  // Reads the file (binary form first) in place of the items: the
  // "Effects" items, then the "Cams" items, in file order. False without
  // the document or the root, and for an item without "begin", "end" or its
  // name, the items read before it staying.
  bool load(const char* path, int ignored = 0);
  // Writes every item, in list order, under "Level"/"Stage"/"Effects" of
  // the text file at path; what the file holds outside "Stage" stays.
  bool save(const char* path, int ignored = 0);

  // What next's *seamless gave for the item it returned last (null before
  // the first): a walk that needs it for few items asks only for those,
  // since each search can run to the end of the list.
  ScriptItem* lastSeamless() const;

  const std::vector<std::unique_ptr<ScriptItem>>& items() const { return m_items; }
  float getSpeedFactor() const { return m_speedFactor; }

 private:
  bool readItems(RuXmlElement* list, const char* nameAttribute);
  // The seamless item of the item at index (next's rule).
  ScriptItem* SeamlessFrom(std::size_t index) const;

  std::vector<std::unique_ptr<ScriptItem>> m_items;
  std::size_t m_cursor = 0;
  std::string m_name;
  // The level's tempo is not applied: script time runs at 2400 ms a unit.
  float m_speedFactor = 1.0f;
};

}  // namespace KOV_CLIENT
