#pragma once
// A small HTTP and WebSocket server on 127.0.0.1 (libsoup), run on a thread of
// its own until destroyed: answers set per path, every answer open to any
// origin, and WebSocket paths that greet each connection with a text.
// Routes may be changed from any thread.

#include <map>
#include <memory>
#include <string>
#include <thread>

typedef struct _GMainContext GMainContext;
typedef struct _GMainLoop GMainLoop;
typedef struct _SoupServer SoupServer;

namespace vorn::testing {

class LoopbackServer {
 public:
  struct Route {
    int status = 200;
    std::string body;
    std::string location;  // for redirects
  };

  // `greetings`: WebSocket paths, each sending its text as soon as a client connects.
  explicit LoopbackServer(std::map<std::string, std::string> greetings = {});
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int port() const { return port_; }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  // The answer to GET `path` (404 "not found" until set).
  void set(const std::string& path, Route route);

  // What the server thread's handlers read.
  struct Handlers;

 private:
  GMainContext* context_;
  GMainLoop* loop_;
  SoupServer* server_;
  int port_ = 0;
  std::thread thread_;
  std::unique_ptr<Handlers> handlers_;
};

}  // namespace vorn::testing
