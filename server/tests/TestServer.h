#pragma once
// A vorn-server on its own thread on an ephemeral loopback port, with real HTTP and
// WebSocket clients to talk to it.

#include <boost/asio/io_context.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <atomic>
#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Config.h"
#include "DataFiles.h"
#include "HttpClient.h"
#include "Json.h"
#include "Server.h"

namespace vorn::server::test {

// A clock that moves only when a test moves it.
class ManualClock final : public Clock {
 public:
  Steady::time_point now() const override { return Steady::time_point(std::chrono::nanoseconds(offset_.load())); }
  std::chrono::system_clock::time_point wallNow() const override {
    return std::chrono::system_clock::time_point(std::chrono::milliseconds(1'800'000'000'000)) +
           std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::nanoseconds(offset_.load()));
  }
  void advance(std::chrono::nanoseconds by) { offset_ += by.count(); }

 private:
  std::atomic<long long> offset_{std::chrono::nanoseconds(std::chrono::hours(1)).count()};
};

class TestServer {
 public:
  explicit TestServer(const std::function<void(ServerConfig&)>& tune = {});
  ~TestServer();
  TestServer(const TestServer&) = delete;
  TestServer& operator=(const TestServer&) = delete;

  unsigned short port = 0;
  std::string base;  // "http://127.0.0.1:PORT"
  std::filesystem::path data;
  std::filesystem::path updates;
  Server& server() { return *server_; }

 private:
  boost::asio::io_context io_;
  std::unique_ptr<Server> server_;
  std::vector<std::thread> threads_;
};

class WsClient {
 public:
  explicit WsClient(unsigned short port, const std::string& origin = "vorn://localhost");
  ~WsClient();

  void send(const Json& message);
  void sendRaw(const std::string& frame, bool binary = false);
  // The next message, or nothing within the time.
  std::optional<Json> next(std::chrono::milliseconds within = std::chrono::milliseconds(3000));
  // The next message, which must be of this type: anything else, or nothing in time, fails the test.
  Json expect(const std::string& type, std::chrono::milliseconds within = std::chrono::milliseconds(10000));
  // Every message that arrives within the time.
  std::vector<Json> drain(std::chrono::milliseconds within = std::chrono::milliseconds(200));
  bool closed() const { return closed_; }
  int closeCode() const { return closeCode_; }
  // Signs in over this connection with `token` and waits for `signed-in`.
  void hello(const std::string& token);
  // A ping answered: the server has read every frame sent before it.
  void roundTrip();
  // Waits until the server closes the connection; false when it stays open past the time.
  bool waitClosed(std::chrono::milliseconds within = std::chrono::milliseconds(10000));

 private:
  void startRead();
  boost::asio::io_context io_;
  boost::beast::websocket::stream<boost::beast::tcp_stream> ws_;
  boost::beast::flat_buffer buffer_;
  std::deque<std::string> arrived_;
  bool reading_ = false;
  int pongs_ = 0;
  bool closed_ = false;
  int closeCode_ = 0;
};

}  // namespace vorn::server::test
