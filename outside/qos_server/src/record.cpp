// The record file: one JSON object a line per datagram received.
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <utility>
#include <vector>

#include "qos_server/server.h"
#include "record.h"

namespace qos_server {

std::string RecordLine(const Record& r) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
  const auto text = [&w](const std::string& s) { w.String(s.data(), static_cast<rapidjson::SizeType>(s.size())); };
  w.StartObject();
  w.Key("listener");
  text(r.listener);
  w.Key("role");
  text(r.role);
  w.Key("kind");
  text(r.kind);
  w.Key("seq");
  w.Uint(r.seq);
  w.Key("business");
  w.Int(r.business_id);
  w.Key("flags");
  w.Uint(r.flags);
  w.Key("client_id");
  text(r.client_id);
  w.Key("server_id");
  text(r.server_id);
  w.Key("reports");
  w.StartArray();
  for (const RecordedReport& q : r.reports) {
    w.StartObject();
    w.Key("qos");
    w.Int(q.qos_id);
    w.Key("value");
    w.Int(q.value);
    w.Key("description");
    w.Int(q.description);
    w.Key("ints");
    w.StartArray();
    for (const std::int32_t v : q.integers) w.Int(v);
    w.EndArray();
    w.Key("texts");
    w.StartArray();
    for (const std::string& t : q.texts) text(t);
    w.EndArray();
    w.EndObject();
  }
  w.EndArray();
  w.Key("error");
  text(r.error);
  if (r.more > 0) {
    w.Key("more");
    w.Uint(r.more);
  }
  w.EndObject();
  return std::string(buffer.GetString(), buffer.GetSize());
}

RecordFile::RecordFile(std::string path, std::uint64_t max_bytes) : path_(std::move(path)), max_bytes_(max_bytes) {
  out_.open(path_, std::ios::app | std::ios::binary);
  std::error_code ec;
  const auto size = std::filesystem::file_size(path_, ec);
  size_ = ec ? 0 : size;
}

void RecordFile::Append(const std::string& line) {
  if (!out_.is_open()) return;
  if (size_ > 0 && size_ + line.size() + 1 > max_bytes_) DropOlderHalf();
  out_ << line << '\n' << std::flush;
  size_ += line.size() + 1;
}

void RecordFile::DropOlderHalf() {
  out_.close();
  // Copied through a small buffer into a file beside it: a whole record
  // file read into memory would stay in the process's heap.
  const std::string kept = path_ + ".kept";
  {
    std::ifstream in(path_, std::ios::binary);
    std::ofstream to(kept, std::ios::binary | std::ios::trunc);
    // From the first whole line past the middle.
    in.seekg(static_cast<std::streamoff>(size_ / 2));
    in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    std::vector<char> buffer(64 << 10);
    while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0)
      to.write(buffer.data(), in.gcount());
  }
  std::error_code ec;
  std::filesystem::rename(kept, path_, ec);
  if (ec) {
    std::filesystem::remove(kept, ec);
    std::ofstream(path_, std::ios::trunc | std::ios::binary);
  }
  const auto size = std::filesystem::file_size(path_, ec);
  size_ = ec ? 0 : size;
  out_.open(path_, std::ios::app | std::ios::binary);
}

std::vector<Record> ReadRecordFile(const std::string& path) {
  std::vector<Record> records;
  std::ifstream in(path, std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    rapidjson::Document d;
    d.Parse(line.data(), line.size());
    if (d.HasParseError() || !d.IsObject()) continue;
    const auto text = [](const rapidjson::Value& v, const char* key) {
      const auto it = v.FindMember(key);
      return it != v.MemberEnd() && it->value.IsString()
                 ? std::string(it->value.GetString(), it->value.GetStringLength())
                 : std::string();
    };
    const auto number = [](const rapidjson::Value& v, const char* key) -> std::int64_t {
      const auto it = v.FindMember(key);
      return it != v.MemberEnd() && it->value.IsInt64() ? it->value.GetInt64() : 0;
    };
    Record r;
    r.listener = text(d, "listener");
    r.role = text(d, "role");
    r.kind = text(d, "kind");
    r.seq = static_cast<std::uint32_t>(number(d, "seq"));
    r.business_id = static_cast<std::int32_t>(number(d, "business"));
    r.flags = static_cast<std::uint32_t>(number(d, "flags"));
    r.client_id = text(d, "client_id");
    r.server_id = text(d, "server_id");
    r.error = text(d, "error");
    r.more = static_cast<std::uint32_t>(number(d, "more"));
    // Through a const view, as the lookups above: clang takes a comparison
    // of the document's own iterators for ambiguous under C++20.
    const rapidjson::Value& root = d;
    const auto reports = root.FindMember("reports");
    if (reports != root.MemberEnd() && reports->value.IsArray())
      for (const auto& q : reports->value.GetArray()) {
        if (!q.IsObject()) continue;
        RecordedReport report;
        report.qos_id = static_cast<std::int32_t>(number(q, "qos"));
        report.value = static_cast<std::int32_t>(number(q, "value"));
        report.description = static_cast<std::int32_t>(number(q, "description"));
        const auto ints = q.FindMember("ints");
        if (ints != q.MemberEnd() && ints->value.IsArray())
          for (const auto& v : ints->value.GetArray())
            if (v.IsInt()) report.integers.push_back(v.GetInt());
        const auto texts = q.FindMember("texts");
        if (texts != q.MemberEnd() && texts->value.IsArray())
          for (const auto& v : texts->value.GetArray())
            if (v.IsString()) report.texts.emplace_back(v.GetString(), v.GetStringLength());
        r.reports.push_back(std::move(report));
      }
    records.push_back(std::move(r));
  }
  return records;
}

}  // namespace qos_server
