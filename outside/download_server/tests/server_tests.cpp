/*
 * Runs real servers on loopback and looks at them as a client would, mostly through curl and once
 * through bare sockets. The fixture gives its tests a fresh folder and a started server; tests
 * that need other settings start a second one on the same folder. Fetch trusts just the
 * certificate handed to it and reports failures as curl codes, so tests can tell a cut-off body
 * from a timeout or a refused connection. The last test starts no server and checks how
 * command-line arguments are parsed.
 */
#include "download_server/server.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "download_server/index.h"

namespace fs = std::filesystem;

namespace {

// What one request brought back. The status, length and body are filled in as far as they came,
// even when code reports a failure.
struct Answer {
  CURLcode code = CURLE_OK;
  long status = 0;
  std::string body;
  std::string location;        // of a redirect
  curl_off_t length = -1;      // announced; -1 for none
  std::size_t most = 1 << 20;  // the body taken at most, the rest refused
};

// One GET over TLS, trusting only ca_pem.
Answer Fetch(const std::string& url, const std::string& ca_pem, long timeout_ms = 10000) {
  Answer answer;
  CURL* curl = curl_easy_init();
  // curl keeps its own copy of the certificate; the const_cast is there because the blob's pointer
  // is not const.
  curl_blob ca{const_cast<char*>(ca_pem.data()), ca_pem.size(), CURL_BLOB_COPY};
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_CAINFO_BLOB, &ca);
  // Without this curl might also look in the system's certificate folder, and the trust would not
  // rest on ca_pem alone.
  curl_easy_setopt(curl, CURLOPT_CAPATH, nullptr);
  // curl would otherwise resolve "/../" itself, and the server would not see the names that try to
  // leave its folder.
  curl_easy_setopt(curl, CURLOPT_PATH_AS_IS, 1L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeout_ms);
  // The plus turns the lambda into a plain function pointer, which a variadic call such as this
  // needs.
  curl_easy_setopt(
      curl, CURLOPT_WRITEFUNCTION, +[](char* data, size_t, size_t n, void* out) {
        auto* to = static_cast<Answer*>(out);
        // Taking fewer bytes than offered makes curl stop with CURLE_WRITE_ERROR. The chunk that
        // would pass the limit is refused whole.
        if (to->body.size() + n > to->most) return std::size_t{0};
        to->body.append(data, n);
        return n;
      });
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer);
  answer.code = curl_easy_perform(curl);
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &answer.status);
  char* location = nullptr;
  // Redirects are not followed; this is the address curl would have gone to next.
  if (curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &location) == CURLE_OK && location != nullptr)
    answer.location = location;
  curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &answer.length);
  curl_easy_cleanup(curl);
  return answer;
}

// A folder and a running server for each test. server_ is declared last and so destroyed first,
// before the log its callback writes to.
class DownloadServerTest : public testing::Test {
 protected:
  void SetUp() override {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    // The process id and the test's name keep tests that run at the same time out of each other's
    // folders.
    base_ = fs::temp_directory_path() / ("kov_download_server_" + std::to_string(::getpid()) + "_" + test->name());
    fs::remove_all(base_);
    Write("served/ui/a.dds", "image a");
    Write("served/audio/Music/7.ogg", std::string(10000, 's'));
    Write("served/empty.txt", "");
    // Lies beside the served folder, as bait for names that climb out of it.
    Write("secret.txt", "beside the folder");
    download_server::Config config;
    config.root = (base_ / "served").string();
    config.record_path = (base_ / "record").string();
    // Called on the server's io thread; tests read log_ after the answer they wait for has been
    // recorded.
    config.log = [this](const std::string& line) { log_.push_back(line); };
    server_ = std::make_unique<download_server::Server>(config);
    std::string error;
    ASSERT_TRUE(server_->Start(&error)) << error;
  }
  void TearDown() override {
    // The server goes first: its thread is joined and its record file closed before the folder is
    // removed.
    server_.reset();
    fs::remove_all(base_);
  }
  void Write(const std::string& relative, const std::string& bytes) {
    fs::create_directories((base_ / relative).parent_path());
    // The temporary stream is closed at the end of the statement, so the file is complete on
    // return.
    std::ofstream(base_ / relative, std::ios::binary) << bytes;
  }
  Answer Get(const std::string& path, long timeout_ms = 10000) {
    return Fetch(server_->BaseUrl() + path, server_->CertificatePem(), timeout_ms);
  }

  fs::path base_;
  std::vector<std::string> log_;
  std::unique_ptr<download_server::Server> server_;
};

// The index has a line for each file with its size, SHA-256 and path, in the order of the paths,
// and the empty file is listed too.
TEST_F(DownloadServerTest, ServesItsIndexAndFilesOverTls) {
  const Answer index = Get("/index");
  ASSERT_EQ(index.code, CURLE_OK);
  EXPECT_EQ(index.status, 200);
  EXPECT_EQ(index.body,
            "kvzk2-download-index 1\n"
            "10000 " +
                download_server::Sha256Hex(std::string(10000, 's').data(), 10000) +
                " audio/Music/7.ogg\n"
                "0 e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855 empty.txt\n"
                "7 " +
                download_server::Sha256Hex("image a", 7) + " ui/a.dds\n");
  const Answer file = Get("/files/ui/a.dds");
  EXPECT_EQ(file.code, CURLE_OK);
  EXPECT_EQ(file.body, "image a");
  EXPECT_EQ(Get("/files/empty.txt").status, 200);

  // Names that leave the folder, or name no file, are not found.
  for (const char* path : {"/files/../secret.txt", "/files/ui/../../secret.txt", "/files//ui/a.dds", "/files/ui",
                           "/files/none", "/files/c:ui\\a.dds", "/elsewhere"}) {
    // In turn: a climb out of the root, one from inside a folder, an empty segment, a folder, a
    // missing file, forbidden characters, and a path without the files prefix.
    const Answer refused = Get(path);
    EXPECT_EQ(refused.status, 404) << path;
    EXPECT_EQ(refused.body.find("beside"), std::string::npos) << path;
  }
}

TEST_F(DownloadServerTest, AClientThatTrustsAnotherCertificateIsRefused) {
  // Port 0 lets the system pick a free one, so that both servers can run side by side.
  download_server::Server other({(base_ / "served").string(), "127.0.0.1", 0, "", {}});
  std::string error;
  ASSERT_TRUE(other.Start(&error)) << error;
  EXPECT_NE(server_->CertificatePem(), other.CertificatePem());
  // The server is reached but its certificate was not the one given, so the handshake fails on the
  // client's side.
  EXPECT_EQ(Fetch(server_->BaseUrl() + "/index", other.CertificatePem()).code, CURLE_PEER_FAILED_VERIFICATION);

  // The certificate file holds the certificate and no key.
  ASSERT_TRUE(server_->WriteCertificate((base_ / "ca.pem").string(), &error)) << error;
  std::ifstream in(base_ / "ca.pem");
  const std::string written{std::istreambuf_iterator<char>(in), {}};
  EXPECT_EQ(written, server_->CertificatePem());
  EXPECT_NE(written.find("BEGIN CERTIFICATE"), std::string::npos);
  EXPECT_EQ(written.find("PRIVATE"), std::string::npos);
}

TEST_F(DownloadServerTest, FaultsPerNameOrForEveryFile) {
  using download_server::Fault;
  const std::string song(10000, 's');
  server_->SetFault("audio/Music/7.ogg", Fault::kShortBody);
  // The head announces 10000 bytes and the connection closes after 5000, which curl reports as a
  // partial file.
  EXPECT_EQ(Get("/files/audio/Music/7.ogg").code, CURLE_PARTIAL_FILE);
  EXPECT_EQ(Get("/files/ui/a.dds").body, "image a");  // the others answer as ever

  server_->SetFault("audio/Music/7.ogg", Fault::kCorruptByte);
  Answer corrupt = Get("/files/audio/Music/7.ogg");
  EXPECT_EQ(corrupt.code, CURLE_OK);
  ASSERT_EQ(corrupt.body.size(), song.size());
  // The flipped byte sits at half the length, 10000 / 2. Once it is put back, the rest has to
  // match as well.
  EXPECT_EQ(corrupt.body[5000], static_cast<char>('s' ^ 0xff));
  corrupt.body[5000] = 's';
  EXPECT_EQ(corrupt.body, song);

  server_->SetFault("audio/Music/7.ogg", Fault::kSlow);
  // Ten pieces, nine of 1 KiB and a last one of 784 bytes, with 5 ms before each: late but whole.
  EXPECT_EQ(Get("/files/audio/Music/7.ogg").body, song);
  server_->SetFault("audio/Music/7.ogg", Fault::kDrop);
  // The head came and then the connection closed; which error curl makes of it is left open.
  EXPECT_NE(Get("/files/audio/Music/7.ogg").code, CURLE_OK);
  server_->SetFault("audio/Music/7.ogg", Fault::kStall);
  // The client gives up after 300 ms, long before the server's own limit of 120 s for a stall.
  EXPECT_EQ(Get("/files/audio/Music/7.ogg", 300).code, CURLE_OPERATION_TIMEDOUT);

  // Removes the name's own entry; the fault set for "" on the next line then covers it like the
  // other files.
  server_->SetFault("audio/Music/7.ogg", Fault::kNone);
  server_->SetFault("", Fault::kNotFound);
  EXPECT_EQ(Get("/files/ui/a.dds").status, 404);
  EXPECT_EQ(Get("/index").status, 200);  // the index is no file
  server_->ClearFaults();
  EXPECT_EQ(Get("/files/audio/Music/7.ogg").body, song);
}

TEST_F(DownloadServerTest, HostileAnswersRedirectAnnounceTooMuchOrNeverEnd) {
  using download_server::Fault;
  const std::string base = server_->BaseUrl();
  const std::string port = std::to_string(server_->Port());
  const struct {
    Fault fault;
    std::string location;
  } redirects[] = {
      {Fault::kRedirect, base + "/files/ui/a.dds?hop=1"},
      {Fault::kRedirectHttp, "http://127.0.0.1:" + port + "/files/ui/a.dds?hop=1"},
      {Fault::kRedirectHost, "https://localhost:" + port + "/files/ui/a.dds?hop=1"},
  };
  for (const auto& r : redirects) {
    server_->SetFault("ui/a.dds", r.fault);
    const Answer answer = Get("/files/ui/a.dds");
    EXPECT_EQ(answer.status, 302) << download_server::FaultName(r.fault);
    EXPECT_EQ(answer.location, r.location);
    EXPECT_EQ(answer.body, "moved to " + r.location + "\n");
    // The hop itself is the file.
    EXPECT_EQ(Get("/files/ui/a.dds?hop=1").body, "image a");
  }
  server_->SetFault("ui/a.dds", Fault::kRedirectLoop);
  // The loop ignores the hop except to count on from it, so a client that follows gets a new
  // address each time.
  EXPECT_EQ(Get("/files/ui/a.dds?hop=4").location, base + "/files/ui/a.dds?hop=5");

  server_->SetFault("ui/a.dds", Fault::kHuge);
  Answer huge = Get("/files/ui/a.dds");
  EXPECT_EQ(huge.status, 200);
  // The file has 7 bytes, but 2 GiB are announced and zeros are sent in their place.
  EXPECT_EQ(huge.length, curl_off_t{2} << 30);
  EXPECT_EQ(huge.code, CURLE_WRITE_ERROR);  // refused after its first MiB
  EXPECT_EQ(huge.body, std::string(1 << 20, '\0'));

  server_->SetFault("ui/a.dds", Fault::kEndless);
  const Answer endless = Get("/files/ui/a.dds");
  EXPECT_EQ(endless.status, 200);
  // No length is announced, so the client's own limit is what ends this one after 1 MiB.
  EXPECT_EQ(endless.length, -1);
  EXPECT_EQ(endless.code, CURLE_WRITE_ERROR);
  EXPECT_EQ(endless.body.size(), std::size_t{1} << 20);
}

// 64 connections that never start their TLS handshake hold up no other
// client, and each is closed once its time for the handshake is over.
TEST_F(DownloadServerTest, IdleConnectionsHoldUpNobodyAndAreClosedAfterTheHandshakeTime) {
  download_server::Config config;
  config.root = (base_ / "served").string();
  // Short, so that the test need not wait long for the idle connections to be closed.
  config.handshake_timeout_ms = 500;
  download_server::Server server(config);
  std::string error;
  ASSERT_TRUE(server.Start(&error)) << error;
  std::vector<int> idle;
  for (int i = 0; i < 64; ++i) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(server.Port());
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to), 0);
    idle.push_back(fd);
  }
  // Asked for while the idle sockets are still held on this side; the 5 s limit turns a blocked
  // server into a failure instead of a hang.
  const Answer answer = Fetch(server.BaseUrl() + "/files/ui/a.dds", server.CertificatePem(), 5000);
  EXPECT_EQ(answer.code, CURLE_OK);
  EXPECT_EQ(answer.body, "image a");
  // Each idle one ends, from the server's side.
  for (const int fd : idle) {
    // A connection the server does not close makes recv fail after 20 s, so the test fails rather
    // than waits for ever.
    timeval wait{20, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    char byte = 0;
    // 0 means that the other side ended the connection in order; an error or a timeout would give
    // -1.
    EXPECT_EQ(::recv(fd, &byte, 1, 0), 0);
    ::close(fd);
  }
}

TEST_F(DownloadServerTest, VanishesAfterItsRequestsAndRecordsEveryOne) {
  server_->SetFault("ui/a.dds", download_server::Fault::kShortBody);
  server_->VanishAfter(2);
  // The index is an answer like the others and uses up the first of the two.
  EXPECT_EQ(Get("/index").status, 200);
  EXPECT_EQ(Get("/files/ui/a.dds").code, CURLE_PARTIAL_FILE);
  // The second answer closed the listener before its connection ended, so this attempt is refused
  // already at connecting.
  EXPECT_EQ(Get("/index").code, CURLE_COULDNT_CONNECT);

  const std::vector<download_server::RequestRecord> records = server_->Requests();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[1].path, "/files/ui/a.dds");
  EXPECT_EQ(records[1].length, 7u);
  // Half of 7 rounded down. The length stays at the 7 announced, so the record shows the gap.
  EXPECT_EQ(records[1].sent, 3u);
  EXPECT_EQ(records[1].fault, "short");
  EXPECT_EQ(log_.back(), "GET /files/ui/a.dds 200 sent 3 of 7 (short)");

  std::ifstream in(base_ / "record");
  std::vector<std::string> lines;
  // The time at the start of a line differs between runs, so each line is compared from its method
  // on.
  for (std::string line; std::getline(in, line);) lines.push_back(line.substr(line.find("\"method\"")));
  EXPECT_EQ(
      lines,
      (std::vector<std::string>{
          "\"method\":\"GET\",\"path\":\"/index\",\"status\":200,\"length\":" + std::to_string(records[0].length) +
              ",\"sent\":" + std::to_string(records[0].length) + ",\"fault\":\"none\"}",
          "\"method\":\"GET\",\"path\":\"/files/ui/a.dds\",\"status\":200,\"length\":7,\"sent\":3,"
          "\"fault\":\"short\"}"}));
}

// A link's speed and delay: no answer's head comes sooner than the
// latency after its request, and no body faster than the bandwidth, so a
// client's progress has steps between nothing and all (lower bounds only:
// a busy machine makes both slower, never faster).
TEST_F(DownloadServerTest, ALinksBandwidthAndLatencyHoldItsAnswersBack) {
  Write("served/song.ogg", std::string(48 * 1024, 'm'));
  download_server::Config config;
  config.root = (base_ / "served").string();
  // Gives pieces of 2 KiB, a sixteenth of a second each, so the 48 KiB go out in 24 pieces.
  config.bandwidth = 32 * 1024;
  config.latency_ms = 300;
  download_server::Server server(config);
  std::string error;
  ASSERT_TRUE(server.Start(&error)) << error;
  const std::string pem = server.CertificatePem();

  // Not done with Fetch, because the times are needed and have to be read before the handle is
  // cleaned up.
  CURL* curl = curl_easy_init();
  curl_blob ca{const_cast<char*>(pem.data()), pem.size(), CURL_BLOB_COPY};
  const std::string url = server.BaseUrl() + "/files/song.ogg";
  std::string body;
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_CAINFO_BLOB, &ca);
  curl_easy_setopt(curl, CURLOPT_CAPATH, nullptr);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, 30000L);
  curl_easy_setopt(
      curl, CURLOPT_WRITEFUNCTION, +[](char* data, size_t, size_t n, void* out) {
        static_cast<std::string*>(out)->append(data, n);
        return n;
      });
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  ASSERT_EQ(curl_easy_perform(curl), CURLE_OK);
  curl_off_t asked = 0, first_byte = 0, total = 0;
  // curl gives these in microseconds. This one is taken just before the request goes out, so
  // connecting and the handshake do not count towards the latency.
  curl_easy_getinfo(curl, CURLINFO_PRETRANSFER_TIME_T, &asked);
  curl_easy_getinfo(curl, CURLINFO_STARTTRANSFER_TIME_T, &first_byte);
  curl_easy_getinfo(curl, CURLINFO_TOTAL_TIME_T, &total);
  curl_easy_cleanup(curl);
  EXPECT_EQ(body, std::string(48 * 1024, 'm'));
  // 0.3 s, the latency set above.
  EXPECT_GE(first_byte - asked, 300000);
  // The last 2 KiB piece waits for the 46 KiB before it: 1.44 s at 32 KiB/s.
  EXPECT_GE(total - first_byte, 1400000);

  // The index waits for the latency too.
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Fetch(server.BaseUrl() + "/index", pem).status, 200);
  // This span includes connecting and the handshake, which can only lengthen it, so the lower
  // bound holds.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
}

TEST_F(DownloadServerTest, AStopRightAfterTheStartEndsIt) {
  // A stop that came before the listener ran once left it waiting for ever.
  for (int round = 0; round < 20; ++round) {
    server_->Stop();
    std::string error;
    ASSERT_TRUE(server_->Start(&error)) << error;
  }
  // The last start made a new certificate and may have taken another port; Get asks the server for
  // both each time.
  EXPECT_EQ(Get("/index").status, 200);
}

TEST(DownloadServerOptions, CommandLine) {
  download_server::Config config;
  download_server::Faults faults;
  std::string ca, error;
  // Both forms of a fault are given: "name=fault" for one file, and a bare fault, which is stored
  // under the empty name.
  EXPECT_TRUE(
      download_server::ParseArguments({"--root", "r", "--port", "0", "--ca-out", "c.pem", "--fault", "ui/a.dds=stall",
                                       "--fault", "404", "--vanish-after", "3", "--bandwidth", "64", "--latency", "20"},
                                      &config, &faults, &ca, &error))
      << error;
  EXPECT_EQ(config.root, "r");
  EXPECT_EQ(config.port, 0);
  EXPECT_EQ(ca, "c.pem");
  ASSERT_EQ(faults.by_name.size(), 2u);
  EXPECT_EQ(faults.by_name[0].first, "ui/a.dds");
  EXPECT_EQ(faults.by_name[0].second, download_server::Fault::kStall);
  EXPECT_EQ(faults.by_name[1].first, "");
  EXPECT_EQ(faults.vanish_after, 3);
  // The option counts in KiB, the configuration in bytes: 64 becomes 65536.
  EXPECT_EQ(config.bandwidth, 64u * 1024);
  EXPECT_EQ(config.latency_ms, 20u);
  // A port above 65535, an unknown fault, an option without its value, an unknown option, a
  // negative count, a bandwidth too large and a negative latency. 4194304 KiB are 2^32 bytes, one
  // more than 32 bits can hold.
  for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{{"--port", "70000"},
                                                                                   {"--fault", "a=melt"},
                                                                                   {"--port"},
                                                                                   {"--what", "1"},
                                                                                   {"--vanish-after", "-1"},
                                                                                   {"--bandwidth", "4194304"},
                                                                                   {"--latency", "-5"}})
    EXPECT_FALSE(download_server::ParseArguments(bad, &config, &faults, &ca, &error)) << bad[0];
}

}  // namespace
