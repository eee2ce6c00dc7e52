/*
 * Runs a real server in a fresh temporary folder and talks to it through a WebSocket client.
 * WsClient has no thread: its io_context turns only inside its own calls, so messages that come in
 * between wait in the socket. startRead() keeps one read pending and fills arrived_, from which
 * next() takes; expect(), waitClosed() and drain() are built on next(). A message read while
 * sending or pinging is queued, not lost.
 */
#include "TestServer.h"

#include <gtest/gtest.h>
#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/http.hpp>

namespace vorn::server::test {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http_ = beast::http;
using tcp = net::ip::tcp;

TestServer::TestServer(const std::function<void(ServerConfig&)>& tune) {
  // Process id and clock ticks name the folder, so test programs running side by side don't share
  // one.
  auto root = std::filesystem::temp_directory_path() /
              ("vorn-server-test-" + std::to_string(::getpid()) + "-" +
               std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
  data = root / "data";
  updates = root / "updates";
  std::filesystem::create_directories(updates);
  ServerConfig config;
  config.port = 0;
  config.dataDir = data;
  config.updatesDir = updates;
  config.threads = 4;
  // The cheapest password hashing libsodium allows: the tests sign in hundreds of times.
  config.limits.passwordOps = 1;
  config.limits.passwordMemoryBytes = 8192;
  // Runs after the settings above, so a test can override them.
  if (tune) tune(config);
  server_ = std::make_unique<Server>(io_, config);
  std::string problem;
  if (!server_->start(problem)) throw std::runtime_error("server did not start: " + problem);
  port = server_->port();
  base = server_->origin();
  // Comes after start() has succeeded: a throw with this thread running would destroy a joinable
  // std::thread, which ends the process.
  threads_.emplace_back([this] { io_.run(); });  // the server runs its other relay threads itself
}

TestServer::~TestServer() {
  net::post(io_, [this] { server_->stop(); });
  io_.stop();
  // These threads must be done running handlers before the server those handlers use is destroyed.
  for (auto& t : threads_) t.join();
  server_.reset();
  std::error_code ec;
  std::filesystem::remove_all(data.parent_path(), ec);
}

WsClient::WsClient(unsigned short port, const std::string& origin) : ws_(io_) {
  beast::get_lowest_layer(ws_).connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), port));
  beast::get_lowest_layer(ws_).socket().set_option(tcp::no_delay(true));
  ws_.set_option(beast::websocket::stream_base::decorator([origin](beast::websocket::request_type& req) {
    if (!origin.empty()) req.set(http_::field::origin, origin);
  }));
  ws_.read_message_max(64 * 1024 * 1024);
  ws_.handshake("127.0.0.1:" + std::to_string(port), "/vorn/connection");
  ws_.text(true);
}

WsClient::~WsClient() {
  beast::error_code ec;
  beast::get_lowest_layer(ws_).socket().close(ec);
  // Closing the socket makes the pending read fail. Its handler uses this object, so poll() runs
  // it while the members still exist; restart() goes first, as a stopped io_context runs nothing.
  io_.restart();
  io_.poll();
}

void WsClient::roundTrip() {
  // Pongs are counted over the client's life, so with 2 seen so far this waits for the third.
  int want = pongs_ + 1;
  ws_.control_callback([this](beast::websocket::frame_type kind, beast::string_view) {
    if (kind == beast::websocket::frame_type::pong) ++pongs_;
  });
  bool sent = false;
  ws_.async_ping({}, [&](beast::error_code) { sent = true; });
  // Beast handles control frames only while a read is under way, so without this the pong would go
  // unseen.
  startRead();
  io_.restart();
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while ((!sent || pongs_ < want) && !closed_ && std::chrono::steady_clock::now() < deadline)
    io_.run_one_for(std::chrono::milliseconds(100));
  if (pongs_ < want) ADD_FAILURE() << "no pong came back";
}

void WsClient::startRead() {
  // A WebSocket stream allows one read at a time.
  if (reading_ || closed_) return;
  reading_ = true;
  ws_.async_read(buffer_, [this](beast::error_code ec, std::size_t) {
    reading_ = false;
    if (ec) {
      closed_ = true;
      closeCode_ = ws_.reason().code;
      return;
    }
    arrived_.push_back(beast::buffers_to_string(buffer_.data()));
    buffer_.consume(buffer_.size());
    startRead();
  });
}

void WsClient::sendRaw(const std::string& frame, bool binary) {
  ws_.binary(binary);
  bool done = false;
  beast::error_code result;
  ws_.async_write(net::buffer(frame), [&](beast::error_code ec, std::size_t) {
    done = true;
    result = ec;
  });
  io_.restart();
  while (!done && io_.run_one_for(std::chrono::seconds(5)) > 0) {
  }
  ws_.text(true);
  if (result) closed_ = true;
}

void WsClient::send(const Json& message) { sendRaw(jsonText(message)); }

// Messages already queued come out even after the connection has closed. Text that isn't JSON is
// returned as a JSON string, so a test can still see it.
std::optional<Json> WsClient::next(std::chrono::milliseconds within) {
  auto deadline = std::chrono::steady_clock::now() + within;
  startRead();
  io_.restart();
  while (arrived_.empty() && !closed_) {
    auto left = deadline - std::chrono::steady_clock::now();
    if (left <= std::chrono::steady_clock::duration::zero()) break;
    // run_one_for() gives 0 when time ran out or when no work was left; in the second case the
    // context is stopped and would return at once until restarted.
    if (io_.run_one_for(left) == 0 && io_.stopped()) io_.restart();
  }
  if (arrived_.empty()) return std::nullopt;
  auto text = std::move(arrived_.front());
  arrived_.pop_front();
  auto v = parseJson(text);
  return v ? *v : Json(text);
}

Json WsClient::expect(const std::string& type, std::chrono::milliseconds within) {
  auto m = next(within);
  if (!m) {
    ADD_FAILURE() << "no \"" << type << "\" message arrived";
    return Json::object();
  }
  if (!m->is_object() || m->value("type", "") != type) {
    ADD_FAILURE() << "expected a \"" << type << "\" message, got " << jsonText(*m);
    return Json::object();
  }
  return *m;
}

bool WsClient::waitClosed(std::chrono::milliseconds within) {
  auto deadline = std::chrono::steady_clock::now() + within;
  while (!closed_) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // Whole milliseconds: with 0.6 ms left, count() is 0 and the wait is over.
    if (left.count() <= 0) return false;
    auto m = next(left);
    if (m) ADD_FAILURE() << "a message arrived on a connection that should close: " << jsonText(*m);
  }
  return true;
}

std::vector<Json> WsClient::drain(std::chrono::milliseconds within) {
  std::vector<Json> out;
  // One deadline covers the whole call, so a steady stream of messages can't prolong it. A closed
  // connection ends it early, once the queue is empty.
  auto deadline = std::chrono::steady_clock::now() + within;
  while (true) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    auto m = next(left);
    if (!m) break;
    out.push_back(*m);
  }
  return out;
}

void WsClient::hello(const std::string& token) {
  send(Json{{"type", "hello"}, {"token", token}});
  // The answer must be the next message; another one arriving before it fails the test.
  expect("signed-in");
}

}  // namespace vorn::server::test
