#pragma once
// The waiting side of a remote call, shared by every sender that waits: the
// call is kept in the centre under a fresh number, sent, and the running
// task sleeps until its result came or the time ran out.
#include <cstdint>

#include "module_base/remote_call.h"

// As IRemoteCallSender::CallAndWait states; sender sends the call (its
// SendCall), centre receives its result.
std::int32_t g_CallAndWait(IRemoteCallCenter& centre, IRemoteCallSender& sender, TaskToken& token, std::uint32_t sig_id,
                           const CBasicStreamBuf& arguments, IRemoteCallResult& result, std::uint32_t timeout_ms);
