/*
 * Runs the records' class descriptions once, then the callbacks that libraries have queued; one
 * that arrives later runs on the spot. A single mutex guards the queue and the ran flag together,
 * so no callback is lost between the two.
 */
#include "records/registration.h"

#include <mutex>
#include <vector>

#include "records/declarations.h"

namespace {

// The declarations added by the libraries above, and whether they have run.
struct AddedDeclarations {
  std::mutex lock;
  std::vector<void (*)()> pending;
  bool ran = false;
};

// Built on first use, so a load-time initialiser in another source file can add to it whatever the
// initialisation order.
AddedDeclarations& Added() {
  static AddedDeclarations added;
  return added;
}

void RunAddedDeclarations() {
  AddedDeclarations& added = Added();
  const std::lock_guard<std::mutex> hold(added.lock);
  // The lock is held while these run and is not recursive: a declaration must not call
  // g_AddSharedDeclarations itself.
  for (void (*declare)() : added.pending) declare();
  added.pending.clear();
  added.ran = true;
}

}  // namespace

void g_RegisterSharedRecords() {
  static std::once_flag once;
  std::call_once(once, [] {
    records_detail::DeclareAvatarInfo();
    records_detail::DeclareRoleRecords();
    records_detail::DeclareAppearanceRecords();
    records_detail::DeclareSocialRecords();
    records_detail::DeclareMatchResultRecords();
    records_detail::DeclareSongRecords();
    records_detail::DeclareChannelRecords();
    records_detail::DeclareRewardInfo();
    records_detail::DeclareContactRecords();
    records_detail::DeclareGlobalCommunityRecords();
    records_detail::DeclareRoundRecords();
    RunAddedDeclarations();
  });
}

void g_AddSharedDeclarations(void (*declare)()) {
  AddedDeclarations& added = Added();
  const std::lock_guard<std::mutex> hold(added.lock);
  if (added.ran) {
    declare();
  } else {
    added.pending.push_back(declare);
  }
}
