/*
 * Registers the queue's single operation, whose handler answers through a push and uses the
 * returned number only to accept or refuse. An accepted call leads to exactly one push attempt.
 */
#include "queue_logic.h"

#include "module_base/login_calls.h"
#include "module_base/queue_interface.h"
#include "server_ids.h"

namespace kvzk2_server {

QueueLogic::QueueLogic(World& world) : ServedLogic(world, "QUEUE", ComponentUserID::kKindNamed) {
  Serve(login_call::kEnqueue, "Enqueue", [this](Call& call, In& in, Out&) {
    const std::uint64_t user = in.U64();
    // The account comes from the caller's id, the user from its arguments; they must agree before
    // anything is taken or pushed.
    if (static_cast<std::int64_t>(user) != call.account) {
      Log(LogLevel::warning, "refused the Enqueue of " + std::to_string(call.account) + " for user " +
                                 std::to_string(user) + ": a client enqueues itself only");
      return -1;
    }
    Out push;
    // Asked after the identity check, so a refused call uses up no scripted retry.
    if (world_.GetFaults().TakeQueueRetry()) {
      Log(LogLevel::info, "asked " + std::to_string(call.account) + " to enqueue again");
      Push(call.account, queue_signal::kRetry, push);
      return 0;
    }
    // Every account gets the first login server, so the list must not be empty.
    const LoginServerConfig& server = world_.Config().login_servers.front();
    Log(LogLevel::info, "assigned " + std::to_string(call.account) + " to " + server.name);
    push.Id(LoginServerId(server.name));
    Push(call.account, queue_signal::kLobbyAssigned, push);
    return 0;
  });
}

}  // namespace kvzk2_server
