#pragma once
// Controls of the headless engine that a real engine does not have: making
// one (for the headless host, or alone in a test), what it answers, and what
// it was told. The module never includes this.
#include <memory>

#include "engine/journal.h"
#include "engine/renderer.h"

namespace headless_engine {

// What the engine answers; read when asked.
struct Answers {
  bool adapter_query = true;    // GetAdapterInfo succeeds
  ZARO::AdapterInfo adapter{};  // what GetAdapterInfo fills in
  bool create_material = true;  // the renderer makes materials
};

// One engine: the renderer and everything it made. Journal entries read
// "renderer.<Operation>(<values>)" (the adapter query "device.GetAdapterInfo"),
// a material's "material<N>.<Operation>".
class Engine {
 public:
  // An engine that records into journal and answers as answers say; both
  // must outlive it.
  Engine(Journal& journal, const Answers& answers);
  // An engine with a journal and answers of its own.
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  ZARO::IRenderer* renderer();
  Journal& journal();

  // Materials handed out and not yet destroyed, and the references held on them.
  int LiveMaterials() const;
  int MaterialReferences() const;

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace headless_engine
