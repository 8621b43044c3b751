// Random arguments to every operation a login server of the stand-in world
// serves, called by a client whose link proved its account (10001, who has
// a role), over loopback TCP into the servers in process. The first byte
// picks the operation, the rest are its argument bytes. Every call must be
// answered; one the server refuses must leave the account as it was (its
// role reads back as before the call), and nothing may crash or leak.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "kvzk2_server/client_fixture.h"
#include "kvzk2_server/faults.h"

namespace {

using kvzk2_server::fixture::Answer;

void Check(bool ok) {
  if (!ok) std::abort();
}

struct Setup {
  Setup() {
    Check(client.ok());
    // The queue's and the global servers' own operations are not a login
    // server's.
    for (const auto& [name, sig] : kvzk2_server::ServedOperations())
      if (std::string(name) != "Enqueue" && std::string(name) != "InitClient") sigs.push_back(sig);
  }
  kvzk2_server::fixture::LoggedInClient client;
  std::vector<std::uint32_t> sigs;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Setup* setup = new Setup;  // lives as long as the process
  if (size == 0) return 0;
  const std::uint32_t sig = setup->sigs[data[0] % setup->sigs.size()];
  const std::vector<std::uint8_t> arguments(data + 1, data + size);
  Answer before, answer, after;
  Check(setup->client.Call(login_call::kLoadRole, {}, before) == 0 && before.result == 0);
  Check(setup->client.Call(sig, arguments, answer) == 0);
  if (answer.result != 0) {
    Check(setup->client.Call(login_call::kLoadRole, {}, after) == 0);
    Check(after.result == before.result && after.bytes == before.bytes);
  }
  return 0;
}
