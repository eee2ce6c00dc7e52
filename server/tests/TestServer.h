#pragma once
// A vorn-server on its own thread on an ephemeral loopback port, with real HTTP and
// WebSocket clients to talk to it.

#include <boost/asio/io_context.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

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
#include "HttpClient.h"
#include "JsonText.h"
#include "Server.h"

namespace vorn::server::test {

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

 private:
  boost::asio::io_context io_{1};
  std::unique_ptr<Server> server_;
  std::thread thread_;
};

class WsClient {
 public:
  explicit WsClient(unsigned short port, const std::string& origin = "vorn://localhost");
  ~WsClient();

  void send(const Json& message);
  void sendRaw(const std::string& frame, bool binary = false);
  // The next message, or nothing within the time.
  std::optional<Json> next(std::chrono::milliseconds within = std::chrono::milliseconds(3000));
  // Skips messages until one of this type arrives; fails the test on time-out.
  Json expect(const std::string& type, std::chrono::milliseconds within = std::chrono::milliseconds(3000));
  // Every message that arrives within the time.
  std::vector<Json> drain(std::chrono::milliseconds within = std::chrono::milliseconds(200));
  bool closed() const { return closed_; }
  int closeCode() const { return closeCode_; }
  // Signs in over this connection with `token` and waits for `signed-in`.
  void hello(const std::string& token);

 private:
  void startRead();
  boost::asio::io_context io_;
  boost::beast::websocket::stream<boost::beast::tcp_stream> ws_;
  boost::beast::flat_buffer buffer_;
  std::deque<std::string> arrived_;
  bool reading_ = false;
  bool closed_ = false;
  int closeCode_ = 0;
};

}  // namespace vorn::server::test
