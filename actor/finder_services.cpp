/*
 * Keeps one process-wide set of service pointers, created on first use with all three null until
 * one is stored.
 */
#include "actor/finder_services.h"

namespace KOV_CLIENT {
namespace {

FinderServices& Stored() {
  static FinderServices services;
  return services;
}

}  // namespace

void SetFinderServices(const FinderServices& services) { Stored() = services; }

const FinderServices& GetFinderServices() { return Stored(); }

}  // namespace KOV_CLIENT
