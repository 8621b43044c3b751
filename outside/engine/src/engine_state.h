#pragma once
// What every object of one engine shares: the journal and the counts, the
// objects' numbers by form, and the registries through which the engine
// finds its live objects, scenes and tasks.
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/renderer.h"
#include "engine/stand_in.h"

namespace headless_engine {

// A journal entry: "<who>.<operation>", with "(<values>)" when there are any.
template <class... A>
std::string Entry(const std::string& who, const char* operation, const A&... values) {
  std::string entry = who + "." + operation;
  if constexpr (sizeof...(A) != 0) entry += "(" + FormatValues(values...) + ")";
  return entry;
}

// "[m0 m1 ... m15]": a matrix as one journal value.
std::string MatrixText(const KOVMat4& m);

class ObjectCore;
class Scene;
class TaskRunner;

struct EngineState {
  EngineState(Journal& journal_in, const Answers& answers_in) : journal(journal_in), answers(answers_in) {}

  bool Recording() const { return journal.Enabled(); }
  void Add(std::string entry) { journal.Add(std::move(entry)); }
  // A resource that did not load.
  void Failed(const std::string& file, const std::string& reason) {
    if (Recording()) Add("engine.Failed(" + file + "," + reason + ")");
  }
  // "model3": the form and its next number.
  std::string NewName(const std::string& form) { return form + std::to_string(++numbers[form]); }
  // "<pet> <male> <name>" of a catalogue action.
  static std::string ActionKey(const std::string& name, bool pet, bool male) {
    return std::string(pet ? "1 " : "0 ") + (male ? "1 " : "0 ") + name;
  }

  Journal& journal;
  const Answers& answers;
  FrameCounts counts;
  std::map<std::string, int> numbers;
  std::set<ObjectCore*> objects;
  // The objects that may hold each object (a model's children, a skeleton's
  // bone attachments, an effect's parent): only they forget one released.
  std::unordered_map<const ZARO::IMoveObject*, std::vector<ObjectCore*>> holders;
  std::set<Scene*> scenes;
  TaskRunner* tasks = nullptr;
  std::set<std::string> loaded_actions;      // catalogue actions whose task finished, by ActionKey
  std::map<std::string, bool> action_flags;  // SetActionFlag, by ActionKey
  ZARO::ICamera* current_camera = nullptr;   // null: the renderer's own
  ZARO::IScene* current_scene = nullptr;     // what DrawScene draws
  int viewport_width = 0, viewport_height = 0;
  std::vector<std::string> body_files;  // LoadBodyFile, in order
};

}  // namespace headless_engine
