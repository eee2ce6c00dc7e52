#pragma once
// A tiny HTTP and WebSocket server on 127.0.0.1 for the probe page: GET /ping
// answers "pong" (open to any origin); a WebSocket on /ws is greeted with the
// text "hello". Serves until destroyed. Test thread only.

#include <atomic>
#include <thread>

namespace vorn::testing {

class LoopbackServer {
 public:
  LoopbackServer();
  ~LoopbackServer();
  int port() const { return port_; }

 private:
  void serve(int client);
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace vorn::testing
