#include "engine/stand_in.h"
#include "renderer.h"

namespace headless_engine {

struct Engine::Parts {
  // Null journal and answers: the engine's own.
  Parts(Journal* journal_in, const Answers* answers_in)
      : own_journal(journal_in == nullptr ? std::make_unique<Journal>() : nullptr),
        own_answers(answers_in == nullptr ? std::make_unique<Answers>() : nullptr),
        journal(journal_in != nullptr ? *journal_in : *own_journal),
        renderer(journal, answers_in != nullptr ? *answers_in : *own_answers) {}
  std::unique_ptr<Journal> own_journal;
  std::unique_ptr<Answers> own_answers;
  Journal& journal;
  Renderer renderer;
};

Engine::Engine(Journal& journal, const Answers& answers) : parts_(std::make_unique<Parts>(&journal, &answers)) {}
Engine::Engine() : parts_(std::make_unique<Parts>(nullptr, nullptr)) {}
Engine::~Engine() = default;

ZARO::IRenderer* Engine::renderer() { return &parts_->renderer; }
Journal& Engine::journal() { return parts_->journal; }
int Engine::LiveMaterials() const { return parts_->renderer.live_materials(); }
int Engine::MaterialReferences() const { return parts_->renderer.material_references(); }

}  // namespace headless_engine
