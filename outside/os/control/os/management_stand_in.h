#pragma once
// Test control of the management service (os/management.h): each step can be
// made to fail, the video controllers and every property of theirs given,
// and what was left open read back. The module never includes this.
#include <map>
#include <string>
#include <vector>

#include "os/management.h"

namespace os {

enum class ManagementStep { kInitialize, kSecurity, kLocator, kConnect, kProxy, kEnumerate, kNext };

// The step's next count calls answer result, a failure (-1: every call until
// UseRealManagement). Failing requests for the next object come before the
// objects.
void FailManagementStep(ManagementStep step, ManagementResult result = kManagementFailed, int count = -1);

// The instances of the video controller class from now on, each its
// properties by name; a property not given is null.
using SimulatedController = std::map<std::wstring, ManagementValue>;
void SimulateVideoControllers(std::vector<SimulatedController> controllers);

// The sysfs folder of the graphics devices ("/sys/class/drm"), for a tree
// of the test's own; the screen size (os/system_info.h) comes from it too.
void UseDrmFolder(std::string folder);

// Every step succeeds again and the controllers come from /sys/class/drm.
void UseRealManagement();

// What is still open: objects not released, and the calling threads'
// initialisations not ended.
struct ManagementOpen {
  int objects = 0;
  int initialisations = 0;
};
ManagementOpen OpenManagement();

}  // namespace os
