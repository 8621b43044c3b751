// The logic-fixture module of the main UI: the match, global match and
// global community fixtures, and the lobby's part.
#include "lgc/fixture.h"

namespace {

class LobbyPart final : public lgc::Part {
 public:
  void Release() override { delete this; }
};

}  // namespace

LGC_EXPORT IComponentImpl* CreateFixture_match() { return new lgc::Fixture(lgc::type::kMatch); }
LGC_EXPORT IComponentImpl* CreateFixture_global_match() { return new lgc::Fixture(lgc::type::kGlobalMatch); }
LGC_EXPORT IComponentImpl* CreateFixture_global_community() { return new lgc::Fixture(lgc::type::kGlobalCommunity); }
LGC_EXPORT void* CreateFixturePart_lobby() { return static_cast<lgc::Part*>(new LobbyPart); }
