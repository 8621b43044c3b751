#pragma once
// The stand-in directory and report servers of the QoS reports: one UDP
// listener answers the directory request with the server list of its
// configuration (itself first, then the report servers); each report server
// answers a server request with the flags asked; reports are received.
// Every datagram is decoded into the log and into a record, one JSON object
// a line, that tests read; of one kind from one sender the log takes a line a
// second, and so does the record of undecodable ones. Behaviours let tests
// make a listener misbehave.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace qos_server {

enum class BadReply { kNone, kTruncated, kGarbage };

struct Behaviour {
  bool silent = false;
  int wrong_seq = 0;   // the first this many answers carry another Seq
  int score = -1;      // >= 0: the answer carries this score (flag 2)
  int qos_count = 0;   // > 0: the answer carries a qos list (flag 4)
  int game_count = 0;  // game servers in the answer's list
  std::string mask = "0.0.0.0";
  int extra_head = 0;  // bytes appended to the answer's head
  BadReply reply = BadReply::kNone;
  int group_id = 1;
};

struct Listener {
  std::string address = "127.0.0.1";
  std::uint16_t port = 0;  // 0: any free port
  Behaviour behaviour;
};

struct Config {
  Listener directory;
  std::vector<Listener> servers;
  bool list_self = true;    // the directory names itself first in its list
  std::string record_path;  // "" keeps records in memory only
  // The records kept in memory: the latest this many, holding at most
  // kept_bytes of datagrams (a record is kept as its datagram came).
  std::size_t kept_records = 10000;
  std::size_t kept_bytes = 16u << 20;
  // The record file's largest size in bytes: a line that would pass it
  // first drops the older half of the file.
  std::uint64_t record_file_bytes = 16u << 20;
  // Takes each log line (without a newline); empty: logs nowhere.
  std::function<void(const std::string&)> log;
};

struct RecordedReport {
  std::int32_t qos_id = 0, value = 0, description = 0;
  std::vector<std::int32_t> integers;
  std::vector<std::string> texts;
};

struct Record {
  std::string listener;  // "address:port" that received it
  std::string role;      // "directory" or "server"
  std::string kind;      // "request", "report", "other" or "undecodable"
  std::uint32_t seq = 0;
  std::int32_t business_id = 0;
  std::uint32_t flags = 0;
  std::string client_id, server_id;
  std::vector<RecordedReport> reports;
  std::string error;
  // In the record file: the undecodable datagrams of its sender it stands
  // for besides itself (their lines are written once a second).
  std::uint32_t more = 0;
};

// Parses the command line of kvzk2_qos_server (without the program name).
// False with a message for an unknown or malformed option.
bool ParseArguments(const std::vector<std::string>& args, Config* config, std::string* error);
extern const char* const kUsage;

// Reads a record file; lines that do not parse are skipped.
std::vector<Record> ReadRecordFile(const std::string& path);

class Server {
 public:
  explicit Server(Config config);
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // Binds every listener. False with a message when one cannot be bound.
  bool Start(std::string* error);
  // The listeners as bound (ports filled in), the directory first.
  std::vector<Listener> Bound() const;
  // Serves until Stop; Stop may come from any thread or a signal handler's
  // thread.
  void Run();
  void Stop();

  // The latest records, oldest first (Config::kept_records of them at most).
  std::vector<Record> Records() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace qos_server
