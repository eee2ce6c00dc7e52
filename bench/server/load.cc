// A load on loopback: shared sessions of painters sending paint events, against vorn-server
// and, in the same run, a minimal Node relay on `ws`, at 1, 2 and 4 times the base load.
// Each load runs two phases on the same sessions:
//  - fixed: every painter sends at the client's own rate for a while;
//  - capacity: the rate every painter offers rises step by step until a step's p99 passes
//    the bound or not every event of it reached every painter of its session; the last
//    step that held is the relay's capacity.
// Each prints deliveries/s, median and p99 latency, the relay's CPU seconds, its peak memory
// while relaying, and whether every client of a session saw one order with nothing lost.
//   vorn-server-bench --server PATH [--node-relay SCRIPT] [--sessions 8] [--painters 4]
//     [--rate 200] [--seconds 10] [--loads 1,2,4] [--phases fixed,capacity] [--p99-bound 1000]
//     [--step-seconds 2] [--step-factor 1.2] [--first-rate 100] [--top-rate 6400]

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "HttpClient.h"
#include "Json.h"
#include "ServerProcess.h"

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
  double rate = 200;  // paint events a second per painter in the fixed phase
  double seconds = 10;
  std::vector<int> loads{1, 2, 4};
  bool fixed = true;
  bool capacity = true;
  double p99BoundMs = 1000;  // a busy shared machine stalls threads for hundreds of ms; tighten it on a quiet one
  double stepSeconds = 2;
  double stepFactor = 1.2;
  double firstRate = 100;
  double topRate = 6400;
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

Clock::time_point atUs(double us) {
  return Clock::time_point(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::micro>(us)));
}

// Latencies in buckets about 1 % wide, from 1 µs to past 100 s.
constexpr int latencyBuckets = 1900;
int bucketOf(std::int64_t us) {
  return std::clamp(static_cast<int>(std::log(static_cast<double>(std::max<std::int64_t>(us, 1))) * 100), 0,
                    latencyBuckets - 1);
}
double bucketMs(int bucket) { return std::exp((bucket + 0.5) / 100.0) / 1000.0; }

// What happened to the events sent in one step, as the painters of one thread count them;
// the main thread reads it while they run.
struct StepCounts {
  std::atomic<std::uint64_t> sent{0};
  std::atomic<std::uint64_t> delivered{0};
  std::array<std::atomic<std::uint32_t>, latencyBuckets> latency{};
};

struct ThreadCounts {
  explicit ThreadCounts(std::size_t steps) : steps(std::make_unique<StepCounts[]>(steps)) {}
  std::unique_ptr<StepCounts[]> steps;
  std::atomic<std::uint64_t> errors{0};
};

// A phase's steps of equal length, each with the rate every painter offers; the main
// thread may end it early.
struct Plan {
  std::int64_t startUs = 0;
  std::int64_t stepUs = 0;
  std::vector<double> rates;
  std::atomic<std::int64_t> stopUs{INT64_MAX};

  std::size_t stepOf(std::int64_t us) const {
    return static_cast<std::size_t>(
        std::clamp<std::int64_t>((us - startUs) / stepUs, 0, static_cast<std::int64_t>(rates.size()) - 1));
  }
  double rateAt(std::int64_t us) const { return rates[stepOf(us)]; }
  std::int64_t endUs() const {
    return std::min(startUs + stepUs * static_cast<std::int64_t>(rates.size()), stopUs.load());
  }
};

// One painter's order of events, checked once the run is over.
struct Order {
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

  // Blocking helpers for the set-up, before the event loop runs.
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

  // Starts a phase; between phases the event loop is stopped, so nothing runs meanwhile.
  void start(const Plan& plan, ThreadCounts& counts) {
    plan_ = &plan;
    counts_ = &counts;
    nextUs_ = static_cast<double>(plan.startUs);
    refilledUs_ = plan.startUs;
    due_ = 0;
    allowance_ = 100;
    if (!reading_) read();
    reading_ = true;
    timer_.expires_at(atUs(nextUs_));
    timer_.async_wait([self = shared_from_this()](beast::error_code ec) {
      if (!ec) self->tick();
    });
  }

  void stopReading() {
    beast::error_code ec;
    beast::get_lowest_layer(ws_).socket().close(ec);
  }

  const Order& order() const { return order_; }

 private:
  // A stroke's points event; the first point's time carries the send time in µs.
  static std::string message(std::int64_t sentUs) {
    std::string points;
    for (int p = 0; p < 4; ++p) {
      if (p) points += ',';
      points += "{\"x\":" + std::to_string(100 + p) +
                ".5,\"y\":200.25,\"time\":" + (p == 0 ? std::to_string(sentUs) : std::to_string(16 * p)) +
                ",\"pressure\":0.5,\"speed\":0.3,\"distance\":" + std::to_string(3.5 * p) + "}";
    }
    return "{\"type\":\"paint\",\"event\":{\"kind\":\"points\",\"points\":[" + points + "]}}";
  }

  // Events fall due at the plan's rate; they leave as the client's own allowance lets them
  // (a burst of 100 at most, refilled at twice the rate), so a painter woken late on a
  // busy machine catches up without flooding. An event's time is taken when it leaves, so
  // its latency is the relay's alone. The timer wakes at most every millisecond.
  void tick() {
    std::int64_t now = nowUs();
    std::int64_t end = plan_->endUs();
    if (now >= end) return;
    for (; nextUs_ <= static_cast<double>(now) && nextUs_ < static_cast<double>(end);
         nextUs_ += 1e6 / plan_->rateAt(static_cast<std::int64_t>(nextUs_)))
      ++due_;
    double rate = plan_->rateAt(now);
    allowance_ = std::min(100.0, allowance_ + static_cast<double>(now - refilledUs_) / 1e6 * 2 * rate);
    refilledUs_ = now;
    for (; due_ > 0 && allowance_ >= 1; --due_, allowance_ -= 1) {
      std::int64_t sent = nowUs();
      queue(message(sent));
      counts_->steps[plan_->stepOf(sent)].sent.fetch_add(1, std::memory_order_relaxed);
    }
    double wake = due_ > 0 ? static_cast<double>(now) + 1e6 / (2 * rate) : nextUs_;
    timer_.expires_at(atUs(std::max(wake, static_cast<double>(now) + 1000)));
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
      counts_->errors.fetch_add(1, std::memory_order_relaxed);
      return;
    }
    if (text.rfind("{\"type\":\"paint\"", 0) != 0) return;
    auto at = text.find("\"author\":\"");
    if (at == std::string_view::npos) return;
    at += 10;
    std::string_view author = text.substr(at, text.find('"', at) - at);
    std::int64_t seq = numberAfter(text, "\"seq\":");
    std::int64_t sent = numberAfter(text, "\"time\":");
    if (seq != order_.lastSeq + 1) order_.gaps = true;
    order_.lastSeq = seq;
    order_.authors.push_back(std::hash<std::string_view>{}(author));
    if (sent < plan_->startUs) return;  // late from the phase before, which counted it as lost
    StepCounts& step = counts_->steps[plan_->stepOf(sent)];
    step.delivered.fetch_add(1, std::memory_order_relaxed);
    step.latency[static_cast<std::size_t>(bucketOf(arrived - sent))].fetch_add(1, std::memory_order_relaxed);
  }

  websocket::stream<beast::tcp_stream> ws_;
  net::steady_timer timer_;
  beast::flat_buffer in_;
  std::deque<std::string> out_;
  std::string name_;
  const Plan* plan_ = nullptr;
  ThreadCounts* counts_ = nullptr;
  Order order_;
  bool reading_ = false;
  double nextUs_ = 0;
  std::int64_t refilledUs_ = 0;
  double allowance_ = 100;
  std::size_t due_ = 0;  // events due and not yet sent
};

// One step's figures over every thread.
struct StepResult {
  double rate = 0;
  std::uint64_t sent = 0, delivered = 0;
  double medianMs = 0, p99Ms = 0, cpu = 0;
};

StepResult gather(const std::vector<std::unique_ptr<ThreadCounts>>& counts, std::size_t step, double rate) {
  StepResult r;
  r.rate = rate;
  std::vector<std::uint64_t> latency(latencyBuckets, 0);
  std::uint64_t measured = 0;
  for (const auto& t : counts) {
    const StepCounts& s = t->steps[step];
    r.sent += s.sent.load(std::memory_order_relaxed);
    r.delivered += s.delivered.load(std::memory_order_relaxed);
    for (int b = 0; b < latencyBuckets; ++b) {
      latency[static_cast<std::size_t>(b)] += s.latency[static_cast<std::size_t>(b)].load(std::memory_order_relaxed);
      measured += s.latency[static_cast<std::size_t>(b)].load(std::memory_order_relaxed);
    }
  }
  auto percentile = [&](double p) {
    if (measured == 0) return 0.0;
    auto rank = static_cast<std::uint64_t>(p * static_cast<double>(measured - 1));
    std::uint64_t seen = 0;
    for (int b = 0; b < latencyBuckets; ++b) {
      seen += latency[static_cast<std::size_t>(b)];
      if (seen > rank) return bucketMs(b);
    }
    return bucketMs(latencyBuckets - 1);
  };
  r.medianMs = percentile(0.5);
  r.p99Ms = percentile(0.99);
  return r;
}

struct PhaseResult {
  bool ran = false;
  std::vector<StepResult> steps;  // those that ran
  int held = -1;                  // the last step that held, in the capacity phase
  std::string stopped;            // why the rate stopped rising
  std::uint64_t sent = 0, delivered = 0, errors = 0;
  double seconds = 0, cpu = 0, clientCpu = 0, peakMiB = 0;
  std::uint64_t expected = 0;  // every event sent, once for each painter of its session
  bool oneOrder = true;
};

// The relay under one load: sessions set up once, then each phase on them.
class Run {
 public:
  Run(const Options& o, bool node, int sessions) : o_(o), node_(node), sessions_(sessions) {}

  ~Run() {
    if (server_.pid > 0) {
      kill(server_.pid, SIGTERM);
      waitpid(server_.pid, nullptr, 0);
    }
    std::error_code ec;
    if (!data_.empty()) std::filesystem::remove_all(data_, ec);
  }

  bool setUp() {
    data_ = std::filesystem::temp_directory_path() / ("vorn-server-bench-" + std::to_string(getpid()));
    // The rate allowed per connection is raised for this instance only, so that the
    // capacity phase can offer more than one painter's 200 a second.
    server_ = node_ ? vorn::server::test::startServerProcess({"node", o_.nodeRelay, "--listen", "127.0.0.1:0"})
                    : vorn::server::test::startServerProcess(
                          {o_.server, "--data", data_.string(), "--listen", "127.0.0.1:0", "--messages-per-second",
                           std::to_string(static_cast<long>(4 * std::max(o_.topRate, o_.rate)))});
    if (server_.port == 0) return problem(node_ ? "the Node relay did not start" : "vorn-server did not start");
    int total = sessions_ * o_.painters;
    // Enough threads that the painters keep up with the relay on a busy machine.
    unsigned threads = std::clamp(std::thread::hardware_concurrency() / 2, 1u, 8u);
    for (unsigned t = 0; t < threads; ++t) ios_.push_back(std::make_unique<net::io_context>(1));
    // Signing in hashes a password on the server: a few at once.
    std::vector<std::string> tokens(static_cast<std::size_t>(total));
    std::vector<std::thread> signing;
    std::atomic<int> next{0};
    for (int t = 0; t < 4; ++t)
      signing.emplace_back([&] {
        for (int i; (i = next++) < total;) {
          std::string name = "painter" + std::to_string(i);
          tokens[static_cast<std::size_t>(i)] = node_ ? name : vorn::server::test::signIn(server_.port, name);
        }
      });
    for (auto& t : signing) t.join();
    for (int i = 0; i < total; ++i) {
      auto p = std::make_shared<Painter>(*ios_[static_cast<std::size_t>(i) % threads], "painter" + std::to_string(i));
      if (tokens[static_cast<std::size_t>(i)].empty() || !p->connect(server_.port, tokens[static_cast<std::size_t>(i)]))
        return problem("a painter could not sign in");
      painters_.push_back(p);
    }
    for (int s = 0; s < sessions_; ++s) {
      auto& host = painters_[static_cast<std::size_t>(s * o_.painters)];
      host->sendNow(Json{{"type", "session.start"},
                         {"world", "island"},
                         {"mood", nullptr},
                         {"width", 1280},
                         {"height", 720},
                         {"finishVersion", 1},
                         {"brushSizeVersion", 1},
                         {"brushOpacityVersion", 1}});
      Json started = host->waitFor("session.started");
      if (!started.is_object()) return problem("a session did not start");
      std::string session = started["session"];
      Json users = Json::array();
      for (int g = 1; g < o_.painters; ++g) users.push_back("painter" + std::to_string(s * o_.painters + g));
      host->sendNow(Json{{"type", "session.invite"}, {"session", session}, {"users", users}});
      for (int g = 1; g < o_.painters; ++g) {
        auto& guest = painters_[static_cast<std::size_t>(s * o_.painters + g)];
        if (!guest->waitFor("session.invited").is_object()) return problem("an invitation did not arrive");
        guest->sendNow(Json{{"type", "session.accept"},
                            {"session", session},
                            {"finishVersion", 1},
                            {"brushSizeVersion", 1},
                            {"brushOpacityVersion", 1}});
        if (!guest->waitFor("session.replay-end").is_object()) return problem("a guest did not join");
      }
    }
    return true;
  }

  // Every painter at `rate` for the phase's length.
  PhaseResult fixed() {
    std::vector<double> rates{o_.rate};
    return phase(rates, static_cast<std::int64_t>(o_.seconds * 1e6), false);
  }

  // The offered rate rises until a step fails to hold.
  // Every load starts from the same total: the first rate is for the base load's sessions.
  PhaseResult capacity() {
    std::vector<double> rates;
    double first = o_.firstRate * o_.sessions / sessions_;
    for (double r = first; r <= o_.topRate * 1.0001; r *= o_.stepFactor) rates.push_back(r);
    return phase(rates, static_cast<std::int64_t>(o_.stepSeconds * 1e6), true);
  }

  // Ends the run: whether every client of a session saw one order, over both phases.
  bool oneOrder() {
    for (auto& p : painters_) p->stopReading();
    for (auto& io : ios_) {
      io->restart();
      io->poll();
    }
    for (int s = 0; s < sessions_; ++s) {
      const Order& first = painters_[static_cast<std::size_t>(s * o_.painters)]->order();
      for (int g = 0; g < o_.painters; ++g) {
        const Order& seen = painters_[static_cast<std::size_t>(s * o_.painters + g)]->order();
        std::size_t common = std::min(seen.authors.size(), first.authors.size());
        if (seen.gaps ||
            !std::equal(seen.authors.begin(), seen.authors.begin() + static_cast<long>(common), first.authors.begin()))
          return false;
      }
    }
    return true;
  }

  pid_t pid() const { return server_.pid; }

 private:
  bool problem(const std::string& why) {
    std::cerr << "bench: " << why << "\n";
    return false;
  }

  std::string failure(const StepResult& s, std::size_t painters) {
    char text[200];
    double offered = s.rate * static_cast<double>(painters) * o_.stepSeconds;
    if (static_cast<double>(s.sent) < 0.9 * offered)
      std::snprintf(text, sizeof text,
                    "the painters sent only %.0f %% of %.0f events/s a painter (the bench is the limit)",
                    100.0 * static_cast<double>(s.sent) / offered, s.rate);
    else if (s.delivered < s.sent * static_cast<std::uint64_t>(o_.painters))
      std::snprintf(text, sizeof text, "at %.0f events/s a painter only %llu of %llu deliveries came within %.0f s",
                    s.rate, static_cast<unsigned long long>(s.delivered),
                    static_cast<unsigned long long>(s.sent * static_cast<std::uint64_t>(o_.painters)), o_.stepSeconds);
    else if (s.p99Ms > o_.p99BoundMs)
      std::snprintf(text, sizeof text, "at %.0f events/s a painter p99 was %.1f ms, past %.0f ms", s.rate, s.p99Ms,
                    o_.p99BoundMs);
    else
      return {};
    return text;
  }

  PhaseResult phase(const std::vector<double>& rates, std::int64_t stepUs, bool rising) {
    PhaseResult r;
    std::vector<std::unique_ptr<ThreadCounts>> counts;
    for (std::size_t t = 0; t < ios_.size(); ++t) counts.push_back(std::make_unique<ThreadCounts>(rates.size()));
    Plan plan;
    plan.rates = rates;
    plan.stepUs = stepUs;
    plan.startUs = nowUs() + 50000;
    for (std::size_t i = 0; i < painters_.size(); ++i) painters_[i]->start(plan, *counts[i % ios_.size()]);
    double clientBefore = ownCpuSeconds();
    std::vector<std::thread> running;
    for (auto& io : ios_) {
      io->restart();
      running.emplace_back([&io] { io->run(); });
    }
    std::vector<double> cpuAt{cpuSeconds(server_.pid)};
    long peakKiB = 0;
    std::vector<std::string> verdicts;  // why each judged step did not hold; empty when it held
    auto boundary = [&](std::size_t k) { return plan.startUs + stepUs * static_cast<std::int64_t>(k); };
    auto judge = [&](std::size_t k) {
      verdicts.push_back(failure(gather(counts, k, rates[k]), painters_.size()));
      return verdicts.back().empty();
    };
    // The steps run; one is judged a whole step after it ended, when its late deliveries
    // are in, and the first that does not hold ends the rise.
    while (nowUs() < plan.endUs()) {
      std::int64_t wake = std::min(nowUs() + 100000, boundary(cpuAt.size()));
      std::this_thread::sleep_until(atUs(static_cast<double>(wake)));
      peakKiB = std::max(peakKiB, statusKiB(server_.pid, "VmRSS"));
      std::int64_t now = nowUs();
      while (cpuAt.size() <= rates.size() && boundary(cpuAt.size()) <= now) cpuAt.push_back(cpuSeconds(server_.pid));
      if (rising && verdicts.size() + 2 < cpuAt.size() && !judge(verdicts.size())) plan.stopUs = now;
    }
    std::size_t ran = std::min(rates.size(), plan.stepOf(plan.endUs() - 1) + 1);
    std::size_t whole = std::min(ran, static_cast<std::size_t>((plan.endUs() - plan.startUs) / stepUs));
    while (cpuAt.size() <= ran) cpuAt.push_back(cpuSeconds(server_.pid));
    // What is still on its way gets some seconds more.
    auto totals = [&] {
      std::pair<std::uint64_t, std::uint64_t> sentAndDelivered;
      for (std::size_t k = 0; k < ran; ++k) {
        for (const auto& t : counts) {
          sentAndDelivered.first += t->steps[k].sent.load(std::memory_order_relaxed);
          sentAndDelivered.second += t->steps[k].delivered.load(std::memory_order_relaxed);
        }
      }
      return sentAndDelivered;
    };
    for (std::int64_t until = nowUs() + 30'000'000; nowUs() < until;) {
      auto [sent, delivered] = totals();
      if (delivered >= sent * static_cast<std::uint64_t>(o_.painters)) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    for (auto& io : ios_) io->stop();
    for (auto& t : running) t.join();
    // The last whole steps, if the rise reached the top, are judged now.
    while (rising && (verdicts.empty() || verdicts.back().empty()) && verdicts.size() < whole) judge(verdicts.size());
    r.clientCpu = ownCpuSeconds() - clientBefore;
    r.cpu = cpuAt.back() - cpuAt.front();
    for (std::size_t k = 0; k < ran; ++k) {
      StepResult s = gather(counts, k, rates[k]);
      s.cpu = cpuAt[k + 1] - cpuAt[k];
      r.steps.push_back(s);
      r.sent += s.sent;
      r.delivered += s.delivered;
    }
    for (const auto& why : verdicts) {
      if (!why.empty()) {
        r.stopped = why;
        break;
      }
      ++r.held;
    }
    if (rising && r.stopped.empty()) r.stopped = "the top rate held";
    r.expected = r.sent * static_cast<std::uint64_t>(o_.painters);
    for (const auto& t : counts) r.errors += t->errors.load();
    r.seconds = static_cast<double>(plan.endUs() - plan.startUs) / 1e6;
    r.peakMiB = static_cast<double>(peakKiB) / 1024.0;
    r.ran = true;
    return r;
  }

  const Options& o_;
  bool node_;
  int sessions_;
  std::filesystem::path data_;
  vorn::server::test::ServerProcess server_;
  std::vector<std::unique_ptr<net::io_context>> ios_;
  std::vector<std::shared_ptr<Painter>> painters_;
};

void printFixed(const char* who, const PhaseResult& r) {
  const StepResult& s = r.steps.front();
  std::printf(
      "  %-12s %9.0f deliveries/s  %llu of %llu  median %8.2f ms  p99 %8.2f ms  cpu %6.2f s  peak %7.1f MiB"
      "  painters' cpu %6.2f s  %s%s\n",
      who, static_cast<double>(r.delivered) / r.seconds, static_cast<unsigned long long>(r.delivered),
      static_cast<unsigned long long>(r.expected), s.medianMs, s.p99Ms, r.cpu, r.peakMiB, r.clientCpu,
      r.oneOrder ? "one order" : "ORDER DIFFERS", r.errors ? (" errors " + std::to_string(r.errors)).c_str() : "");
}

double perSecond(const StepResult& s, double stepSeconds) { return static_cast<double>(s.delivered) / stepSeconds; }

void printCapacity(const char* who, const PhaseResult& r, const Options& o) {
  if (r.held < 0) {
    std::printf("  %-12s no step held: %s\n", who, r.stopped.c_str());
    return;
  }
  const StepResult& s = r.steps[static_cast<std::size_t>(r.held)];
  double deliveries = perSecond(s, o.stepSeconds);
  std::printf(
      "  %-12s %9.0f deliveries/s at %5.0f events/s a painter  median %8.2f ms  p99 %8.2f ms  cpu %5.2f s in"
      " %.0f s (%.1f us a delivery)  peak %7.1f MiB  painters' cpu %6.2f s  %s, %s%s\n"
      "  %-12s then: %s\n",
      who, deliveries, s.rate, s.medianMs, s.p99Ms, s.cpu, o.stepSeconds,
      1e6 * s.cpu / static_cast<double>(s.delivered), r.peakMiB, r.clientCpu,
      r.oneOrder ? "one order" : "ORDER DIFFERS",
      r.delivered == r.expected ? "nothing lost"
                                : (std::to_string(r.expected - r.delivered) + " deliveries lost").c_str(),
      r.errors ? (" errors " + std::to_string(r.errors)).c_str() : "", "", r.stopped.c_str());
}

// The target: at least twice the Node relay's capacity, at a p99 no worse than the Node
// relay's at its own, with nothing lost and one order.
// When the Node relay held no step, its capacity is below the first step's offer, and that
// offer stands in for it.
bool compareCapacity(const PhaseResult& ours, const PhaseResult& node, const Options& o) {
  if (ours.held < 0 || node.steps.empty()) return false;
  const StepResult& theirs = node.steps[static_cast<std::size_t>(std::max(node.held, 0))];
  double nodeRate = node.held >= 0
                        ? perSecond(theirs, o.stepSeconds)
                        : static_cast<double>(theirs.sent * static_cast<std::uint64_t>(o.painters)) / o.stepSeconds;
  if (node.held < 0)
    std::printf("  (the node relay held no step: its capacity is below %.0f deliveries/s)\n", nodeRate);
  const StepResult& best = ours.steps[static_cast<std::size_t>(ours.held)];
  const StepResult* twice = nullptr;
  for (int k = 0; k <= ours.held && !twice; ++k)
    if (perSecond(ours.steps[static_cast<std::size_t>(k)], o.stepSeconds) >= 2 * nodeRate)
      twice = &ours.steps[static_cast<std::size_t>(k)];
  bool met = twice && twice->p99Ms <= theirs.p99Ms && ours.oneOrder && ours.delivered == ours.expected;
  std::printf("  vorn-server/node: capacity x%.2f%s, p99 %.2f vs %.2f ms", perSecond(best, o.stepSeconds) / nodeRate,
              node.held >= 0 ? "" : " at least", best.p99Ms, theirs.p99Ms);
  if (twice)
    std::printf("; at twice the node's capacity (%.0f deliveries/s) p99 %.2f vs %.2f ms",
                perSecond(*twice, o.stepSeconds), twice->p99Ms, theirs.p99Ms);
  std::printf(": target %s\n", met ? "met" : "MISSED");
  return met;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string k = argv[i];
    std::string v = argv[i + 1];
    if (k == "--server")
      o.server = v;
    else if (k == "--node-relay")
      o.nodeRelay = v;
    else if (k == "--sessions")
      o.sessions = std::clamp(std::stoi(v), 1, 64);
    else if (k == "--painters")
      o.painters = std::clamp(std::stoi(v), 1, 8);
    else if (k == "--rate")
      o.rate = std::clamp(std::stod(v), 1.0, 1000.0);
    else if (k == "--seconds")
      o.seconds = std::clamp(std::stod(v), 1.0, 120.0);
    else if (k == "--p99-bound")
      o.p99BoundMs = std::clamp(std::stod(v), 1.0, 10000.0);
    else if (k == "--step-seconds")
      o.stepSeconds = std::clamp(std::stod(v), 0.5, 60.0);
    else if (k == "--step-factor")
      o.stepFactor = std::clamp(std::stod(v), 1.01, 4.0);
    else if (k == "--first-rate")
      o.firstRate = std::clamp(std::stod(v), 1.0, 100000.0);
    else if (k == "--top-rate")
      o.topRate = std::clamp(std::stod(v), 1.0, 100000.0);
    else if (k == "--phases") {
      o.fixed = v.find("fixed") != std::string::npos;
      o.capacity = v.find("capacity") != std::string::npos;
    } else if (k == "--loads") {
      o.loads.clear();
      std::stringstream list(v);
      for (std::string n; std::getline(list, n, ',');) o.loads.push_back(std::clamp(std::stoi(n), 1, 8));
    }
  }
  if (o.server.empty() || (!o.fixed && !o.capacity)) {
    std::cerr << "usage: vorn-server-bench --server PATH [--node-relay SCRIPT] [--sessions N] [--painters N] "
                 "[--rate N] [--seconds N] [--loads 1,2,4] [--phases fixed,capacity] [--p99-bound MS] "
                 "[--step-seconds S] [--step-factor F] [--first-rate N] [--top-rate N]\n";
    return 2;
  }
  std::signal(SIGPIPE, SIG_IGN);
  bool allGood = true;
  for (int load : o.loads) {
    int sessions = std::min(64, o.sessions * load);
    std::printf("load %dx: %d sessions x %d painters; load average %s\n", load, sessions, o.painters,
                loadAverage().c_str());
    std::fflush(stdout);
    struct Both {
      PhaseResult fixed, capacity;
    };
    auto measure = [&](bool node) {
      Both b;
      Run run(o, node, sessions);
      if (!run.setUp()) return b;
      if (o.fixed) b.fixed = run.fixed();
      if (o.capacity) b.capacity = run.capacity();
      bool order = run.oneOrder();
      b.fixed.oneOrder = b.capacity.oneOrder = order;
      return b;
    };
    Both ours = measure(false);
    Both node;
    if (!o.nodeRelay.empty()) node = measure(true);
    if (o.fixed) {
      std::printf(" fixed: %.0f paint events/s a painter for %.0f s\n", o.rate, o.seconds);
      if (ours.fixed.ran) printFixed("vorn-server", ours.fixed);
      if (node.fixed.ran) printFixed("node ws", node.fixed);
      if (ours.fixed.ran && node.fixed.ran && node.fixed.delivered > 0)
        std::printf("  vorn-server/node: throughput x%.2f, p99 %.2f vs %.2f ms\n",
                    static_cast<double>(ours.fixed.delivered) / static_cast<double>(node.fixed.delivered),
                    ours.fixed.steps.front().p99Ms, node.fixed.steps.front().p99Ms);
      allGood = allGood && ours.fixed.ran && ours.fixed.oneOrder && ours.fixed.delivered == ours.fixed.expected;
    }
    if (o.capacity) {
      std::printf(
          " capacity: from %.0f events/s a painter, x%.2f every %.0f s, until p99 passes %.0f ms or a step's"
          " deliveries fall behind\n",
          o.firstRate, o.stepFactor, o.stepSeconds, o.p99BoundMs);
      if (ours.capacity.ran) printCapacity("vorn-server", ours.capacity, o);
      if (node.capacity.ran) printCapacity("node ws", node.capacity, o);
      allGood = allGood && ours.capacity.ran && ours.capacity.held >= 0 && ours.capacity.oneOrder;
      if (ours.capacity.ran && node.capacity.ran) compareCapacity(ours.capacity, node.capacity, o);
    }
    std::fflush(stdout);
  }
  return allGood ? 0 : 1;
}
