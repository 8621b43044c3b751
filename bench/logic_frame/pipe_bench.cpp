// Messages over loopback TCP through the pipes (a client pipe of kind 0 with
// its back threads, a server pipe of kind 2 on the selector's thread, this
// thread being the frame thread), beside the same over a bare Asio socket
// pair with TCP_NODELAY, so that the pipes' own cost shows. Round trips
// report their median and 99th percentile; one-way runs messages/s and MB/s.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <asio/connect.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/read.hpp>
#include <asio/write.hpp>
#include <chrono>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "core/registry/rumo_registry_access.h"
#include "module_base/pipe_app.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kMessage = 64;
const ComponentUserID kServer(51, 0, 0x5155455545000000);
const ComponentUserID kClient(1, 3, 1001);

IEventSelector* Selector() { return g_GetRumoRegistry()->GetEventSelector(); }

void ReportPercentiles(benchmark::State& state, std::vector<double>& micros) {
  if (micros.empty()) return;
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
}

class Counter final : public IPipeNotifier {
 public:
  void OnReceive(const ComponentUserID& from, const std::uint8_t* bytes, std::uint32_t length) override {
    ++received;
    if (echo != nullptr) echo->Send(from, bytes, length);
  }
  void NotifyReSendConn(const ComponentUserID&) override {}
  IPipeSender* echo = nullptr;
  std::uint64_t received = 0;
};

// A server pipe listening on a free port and a client pipe linked to it.
struct Pipes {
  Pipes() {
    server.reset(g_CreateStartedPipe(2, kServer, &at_server, Selector()));
    server->GetService()->Listen(0);
    client.reset(g_CreateStartedPipe(0, kClient, &at_client, Selector()));
    client->AddGateway("127.0.0.1", server->GetService()->GetListenPort());
    const auto end = Clock::now() + std::chrono::seconds(10);
    while (!(client->QueryService(kServer) && server->QueryService(kClient)) && Clock::now() < end) {
      client->GetSender()->Send(kServer, nullptr, 0);  // the server learns the client
      Selector()->Run(10);
    }
  }
  void RunUntil(const Counter& counter, std::uint64_t count) {
    while (counter.received < count) Selector()->Run(1000);  // woken by readiness, not by time
  }
  Counter at_server, at_client;
  std::unique_ptr<CPipeAppBase> server, client;
};

void BM_PipeRoundTrip(benchmark::State& state) {
  Pipes pipes;
  pipes.at_server.echo = pipes.server->GetSender();
  const std::vector<std::uint8_t> message(kMessage, 7);
  std::vector<double> micros;
  for (auto _ : state) {
    const auto start = Clock::now();
    const std::uint64_t before = pipes.at_client.received;
    pipes.client->GetSender()->Send(kServer, message.data(), kMessage);
    pipes.RunUntil(pipes.at_client, before + 1);
    micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  ReportPercentiles(state, micros);
}
BENCHMARK(BM_PipeRoundTrip)->Iterations(20000)->Unit(benchmark::kMicrosecond);

void BM_PipeOneWay(benchmark::State& state) {
  Pipes pipes;
  const std::vector<std::uint8_t> message(kMessage, 7);
  const auto batch = static_cast<std::uint64_t>(state.range(0));
  for (auto _ : state) {
    const std::uint64_t target = pipes.at_server.received + batch;
    for (std::uint64_t i = 0; i < batch; ++i) {
      pipes.client->GetSender()->Send(kServer, message.data(), kMessage);
      if (i % 256 == 255) Selector()->Run(0);  // the frame goes on meanwhile
    }
    pipes.RunUntil(pipes.at_server, target);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * batch));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * batch * kMessage));
}
BENCHMARK(BM_PipeOneWay)->Arg(20000)->Unit(benchmark::kMillisecond);

// The same over a bare socket pair: a length prefix and the message bytes.
struct Sockets {
  Sockets() : acceptor(io, {asio::ip::make_address("127.0.0.1"), 0}), near(io), far(io) {
    near.connect(acceptor.local_endpoint());
    acceptor.accept(far);
    near.set_option(asio::ip::tcp::no_delay(true));
    far.set_option(asio::ip::tcp::no_delay(true));
  }
  asio::io_context io;
  asio::ip::tcp::acceptor acceptor;
  asio::ip::tcp::socket near, far;
};

void BM_AsioRoundTrip(benchmark::State& state) {
  Sockets s;
  std::thread echo([&] {
    std::uint8_t buffer[4 + kMessage];
    std::error_code ec;
    while (asio::read(s.far, asio::buffer(buffer), ec) == sizeof buffer && !ec)
      asio::write(s.far, asio::buffer(buffer), ec);
  });
  std::uint8_t out[4 + kMessage] = {kMessage}, in[4 + kMessage];
  std::vector<double> micros;
  for (auto _ : state) {
    const auto start = Clock::now();
    asio::write(s.near, asio::buffer(out));
    asio::read(s.near, asio::buffer(in));
    micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  s.near.shutdown(asio::ip::tcp::socket::shutdown_both);
  echo.join();
  ReportPercentiles(state, micros);
}
BENCHMARK(BM_AsioRoundTrip)->Iterations(20000)->Unit(benchmark::kMicrosecond);

void BM_AsioOneWay(benchmark::State& state) {
  Sockets s;
  const auto batch = static_cast<std::size_t>(state.range(0));
  std::vector<std::uint8_t> stream(batch * (4 + kMessage), 7);
  for (std::size_t i = 0; i < batch; ++i) std::memset(&stream[i * (4 + kMessage)], 0, 4);
  for (auto _ : state) {
    std::thread reader([&] {
      std::vector<std::uint8_t> in(stream.size());
      asio::read(s.far, asio::buffer(in));
    });
    // Written 256 messages at a time, as the pipes gather their writes.
    for (std::size_t i = 0; i < batch; i += 256) {
      const std::size_t n = std::min<std::size_t>(256, batch - i);
      asio::write(s.near, asio::buffer(&stream[i * (4 + kMessage)], n * (4 + kMessage)));
    }
    reader.join();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * batch));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * batch * kMessage));
}
BENCHMARK(BM_AsioOneWay)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
