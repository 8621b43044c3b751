#pragma once
// The QoS reporter thread: does the manager's slow set-up off the frame
// thread (it creates and opens the report sender, queries the graphics
// adapters and stores the adapter's name under key 8), publishes the open
// result, and then, for the rest of the process, counts the running full
// clients every five minutes.
#include <cstdint>
#include <map>
#include <string>

class CRQosManger;
class IRQosReponse;
class VideoInfo;

// The outside steps of the thread. These are the real ones; tests override
// them to hold the thread at a step, or to stop it.
class QosReporterEnvironment {
 public:
  virtual ~QosReporterEnvironment() = default;
  // A closed CRinQos, never deleted: the thread ends with the process.
  virtual IRQosReponse* CreateSender();
  virtual void QueryAdapters(VideoInfo& video);
  // PrintEnumProcess.
  virtual void ListProcesses(std::map<std::string, int>& processes);
  virtual void Sleep(std::uint32_t ms);
  // Asked before each process check: whether the thread ends. Never, here.
  virtual bool Stopped();
};

// The environment of the managers that were given none: the real steps.
QosReporterEnvironment& g_RealQosReporterEnvironment();

// The business id the sender opens with.
constexpr int kQosBusinessId = 114;
constexpr std::uint32_t kQosProcessCheckMs = 300000;

// Runs the thread's steps on the calling thread, returning only when the
// manager's environment says it is stopped.
void g_QosReporterThread(CRQosManger& manager);
