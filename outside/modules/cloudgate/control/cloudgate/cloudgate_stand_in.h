#pragma once
// The test export of the cloud bridge's stand-in, which tests look up by
// name in the loaded module (the module never calls it): what the bridge
// was sent, one line per call in call order: "SendData:" and the bytes
// exactly as sent (length bytes, nothing more), "PushCommand", "PopCommand".
#include <cstdint>

// The received text (valid until the next call) and its length in bytes.
using CloudGateReceivedProc = const char* (*)(std::uint32_t* length);
inline constexpr const char* kCloudGateReceivedExport = "CloudGateReceived";

// Forgets what was received.
using CloudGateForgetProc = void (*)();
inline constexpr const char* kCloudGateForgetExport = "CloudGateForget";
