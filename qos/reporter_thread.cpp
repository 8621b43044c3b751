/*
 * Runs the manager's slow set-up once, then polls the process list until the environment says
 * stop. The outside steps go through the manager's environment object, so a test can replace them.
 * Results go back through the manager's setters: the sender first, then the adapter name, the open
 * result, and a client count on each pass.
 */
#include "qos/reporter_thread.h"

#include <cstring>

#include "core/log/log.h"
#include "os/system_info.h"
#include "os/tick.h"
#include "qos/qos_keys.h"
#include "qos/qos_manager.h"
#include "qos/rin_qos.h"
#include "qos/system_probes.h"
#include "qos/video_info.h"

namespace {

// The description of the first record that has one, whatever the count says.
std::string FirstAdapterName(const VideoInfo& video) {
  // The array's size bounds the length, so a description that fills it without a terminator is
  // still read within it.
  for (const VideoAdapterRecord& adapter : video.adapters)
    if (adapter.description[0] != '\0')
      return std::string(adapter.description, strnlen(adapter.description, sizeof adapter.description));
  return std::string();
}

}  // namespace

IRQosReponse* QosReporterEnvironment::CreateSender() { return new CRinQos(); }

void QosReporterEnvironment::QueryAdapters(VideoInfo& video) { video.QueryAdapters(); }

void QosReporterEnvironment::ListProcesses(std::map<std::string, int>& processes) { PrintEnumProcess(processes); }

void QosReporterEnvironment::Sleep(std::uint32_t ms) { os::SleepEx(ms, false); }

bool QosReporterEnvironment::Stopped() { return false; }

QosReporterEnvironment& g_RealQosReporterEnvironment() {
  // Never destroyed: the thread uses it until the process ends.
  static auto* environment = new QosReporterEnvironment();
  return *environment;
}

void g_QosReporterThread(CRQosManger& manager) {
  QosReporterEnvironment& environment = manager.ReporterEnvironment();
  // Stays -1 if creating or opening the sender throws. Once Open has returned 0, a throw from the
  // adapter query leaves it 0, so reports still go out.
  int result = -1;
  try {
    IRQosReponse* sender = environment.CreateSender();
    // From here reports are refused as not open rather than as missing.
    manager.SetSender(sender);
    result = sender->Open(kQosBusinessId);
    g_LogInfo2a("CRQosManger::Init end ", result);
    VideoInfo& video = manager.GetVideoInfo();
    environment.QueryAdapters(video);
    manager.SetValue(qos::kAdapterName, FirstAdapterName(video));
  } catch (...) {
    g_LogError1("CRQosManger::Init end error ");
  }
  // Outside the try, so a failed set-up also publishes a result.
  manager.SetOpenResult(result);

  const std::string client = os::ExecutableFileName("kvzk2_game.exe");
  while (!environment.Stopped()) {
    // A fresh map for each pass, because PrintEnumProcess adds to the counts it finds.
    std::map<std::string, int> processes;
    environment.ListProcesses(processes);
    const auto it = processes.find(client);
    manager.SetRunningClientCount(it != processes.end() ? it->second : 0);
    environment.Sleep(kQosProcessCheckMs);
  }
}
