#pragma once
// The quality-of-service report manager: the client stores values under
// numeric keys as things happen and asks for reports of a type; each report
// copies the values into that type's package and hands its flattened fields
// to the report sender. One per process, owned by the music hub.
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "qos/qos_package.h"

class IRQosReponse;

class IRQosManger {
 public:
  // nType below 0 starts nothing; otherwise the reporter starts. 0.
  virtual int Init(int nType) = 0;
  // Fills and sends one report (types 1 to 30 but 18). The sender's result;
  // 0 for a skipped sampled type or a second leave report; -1 without an open
  // sender; -2 for a type without a package.
  virtual int Report(int type, int qos_id) = 0;
  virtual void SetIntValue(int key, int value) = 0;
  virtual void SetValue(int key, const std::string& text) = 0;
  // Appends name, ":", number and "," to the text under key while that text
  // is shorter than 128 characters.
  virtual void SetStringValue(int key, const std::string& name, int number) = 0;
  // An empty text, or 0, when the key holds nothing.
  virtual const std::string& GetStringValue(int key) = 0;
  virtual int GetIntValue(int key) = 0;

 protected:
  ~IRQosManger() = default;
};

class CRQosManger final : public IRQosManger {
 public:
  CRQosManger();
  CRQosManger(const CRQosManger&) = delete;
  CRQosManger& operator=(const CRQosManger&) = delete;

  int Init(int nType) override;
  int Report(int type, int qos_id) override;
  void SetIntValue(int key, int value) override;
  void SetValue(int key, const std::string& text) override;
  void SetStringValue(int key, const std::string& name, int number) override;
  const std::string& GetStringValue(int key) override;
  int GetIntValue(int key) override;

  // The reporter's side: the sender it created (not owned), then the result
  // of opening it. Reports go out only once the result is 0.
  void SetSender(IRQosReponse* sender);
  void SetOpenResult(int result);

 private:
  void FillBase(PACKGE_BASE& package);

  IRQosReponse* sender_ = nullptr;
  // One package per report type. Types whose own fields are not described
  // yet send the base fields alone.
  std::map<int, PACKGE_BASE> packages_;
  std::map<int, std::string> texts_;
  std::map<int, int> integers_;
  int open_result_ = -1;
  std::mutex main_lock_;
  std::int64_t creation_time_;
};

// Whether the first report of type 5 (the leave report) was attempted.
bool g_QosLeaveReported();
