// The logic-fixture module the client loads at start: the lobby (the login
// component), the queue and vf fixtures.
#include "lgc/fixture.h"

LGC_EXPORT IComponentImpl* CreateFixture_lobby() { return new lgc::Fixture(lgc::type::kLobby); }
LGC_EXPORT IComponentImpl* CreateFixture_queue() { return new lgc::Fixture(lgc::type::kQueue); }
LGC_EXPORT IComponentImpl* CreateFixture_vf() { return new lgc::Fixture(lgc::type::kVf); }
