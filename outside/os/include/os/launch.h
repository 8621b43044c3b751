#pragma once
// The own executable and the start of another program: by absolute path,
// with an argument vector (no shell reads it), never elevated.
#include <string>
#include <vector>

namespace os {

// The absolute path of the running executable; "" when it cannot be read.
std::string OwnExecutablePath();

// Starts the program at path (absolute) with arguments (the program's name
// first is added by the launch); its standard input is /dev/null. The
// process id, or -1 when path is not absolute or the start failed. Under
// the test control of os/launch_stand_in.h it is recorded and not started.
int LaunchProcess(const std::string& path, const std::vector<std::string>& arguments);

}  // namespace os
