#pragma once
// The quality-of-service report manager: the client stores values under
// numeric keys as things happen and asks for reports of a type; each report
// copies the values into that type's package and hands its flattened fields
// to the report sender. One per process, owned by the music hub.
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "qos/qos_package.h"
#include "qos/video_info.h"

class IRQosReponse;
class QosReporterEnvironment;

class IRQosManger {
 public:
  // nType below 0 starts nothing; otherwise the reporter thread starts (when
  // no thread can be started, no sender ever exists). 0.
  virtual int Init(int nType) = 0;
  // Fills and sends one report (types 1 to 30 but 18). The sender's result;
  // 0 for a skipped sampled type or a second leave report; -1 without an open
  // sender; -2 for a type without a package.
  virtual int Report(int type, int qos_id) = 0;
  // Key 201 with a value other than 0 stores the working set in MiB instead,
  // key 10043 in KiB.
  virtual void SetIntValue(int key, int value) = 0;
  virtual void SetValue(int key, const std::string& text) = 0;
  // Appends name, ":", number and "," to the text under key while that text
  // is shorter than 128 characters (tested before appending).
  virtual void SetStringValue(int key, const std::string& name, int number) = 0;
  // An empty text, or 0, when the key holds nothing. The text stays valid
  // until the key is next written.
  virtual const std::string& GetStringValue(int key) = 0;
  virtual int GetIntValue(int key) = 0;
  // The process's CPU use in percent of the whole machine, sampled at most
  // every 140 ms; closer calls return the previous figure. Any thread.
  virtual int GetCpuUsage() = 0;

 protected:
  ~IRQosManger() = default;
};

class CRQosManger final : public IRQosManger {
 public:
  // The reporter thread's outside steps come from reporter (not owned; the
  // real ones without it). A manager whose thread was started must outlive
  // it: only an environment can stop the thread.
  explicit CRQosManger(QosReporterEnvironment* reporter = nullptr);
  CRQosManger(const CRQosManger&) = delete;
  CRQosManger& operator=(const CRQosManger&) = delete;

  int Init(int nType) override;
  int Report(int type, int qos_id) override;
  void SetIntValue(int key, int value) override;
  void SetValue(int key, const std::string& text) override;
  void SetStringValue(int key, const std::string& name, int number) override;
  const std::string& GetStringValue(int key) override;
  int GetIntValue(int key) override;
  int GetCpuUsage() override;

  // The reporter's side: the sender it created (not owned), the result of
  // opening it (reports go out only once it is 0), and the count of running
  // full clients its last check found.
  void SetSender(IRQosReponse* sender);
  void SetOpenResult(int result);
  void SetRunningClientCount(int count);
  QosReporterEnvironment& ReporterEnvironment() { return *reporter_; }
  // Written by the reporter thread only, before it publishes its result.
  VideoInfo& GetVideoInfo() { return video_info_; }

  // For tests: waits, for at most max_ms of real time, until an open result
  // has been set (the reporter's, unless a test set one first); whether one
  // was.
  bool WaitForOpenResult(int max_ms);

 private:
  // The process's kernel plus user time into milliseconds: 0, or -1 (logged,
  // nothing written) when it cannot be read.
  int GetProcessTimes(std::uint64_t& milliseconds);
  // A copy of the text under key, for readers that keep it.
  std::string TextValue(int key);

  void FillBase(PACKGE_BASE& package);
  void Fill(DescribedPackage& package);
  int FilledInteger(const qos::Entry& entry);
  std::string FilledText(const qos::Entry& entry);
  void LogFilled(const DescribedPackage& package);

  IRQosReponse* sender_ = nullptr;
  // Indexed by type; types 20 and 27 share one package.
  std::vector<std::unique_ptr<DescribedPackage>> packages_;
  std::array<DescribedPackage*, 31> package_of_type_{};
  std::map<int, std::string> texts_;
  std::map<int, int> integers_;
  // The value maps: the frame thread and the reporter thread both write them.
  std::mutex values_lock_;
  VideoInfo video_info_;
  QosReporterEnvironment* reporter_;
  int processor_count_ = 1;
  std::mutex cpu_lock_;
  // The CPU sample, under cpu_lock_. The own process is 0 until construction
  // has set it.
  std::uint32_t process_ = 0;
  std::uint32_t cpu_sample_tick_ = 0;
  int cpu_percent_ = 0;
  std::uint64_t cpu_sample_time_ = 0;
  int open_result_ = -1;
  bool open_result_set_ = false;
  // Guards the sender, the open result and the running-client count's writes.
  std::mutex main_lock_;
  std::condition_variable open_result_changed_;
  std::int64_t creation_time_;
  // Atomic because most fills read it without the main lock.
  std::atomic<int> running_clients_{0};
};

// Whether the first report of type 5 (the leave report) was attempted.
bool g_QosLeaveReported();
