#pragma once
// The stand-in's own codec of the client-server QoS messages: written by
// hand, field by field, big-endian, with a head and body length each, arrays
// as counts and strings as a 4-byte length (text length + 1) and the text
// with its 0. It shares nothing with the module's packer, so that each
// checks the other.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace qos_server {

constexpr std::uint16_t kMagic = 30066;
constexpr std::uint16_t kHeadLength = 16;
enum Command : std::uint16_t {
  kSpeedTestRequest = 1,
  kSpeedTestResult = 2,
  kGetRequest = 3,
  kGetAnswer = 4,
  kReport = 5
};

struct Head {
  std::uint16_t magic = kMagic;
  std::uint16_t head_length = kHeadLength;  // as received; written as 16 plus the extra bytes
  std::uint16_t body_length = 0;            // as received; written as measured
  std::uint16_t command = 0;
  std::int32_t protocol_version = 10;
  std::uint32_t seq = 0;
};

struct Time {
  std::int32_t seconds = 0, microseconds = 0;
};
struct SpeedTestRequest {
  Time client_send;
};
struct SpeedTestResult {
  Time client_send, server_receive, server_send;
};
struct SpeedData {
  std::uint16_t round_trip = 0, deviation = 0, lost_rate = 0, reserved = 0;
};
struct GetRequest {
  std::int32_t business_id = 0;
  std::uint16_t flags = 0;
  std::uint16_t speed_flag = 0;  // 1: speed carried
  SpeedData speed;
};
struct QosValue {
  std::int32_t id = 0, value = 0, duration = 0;
};
struct ServerAddress {
  std::string ip;
  std::uint32_t port = 0;
};
struct GetAnswer {
  std::uint16_t score = 0, group_id = 0, flags = 0;
  std::vector<QosValue> qos;           // at most 32
  std::vector<ServerAddress> servers;  // at most 32
  std::string mask;
  std::vector<std::string> game_servers;  // at most 64
};
struct AdInfo {
  std::int32_t stat_type = 0, stat_id = 0, reserved1 = 0, reserved2 = 0;
  std::string ip;
  std::vector<std::int32_t> integers;  // at most 30
  std::vector<std::string> texts;      // at most 10, each under 128 bytes
  std::string reserved, blob;          // bytes, at most 512 each
};
struct ReportEntry {
  std::int32_t qos_id = 0, value = 0, description = 0;  // 0 none, 1 game, 2 common, other: nothing
  std::int32_t none_reserved = 0;
  std::int32_t uin = 0, time = 0;
  AdInfo ad;
  std::vector<std::int32_t> integers;  // the common form: at most 30
  std::vector<std::string> texts;      // at most 10
};
struct ReportBody {
  std::int32_t business_id = 0;
  std::string client_id, server_id;
  std::vector<ReportEntry> entries;  // at most 8
};

using Body = std::variant<std::monostate, SpeedTestRequest, SpeedTestResult, GetRequest, GetAnswer, ReportBody>;

struct Message {
  Head head;
  Body body;  // monostate for a command without a body form
};

// The datagram; extra_head_bytes zero bytes follow the head, counted in its
// length, as a newer sender's would. The command is the body's.
std::vector<std::uint8_t> Encode(const Message& message, int extra_head_bytes = 0);
// The same into out, which is cleared first and keeps its capacity.
void EncodeInto(const Message& message, std::vector<std::uint8_t>& out, int extra_head_bytes = 0);

// The message, or none with a reason: too short, a bad length, string or count.
std::optional<Message> Decode(const std::uint8_t* bytes, std::size_t size, std::string* error = nullptr);

}  // namespace qos_server
