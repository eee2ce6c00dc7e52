// A bounded load on loopback: shared sessions of painters, each sending paint events at the
// client's full rate, against vorn-server and, in the same run, a minimal Node relay on
// `ws`, at 1, 2 and 4 times the base load. Prints deliveries/s, median and p99 latency, the
// relay's CPU seconds and peak memory, and whether every client of a session saw one order.
//   vorn-server-bench --server PATH [--node-relay SCRIPT] [--sessions 8] [--painters 4]
//                     [--rate 200] [--seconds 10] [--loads 1,2,4]

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "HttpClient.h"
#include "ServerProcess.h"
#include "Json.h"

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
  std::string nodeRelay;
  int sessions = 8;
  int painters = 4;
  double rate = 200;  // paint events a second per painter
  double seconds = 10;
  std::vector<int> loads{1, 2, 4};
};

long statusKiB(pid_t pid, const std::string& field) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string key;
  long value = 0;
  while (status >> key) {
    if (key == field + ":") {
      status >> value;
      return value;
    }
    status.ignore(4096, '\n');
  }
  return 0;
}

double cpuSeconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string all((std::istreambuf_iterator<char>(stat)), {});
  auto close = all.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream rest(all.substr(close + 2));
  std::string field;
  unsigned long long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && rest >> field; ++i) {
    if (i == 14) utime = std::stoull(field);
    if (i == 15) stime = std::stoull(field);
  }
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// This process's own CPU seconds: the painters' share, to see that they were not what held the relay back.
double ownCpuSeconds() {
  rusage use{};
  getrusage(RUSAGE_SELF, &use);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
  return seconds(use.ru_utime) + seconds(use.ru_stime);
}

std::string loadAverage() {
  std::ifstream file("/proc/loadavg");
  double one = 0, five = 0, fifteen = 0;
  file >> one >> five >> fifteen;
  char text[64];
  std::snprintf(text, sizeof text, "%.1f %.1f %.1f", one, five, fifteen);
  return text;
}

std::int64_t nowUs() {
  return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch()).count();
}

// One painter's own figures; painters on one thread share nothing with other threads.
struct Seen {
  std::vector<double> latencyMs;
  std::size_t delivered = 0;
  std::size_t sent = 0;
  std::size_t errors = 0;
  std::vector<std::uint64_t> authors;  // a hash of each event's author, in the order received
  std::int64_t lastSeq = 0;
  bool gaps = false;
};

class Painter : public std::enable_shared_from_this<Painter> {
 public:
  Painter(net::io_context& io, std::string name) : ws_(io), timer_(io), name_(std::move(name)) {}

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
    rate_ = rate;
    period_ = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
    next_ = Clock::now();
    refilled_ = next_;
    read();
    tick();
  }

  void stopReading() {
    beast::error_code ec;
    beast::get_lowest_layer(ws_).socket().close(ec);
  }

  const Seen& seen() const { return seen_; }

 private:
  // A stroke's points event; the first point's time carries the send time in µs.
  static std::string message(std::int64_t sentUs) {
    std::string points;
    for (int p = 0; p < 4; ++p) {
      if (p) points += ',';
      points += "{\"x\":" + std::to_string(100 + p) + ".5,\"y\":200.25,\"time\":" +
                (p == 0 ? std::to_string(sentUs) : std::to_string(16 * p)) +
                ",\"pressure\":0.5,\"speed\":0.3,\"distance\":" + std::to_string(3.5 * p) + "}";
    }
    return "{\"type\":\"paint\",\"event\":{\"kind\":\"points\",\"points\":[" + points + "]}}";
  }

  // Events fall due at the rate; they leave as the client's own allowance lets them (a
  // burst of 100 at most, refilled at twice the rate), so a painter woken late on a busy
  // machine catches up without flooding past the server's rate. An event's time is taken
  // when it leaves, so its latency is the relay's alone.
  void tick() {
    auto now = Clock::now();
    for (; next_ <= now && next_ < until_; next_ += period_) ++due_;
    double seconds = std::chrono::duration<double>(now - refilled_).count();
    refilled_ = now;
    allowance_ = std::min(100.0, allowance_ + seconds * 2 * rate_);
    for (; due_ > 0 && allowance_ >= 1; --due_, allowance_ -= 1, ++seen_.sent) queue(message(nowUs()));
    if (now >= until_ && due_ == 0) return;
    timer_.expires_at(due_ > 0 ? now + period_ : next_);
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
      auto data = self->in_.cdata();
      self->received(std::string_view(static_cast<const char*>(data.data()), data.size()));
      self->in_.consume(self->in_.size());
      self->read();
    });
  }

  static std::int64_t numberAfter(std::string_view text, std::string_view key) {
    auto at = text.find(key);
    if (at == std::string_view::npos) return -1;
    return std::strtoll(text.data() + at + key.size(), nullptr, 10);
  }

  // Relayed events are read by a few fields only, so the bench spends its time on the
  // wire and not on parsing.
  void received(std::string_view text) {
    std::int64_t arrived = nowUs();
    if (text.rfind("{\"type\":\"error\"", 0) == 0) {
      ++seen_.errors;
      return;
    }
    if (text.rfind("{\"type\":\"paint\"", 0) != 0) return;
    auto at = text.find("\"author\":\"");
    if (at == std::string_view::npos) return;
    at += 10;
    std::string_view author = text.substr(at, text.find('"', at) - at);
    std::int64_t seq = numberAfter(text, "\"seq\":");
    std::int64_t sent = numberAfter(text, "\"time\":");
    if (seq != seen_.lastSeq + 1) seen_.gaps = true;
    seen_.lastSeq = seq;
    seen_.authors.push_back(std::hash<std::string_view>{}(author));
    if (sent > 0) seen_.latencyMs.push_back(static_cast<double>(arrived - sent) / 1000.0);
    ++seen_.delivered;
  }

  websocket::stream<beast::tcp_stream> ws_;
  net::steady_timer timer_;
  beast::flat_buffer in_;
  std::deque<std::string> out_;
  std::string name_;
  Seen seen_;
  Clock::time_point until_, next_, refilled_;
  Clock::duration period_{};
  double rate_ = 0;
  double allowance_ = 100;
  std::size_t due_ = 0;  // events due and not yet sent
};

double percentile(std::vector<double>& v, double p) {
  if (v.empty()) return 0;
  std::size_t i = std::min(v.size() - 1, static_cast<std::size_t>(p * (v.size() - 1)));
  std::nth_element(v.begin(), v.begin() + static_cast<long>(i), v.end());
  return v[i];
}

struct Result {
  bool ran = false;
  double deliveriesPerSecond = 0, medianMs = 0, p99Ms = 0, cpu = 0, peakMiB = 0, clientCpu = 0;
  std::size_t delivered = 0, expected = 0, errors = 0;
  bool oneOrder = true;
};

// One relay under one load, from start to stop.
Result runOnce(const Options& o, bool node, int sessions) {
  Result r;
  auto data = std::filesystem::temp_directory_path() / ("vorn-server-bench-" + std::to_string(getpid()));
  vorn::server::test::ServerProcess server =
      node ? vorn::server::test::startServerProcess({"node", o.nodeRelay, "--listen", "127.0.0.1:0"})
           : vorn::server::test::startServerProcess(o.server, data);
  if (server.port == 0) {
    std::cerr << "bench: " << (node ? "the Node relay" : "vorn-server") << " did not start\n";
    return r;
  }
  int total = sessions * o.painters;
  // Enough threads that the painters keep up with the relay on a busy machine.
  unsigned threads = std::clamp(std::thread::hardware_concurrency() / 2, 1u, 8u);
  std::vector<std::unique_ptr<net::io_context>> ios;
  for (unsigned t = 0; t < threads; ++t) ios.push_back(std::make_unique<net::io_context>(1));
  std::vector<std::shared_ptr<Painter>> painters;
  bool ready = true;
  for (int i = 0; i < total && ready; ++i) {
    std::string name = "painter" + std::to_string(i);
    std::string token = node ? name : vorn::server::test::signIn(server.port, name);
    auto p = std::make_shared<Painter>(*ios[static_cast<std::size_t>(i) % threads], name);
    ready = !token.empty() && p->connect(server.port, token);
    painters.push_back(p);
  }
  for (int s = 0; s < sessions && ready; ++s) {
    auto& host = painters[static_cast<std::size_t>(s * o.painters)];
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
      auto& guest = painters[static_cast<std::size_t>(s * o.painters + g)];
      ready = guest->waitFor("session.invited").is_object();
      guest->sendNow(Json{{"type", "session.accept"}, {"session", session}, {"finishVersion", 1},
                          {"brushSizeVersion", 1}, {"brushOpacityVersion", 1}});
      ready = ready && guest->waitFor("session.replay-end").is_object();
    }
  }
  if (ready) {
    double cpuBefore = cpuSeconds(server.pid);
    double clientBefore = ownCpuSeconds();
    auto begun = Clock::now();
    auto until = begun + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(o.seconds));
    for (auto& p : painters) p->start(until, o.rate);
    std::vector<std::thread> running;
    for (auto& io : ios)
      running.emplace_back([&io, until] { io->run_until(until + std::chrono::seconds(3)); });  // time for the last deliveries
    for (auto& t : running) t.join();
    r.cpu = cpuSeconds(server.pid) - cpuBefore;
    r.clientCpu = ownCpuSeconds() - clientBefore;
    r.peakMiB = static_cast<double>(statusKiB(server.pid, "VmHWM")) / 1024.0;
    for (auto& p : painters) p->stopReading();
    for (auto& io : ios) {
      io->restart();
      io->poll();
    }
    std::vector<double> latency;
    for (int s = 0; s < sessions; ++s) {
      std::size_t sessionSent = 0;
      for (int g = 0; g < o.painters; ++g) sessionSent += painters[static_cast<std::size_t>(s * o.painters + g)]->seen().sent;
      const Seen& first = painters[static_cast<std::size_t>(s * o.painters)]->seen();
      for (int g = 0; g < o.painters; ++g) {
        const Seen& seen = painters[static_cast<std::size_t>(s * o.painters + g)]->seen();
        r.expected += sessionSent;
        r.delivered += seen.delivered;
        r.errors += seen.errors;
        latency.insert(latency.end(), seen.latencyMs.begin(), seen.latencyMs.end());
        // What two clients both received came in one order; what one still lacks counts as lost.
        std::size_t common = std::min(seen.authors.size(), first.authors.size());
        if (seen.gaps || !std::equal(seen.authors.begin(), seen.authors.begin() + static_cast<long>(common),
                                     first.authors.begin()))
          r.oneOrder = false;
      }
    }
    r.deliveriesPerSecond = static_cast<double>(r.delivered) / o.seconds;
    r.medianMs = percentile(latency, 0.5);
    r.p99Ms = percentile(latency, 0.99);
    r.ran = true;
  } else {
    std::cerr << "bench: setting up the sessions failed\n";
  }
  kill(server.pid, SIGTERM);
  waitpid(server.pid, nullptr, 0);
  std::error_code ec;
  std::filesystem::remove_all(data, ec);
  return r;
}

void print(const char* who, const Result& r) {
  std::printf("  %-12s %9.0f deliveries/s  %zu of %zu  median %8.2f ms  p99 %8.2f ms  cpu %6.2f s  peak %7.1f MiB"
              "  painters' cpu %6.2f s  %s%s\n",
              who, r.deliveriesPerSecond, r.delivered, r.expected, r.medianMs, r.p99Ms, r.cpu, r.peakMiB, r.clientCpu,
              r.oneOrder ? "one order" : "ORDER DIFFERS",
              r.errors ? (" errors " + std::to_string(r.errors)).c_str() : "");
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string k = argv[i];
    std::string v = argv[i + 1];
    if (k == "--server") o.server = v;
    else if (k == "--node-relay") o.nodeRelay = v;
    else if (k == "--sessions") o.sessions = std::clamp(std::stoi(v), 1, 64);
    else if (k == "--painters") o.painters = std::clamp(std::stoi(v), 1, 8);
    else if (k == "--rate") o.rate = std::clamp(std::stod(v), 1.0, 1000.0);
    else if (k == "--seconds") o.seconds = std::clamp(std::stod(v), 1.0, 120.0);
    else if (k == "--loads") {
      o.loads.clear();
      std::stringstream list(v);
      for (std::string n; std::getline(list, n, ',');) o.loads.push_back(std::clamp(std::stoi(n), 1, 8));
    }
  }
  if (o.server.empty()) {
    std::cerr << "usage: vorn-server-bench --server PATH [--node-relay SCRIPT] [--sessions N] [--painters N] "
                 "[--rate N] [--seconds N] [--loads 1,2,4]\n";
    return 2;
  }
  std::signal(SIGPIPE, SIG_IGN);
  bool allGood = true;
  for (int load : o.loads) {
    int sessions = std::min(64, o.sessions * load);
    std::printf("load %dx: %d sessions x %d painters, %.0f paint events/s each, %.0f s; load average %s\n", load,
                sessions, o.painters, o.rate, o.seconds, loadAverage().c_str());
    Result ours = runOnce(o, false, sessions);
    print("vorn-server", ours);
    allGood = allGood && ours.ran && ours.oneOrder && ours.delivered == ours.expected;
    if (!o.nodeRelay.empty()) {
      Result node = runOnce(o, true, sessions);
      print("node ws", node);
      if (ours.ran && node.ran && node.deliveriesPerSecond > 0)
        std::printf("  vorn-server/node: throughput x%.2f, p99 %.2f vs %.2f ms\n",
                    ours.deliveriesPerSecond / node.deliveriesPerSecond, ours.p99Ms, node.p99Ms);
    }
    std::fflush(stdout);
  }
  return allGood ? 0 : 1;
}
