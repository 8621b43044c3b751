#pragma once
// g_StartMemberTask: object->member(token, bound...) started as a task of the
// registry's scheduler, which takes the closure over (it deletes it when the
// task ends, or at once when no task can be had). Returns the task's id; 0,
// with nothing made, when there is no registry.
#include <cstdint>
#include <memory>
#include <utility>

#include "core/registry/rumo_registry_access.h"
#include "core/task/func_closure.h"
#include "corekit/rumo_registry.h"

template <class Member, class T, class... B>
std::uint32_t g_StartMemberTask(T* object, Member member, B&&... bound) {
  IRumoRegistry* registry = g_GetRumoRegistry();
  if (registry == nullptr) return 0;
  auto closure = std::make_unique<CFuncClosure<Member, 0>>(object, member, std::forward<B>(bound)...);
  return registry->GetTaskScheduler()->StartTask(closure.release());
}
