/*
 * Keeps a level's timed clip items in an owned list with a play cursor, and moves them between
 * that list and a level XML file. Walking relies on the list being ordered by begin: insertion
 * keeps that order, while loading appends in file order and changing an item's times moves
 * nothing, so sorting is a separate call. Clearing, inserting, removing and a successful load put
 * the cursor back on the first item.
 */
#include "stage/script/animation_script.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>

#include "core/text/str_to_number.h"
#include "stage/stage_xml.h"
#include "xml/xml_document_cache.h"
#include "xml/xml_document_factory.h"

namespace KOV_CLIENT {
namespace {

// Writes six decimals, so 0.5 becomes "0.500000". The buffer holds the longest finite float: sign,
// 39 digits, point and 6 decimals take 47 characters plus the terminator.
bool AppendNumber(RuXmlNode* parent, const char* name, float value) {
  RuXmlNode* added = parent->AppendChildElement(name);
  RuXmlElement* element = added != nullptr ? added->ToElement() : nullptr;
  if (element == nullptr) return false;
  char text[64];
  std::snprintf(text, sizeof text, "%f", value);
  return element->AddText(text);
}

}  // namespace

AnimationScript::~AnimationScript() { clear(); }

// The cursor already stands one past the item that next returned, hence the step back by one.
// After a reset it is 0 and the answer is null.
ScriptItem* AnimationScript::lastSeamless() const {
  return m_cursor > 0 && m_cursor <= m_items.size() ? SeamlessFrom(m_cursor - 1) : nullptr;
}

ScriptItem* AnimationScript::SeamlessFrom(std::size_t index) const {
  const ScriptItem* item = m_items[index].get();
  // Starts at the item itself, so a common item of zero length finds itself.
  for (std::size_t i = index; i < m_items.size(); ++i) {
    ScriptItem* candidate = m_items[i].get();
    // The first common item not skipped here settles the answer, which is why the list must be
    // ordered by begin. With an end of 2.0, a begin of 1.5 is passed over, 2.00005 is returned,
    // and 2.5 ends the search with null.
    if (candidate->type != 0 || candidate->begin < item->end - kSeamlessTolerance) continue;
    return candidate->begin < item->end + kSeamlessTolerance ? candidate : nullptr;
  }
  return nullptr;
}

ScriptItem* AnimationScript::current() { return m_cursor < m_items.size() ? m_items[m_cursor].get() : nullptr; }

// The cursor keeps its index, which may stand for a different item once the order has changed.
void AnimationScript::sort() {
  std::stable_sort(
      m_items.begin(), m_items.end(),
      [](const std::unique_ptr<ScriptItem>& a, const std::unique_ptr<ScriptItem>& b) { return a->begin < b->begin; });
}

ScriptItem* AnimationScript::addItem(int type, const char* name, float begin, float end) {
  auto* item = new ScriptItem{name != nullptr ? name : "", type, begin, end, false, {}};
  insertItem(item);
  return item;
}

// The item keeps its place in the list; sort brings the order back when begin has changed.
ScriptItem* AnimationScript::setItemTime(ScriptItem* item, float begin, float end) {
  if (item != nullptr) {
    item->begin = begin;
    item->end = end;
  }
  return item;
}

void AnimationScript::setName(const char* name) { m_name = name != nullptr ? name : ""; }

const char* AnimationScript::getName() { return m_name.c_str(); }

void AnimationScript::clear() {
  m_items.clear();
  reset();
}

void AnimationScript::insertItem(ScriptItem* item) {
  if (item != nullptr) {
    // Strictly greater, so an equal begin is passed: a new 2 put into 1, 2, 2, 3 lands just before
    // the 3.
    const auto later = std::find_if(m_items.begin(), m_items.end(), [&](const std::unique_ptr<ScriptItem>& present) {
      return present->begin > item->begin;
    });
    m_items.emplace(later, item);
  }
  reset();
}

// An item that is not in the list, null included, is left alone and only the cursor changes.
void AnimationScript::removeItem(ScriptItem* item) {
  const auto it = std::find_if(m_items.begin(), m_items.end(),
                               [&](const std::unique_ptr<ScriptItem>& present) { return present.get() == item; });
  if (it != m_items.end()) {
    (void)it->release();  // the caller deletes it
    m_items.erase(it);
  }
  reset();
}

bool AnimationScript::load(const char* path, int /*ignored*/) {
  // Done before any check, so a failed load has already dropped the former items. The script's
  // name stays.
  clear();
  if (path == nullptr) return false;
  const XmlDocumentHandle document(OpenStageDocument(path));
  RuXmlElement* level = document != nullptr ? document->FirstChildElement("Level") : nullptr;
  if (level == nullptr) return false;
  if (RuXmlElement* info = level->FirstChildElement("LevelInfo")) {
    if (RuXmlElement* bpm = info->FirstChildElement("BPM")) {
      // Read as the level file gives it; the tempo does not set the speed factor.
      [[maybe_unused]] const float tempo = g_LeadingNumberOrZero<float>(bpm->GetText());
    }
  }
  if (RuXmlElement* stage = level->FirstChildElement("Stage")) {
    RuXmlElement* effects = stage->FirstChildElement("Effects");
    if (effects != nullptr && !readItems(effects, "effectid")) return false;
    RuXmlElement* cams = stage->FirstChildElement("Cams");
    if (cams != nullptr && !readItems(cams, "camid")) return false;
  }
  reset();
  return true;
}

bool AnimationScript::readItems(RuXmlElement* list, const char* nameAttribute) {
  for (RuXmlElement* element = list->FirstChildElement("Item"); element != nullptr;
       element = element->NextSiblingElement("Item")) {
    RuXmlElement* begin = element->FirstChildElement("begin");
    RuXmlElement* end = element->FirstChildElement("end");
    const char* beginText = begin != nullptr ? begin->GetText() : nullptr;
    const char* endText = end != nullptr ? end->GetText() : nullptr;
    const char* name = element->Attribute(nameAttribute);
    // Tested before the item is created, so an incomplete element adds nothing and ends the whole
    // load.
    if (beginText == nullptr || endText == nullptr || name == nullptr) return false;
    auto item = std::make_unique<ScriptItem>();
    item->name = name;
    item->begin = g_LeadingNumberOrZero<float>(beginText);
    item->end = g_LeadingNumberOrZero<float>(endText);
    if (const char* type = element->Attribute("datatype")) {
      // Any other datatype leaves the type at 0, the same as a missing attribute.
      if (strcasecmp(type, "common") == 0) item->type = 0;
      if (strcasecmp(type, "camera") == 0) item->type = 1;
    }
    if (const char* loop = element->Attribute("is_loop")) item->is_loop = strcasecmp(loop, "true") == 0;
    m_items.push_back(std::move(item));
  }
  return true;
}

// Every failure before the final SaveFile returns without writing to path.
bool AnimationScript::save(const char* path, int /*ignored*/) {
  if (path == nullptr) return false;
  const XmlDocumentHandle document(XmlDocumentFactory::Create(kXmlKindText));
  if (document == nullptr) return false;
  // The file as it stands on disk, so that what lies outside "Stage" stays.
  ReadDiskTextDocument(document.get(), path);
  RuXmlElement* level = FirstChildOrAppend(document.get(), "Level");
  RuXmlElement* stage = level != nullptr ? FirstChildOrAppend(level, "Stage") : nullptr;
  if (stage == nullptr) return false;
  // Removes the old "Effects" and "Cams" together; a "Cams" left behind would be loaded again
  // beside the items written below.
  RemoveAllChildren(stage);
  RuXmlNode* added = stage->AppendChildElement("Effects");
  RuXmlElement* effects = added != nullptr ? added->ToElement() : nullptr;
  if (effects == nullptr) return false;
  for (const auto& item : m_items) {
    RuXmlNode* node = effects->AppendChildElement("Item");
    RuXmlElement* element = node != nullptr ? node->ToElement() : nullptr;
    if (element == nullptr) return false;
    element->SetAttribute("effectid", item->name.c_str());
    // Camera items also go under "Effects", and this attribute is what makes them type 1 again on
    // load. A type other than 0 or 1 gets no attribute and comes back as 0.
    if (item->type == 0) element->SetAttribute("datatype", "common");
    if (item->type == 1) element->SetAttribute("datatype", "camera");
    element->SetAttribute("is_loop", item->is_loop ? "true" : "false");
    if (!AppendNumber(element, "begin", item->begin) || !AppendNumber(element, "end", item->end)) return false;
  }
  return document->SaveFile(path);
}

}  // namespace KOV_CLIENT
