#pragma once
// INTERIM until the pipe kinds land: the watches the components set on the
// application's pipe.
#include "core/component_user_id.h"
#include "corekit/pipe_channel.h"
#include "module_base/event_pipe.h"

inline void g_WatchPeer(CEventPipeApp*, const ComponentUserID&, IPipeTimeoutHandler*) {}
inline void g_UnwatchPeer(CEventPipeApp*, const ComponentUserID&) {}
inline void g_WatchUser(CEventPipeApp*, const ComponentUserID&, IPipeTimeoutHandler*) {}
inline void g_UnwatchUser(CEventPipeApp*, const ComponentUserID&) {}
