// A bounded load on a vorn-server on loopback: shared sessions of painters, each sending
// paint events at the client's full rate, then the relay throughput, the delivery latency
// and the server's peak memory.
//   vorn-server-bench --server PATH [--sessions 8] [--painters 4] [--rate 200] [--seconds 20]

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "HttpClient.h"
#include "JsonText.h"

namespace net = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = net::ip::tcp;
using Clock = std::chrono::steady_clock;
using vorn::server::Json;
using vorn::server::jsonText;
using vorn::server::parseJson;

namespace {

struct Options {
  std::string server;
  int sessions = 8;
  int painters = 4;
  double rate = 200;  // paint events a second per painter
  double seconds = 20;
};

struct ServerProcess {
  pid_t pid = -1;
  unsigned short port = 0;
};

// Starts the server on a free loopback port and reads the port from its first line.
ServerProcess startServer(const std::string& binary, const std::filesystem::path& data) {
  int out[2];
  if (pipe(out) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], 1);
    close(out[0]);
    close(out[1]);
    execl(binary.c_str(), binary.c_str(), "--data", data.c_str(), "--listen", "127.0.0.1:0", nullptr);
    _exit(127);
  }
  close(out[1]);
  std::string line;
  char c;
  while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
  close(out[0]);
  auto colon = line.rfind(':');
  if (colon == std::string::npos) return {pid, 0};
  return {pid, static_cast<unsigned short>(std::stoi(line.substr(colon + 1)))};
}

long peakKiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string key;
  long value = 0;
  while (status >> key) {
    if (key == "VmHWM:") {
      status >> value;
      return value;
    }
    status.ignore(1 << 12, '\n');
  }
  return -1;
}

struct Stats {
  std::vector<std::vector<Clock::time_point>> sentAt;  // painter -> k-th event's send time
  std::vector<double> latencyMs;
  std::size_t delivered = 0;
  std::size_t errors = 0;
};

class Painter : public std::enable_shared_from_this<Painter> {
 public:
  Painter(net::io_context& io, int index, Stats& stats, const std::map<std::string, int>& byName)
      : ws_(io), timer_(io), index_(index), stats_(stats), byName_(byName) {}

  bool connect(unsigned short port, const std::string& token) {
    beast::error_code ec;
    beast::get_lowest_layer(ws_).connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), port), ec);
    if (ec) return false;
    beast::get_lowest_layer(ws_).socket().set_option(tcp::no_delay(true), ec);
    ws_.set_option(websocket::stream_base::decorator(
        [](websocket::request_type& r) { r.set(beast::http::field::origin, "vorn://localhost"); }));
    ws_.handshake("127.0.0.1:" + std::to_string(port), "/vorn/connection", ec);
    if (ec) return false;
    ws_.read_message_max(64 * 1024 * 1024);
    ws_.text(true);
    sendNow(Json{{"type", "hello"}, {"token", token}});
    return waitFor("signed-in").is_object();
  }

  // Blocking helpers for the set-up phase, before the event loop runs.
  void sendNow(const Json& m) { ws_.write(net::buffer(jsonText(m))); }
  Json waitFor(const std::string& type) {
    for (int i = 0; i < 1000; ++i) {
      beast::flat_buffer b;
      beast::error_code ec;
      ws_.read(b, ec);
      if (ec) return nullptr;
      auto m = parseJson(beast::buffers_to_string(b.data()));
      if (m && m->is_object() && m->value("type", "") == type) return *m;
    }
    return nullptr;
  }

  void start(Clock::time_point until, double rate) {
    until_ = until;
    period_ = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
    next_ = Clock::now();
    read();
    tick();
  }

  void stopReading() {
    beast::error_code ec;
    beast::get_lowest_layer(ws_).socket().close(ec);
  }

 private:
  void tick() {
    auto now = Clock::now();
    if (now >= until_) return;
    static const std::string message = [] {
      Json event{{"kind", "points"}, {"points", Json::array()}};
      for (int p = 0; p < 4; ++p)
        event["points"].push_back(Json{{"x", 100.5 + p}, {"y", 200.25}, {"time", 16 * p}, {"pressure", 0.5},
                                       {"speed", 0.3}, {"distance", 3.5 * p}});
      return jsonText(Json{{"type", "paint"}, {"event", event}});
    }();
    while (next_ <= now) {  // catch up after a late wake-up, as the client's allowance would
      stats_.sentAt[index_].push_back(Clock::now());
      queue(message);
      next_ += period_;
    }
    timer_.expires_at(next_);
    timer_.async_wait([self = shared_from_this()](beast::error_code ec) {
      if (!ec) self->tick();
    });
  }

  void queue(std::string text) {
    out_.push_back(std::move(text));
    if (out_.size() == 1) write();
  }

  void write() {
    ws_.async_write(net::buffer(out_.front()), [self = shared_from_this()](beast::error_code ec, std::size_t) {
      if (ec) return;
      self->out_.pop_front();
      if (!self->out_.empty()) self->write();
    });
  }

  void read() {
    ws_.async_read(in_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
      if (ec) return;
      self->received(beast::buffers_to_string(self->in_.data()));
      self->in_.consume(self->in_.size());
      self->read();
    });
  }

  // Relayed events are read by their leading fields only, so the bench spends its time
  // on the wire and not on parsing.
  void received(const std::string& text) {
    auto now = Clock::now();
    if (text.rfind("{\"type\":\"error\"", 0) == 0) {
      ++stats_.errors;
      return;
    }
    if (text.rfind("{\"type\":\"paint\"", 0) != 0) return;
    auto at = text.find("\"author\":\"");
    if (at == std::string::npos) return;
    at += 10;
    auto author = byName_.find(text.substr(at, text.find('"', at) - at));
    if (author == byName_.end()) return;
    std::size_t k = seenFrom_[author->second]++;
    const auto& sent = stats_.sentAt[author->second];
    if (k >= sent.size()) return;
    stats_.latencyMs.push_back(std::chrono::duration<double, std::milli>(now - sent[k]).count());
    ++stats_.delivered;
  }

  websocket::stream<beast::tcp_stream> ws_;
  net::steady_timer timer_;
  beast::flat_buffer in_;
  std::deque<std::string> out_;
  int index_;
  Stats& stats_;
  const std::map<std::string, int>& byName_;
  std::map<int, std::size_t> seenFrom_;
  Clock::time_point until_, next_;
  Clock::duration period_{};
};

double percentile(std::vector<double>& v, double p) {
  if (v.empty()) return 0;
  std::size_t i = std::min(v.size() - 1, static_cast<std::size_t>(p * (v.size() - 1)));
  std::nth_element(v.begin(), v.begin() + static_cast<long>(i), v.end());
  return v[i];
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string k = argv[i];
    std::string v = argv[i + 1];
    if (k == "--server") o.server = v;
    else if (k == "--sessions") o.sessions = std::max(1, std::stoi(v));
    else if (k == "--painters") o.painters = std::clamp(std::stoi(v), 1, 8);
    else if (k == "--rate") o.rate = std::clamp(std::stod(v), 1.0, 1000.0);
    else if (k == "--seconds") o.seconds = std::clamp(std::stod(v), 1.0, 120.0);
  }
  if (o.server.empty()) {
    std::cerr << "usage: vorn-server-bench --server PATH [--sessions N] [--painters N] [--rate N] [--seconds N]\n";
    return 2;
  }
  std::signal(SIGPIPE, SIG_IGN);
  auto data = std::filesystem::temp_directory_path() / ("vorn-server-bench-" + std::to_string(getpid()));
  auto server = startServer(o.server, data);
  if (server.port == 0) {
    std::cerr << "bench: the server did not start\n";
    return 1;
  }

  int total = o.sessions * o.painters;
  Stats stats;
  stats.sentAt.resize(total);
  std::map<std::string, int> byName;
  for (int i = 0; i < total; ++i) byName["painter" + std::to_string(i)] = i;

  net::io_context io{1};
  std::vector<std::shared_ptr<Painter>> painters;
  bool ready = true;
  for (int i = 0; i < total && ready; ++i) {
    auto token = vorn::server::test::signIn(server.port, "painter" + std::to_string(i));
    auto p = std::make_shared<Painter>(io, i, stats, byName);
    ready = !token.empty() && p->connect(server.port, token);
    painters.push_back(p);
  }
  for (int s = 0; s < o.sessions && ready; ++s) {
    auto& host = painters[s * o.painters];
    host->sendNow(Json{{"type", "session.start"}, {"world", "island"}, {"mood", nullptr}, {"width", 1280},
                       {"height", 720}, {"finishVersion", 1}, {"brushSizeVersion", 1}, {"brushOpacityVersion", 1}});
    Json started = host->waitFor("session.started");
    ready = started.is_object();
    if (!ready) break;
    std::string session = started["session"];
    Json users = Json::array();
    for (int g = 1; g < o.painters; ++g) users.push_back("painter" + std::to_string(s * o.painters + g));
    host->sendNow(Json{{"type", "session.invite"}, {"session", session}, {"users", users}});
    for (int g = 1; g < o.painters && ready; ++g) {
      auto& guest = painters[s * o.painters + g];
      ready = guest->waitFor("session.invited").is_object();
      guest->sendNow(Json{{"type", "session.accept"}, {"session", session}, {"finishVersion", 1},
                          {"brushSizeVersion", 1}, {"brushOpacityVersion", 1}});
      ready = ready && guest->waitFor("session.replay-end").is_object();
    }
  }
  if (!ready) {
    std::cerr << "bench: setting up the sessions failed\n";
    kill(server.pid, SIGTERM);
    waitpid(server.pid, nullptr, 0);
    return 1;
  }

  auto begun = Clock::now();
  auto until = begun + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(o.seconds));
  for (auto& p : painters) p->start(until, o.rate);
  io.run_until(until + std::chrono::seconds(3));  // time for the last deliveries
  double elapsed = std::chrono::duration<double>(Clock::now() - begun).count() - 3;
  long peak = peakKiB(server.pid);
  for (auto& p : painters) p->stopReading();
  io.restart();
  io.poll();
  kill(server.pid, SIGTERM);
  waitpid(server.pid, nullptr, 0);
  std::error_code ec;
  std::filesystem::remove_all(data, ec);

  std::size_t sent = 0;
  for (const auto& s : stats.sentAt) sent += s.size();
  std::size_t expected = sent * static_cast<std::size_t>(o.painters);
  double median = percentile(stats.latencyMs, 0.5);
  double p99 = percentile(stats.latencyMs, 0.99);
  std::printf("load: %d sessions x %d painters, %.0f paint events/s each, %.0f s\n", o.sessions, o.painters, o.rate,
              o.seconds);
  std::printf("sent: %zu events (%.0f/s)\n", sent, sent / o.seconds);
  std::printf("relayed: %zu of %zu deliveries (%.0f deliveries/s)\n", stats.delivered, expected,
              stats.delivered / std::max(elapsed, o.seconds));
  std::printf("latency: median %.2f ms, p99 %.2f ms\n", median, p99);
  std::printf("server peak memory: %.1f MiB\n", peak / 1024.0);
  std::printf("errors from the server: %zu\n", stats.errors);
  return stats.delivered == expected ? 0 : 1;
}
