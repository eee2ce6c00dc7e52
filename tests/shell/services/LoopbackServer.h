/*
 * Serves fixed HTTP answers from a route table on a loopback port. The constructor sets the server
 * up on a private main context, then starts the thread that runs it; tests fill the table from
 * their own thread under a mutex that the handler also takes. The destructor ends the loop and
 * joins the thread before it frees the server.
 */
#pragma once
// A small HTTP server on 127.0.0.1 for updater tests, run on its own thread.

#include <libsoup/soup.h>

#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace vorn::shell::testing {

class LoopbackServer {
 public:
  struct Route {
    int status = 200;
    std::string body;
    std::string location;  // for redirects
  };

  LoopbackServer() {
    context_ = g_main_context_new();
    loop_ = g_main_loop_new(context_, FALSE);
    // The server attaches its sockets to the thread-default context, so this one must be pushed
    // while it starts listening.
    g_main_context_push_thread_default(context_);
    server_ = soup_server_new(nullptr, nullptr);
    soup_server_add_handler(server_, nullptr, &LoopbackServer::handle, this, nullptr);
    GError* error = nullptr;
    soup_server_listen_local(server_, 0, SOUP_SERVER_LISTEN_IPV4_ONLY, &error);
    // Port 0 above lets the system pick a free port, which is read back here.
    GSList* uris = soup_server_get_uris(server_);
    port_ = g_uri_get_port(static_cast<GUri*>(uris->data));
    g_slist_free_full(uris, reinterpret_cast<GDestroyNotify>(g_uri_unref));
    g_main_context_pop_thread_default(context_);
    thread_ = std::thread([this] {
      g_main_context_push_thread_default(context_);
      g_main_loop_run(loop_);
      g_main_context_pop_thread_default(context_);
    });
  }

  ~LoopbackServer() {
    // Quitting is queued on the context. A direct quit before the thread enters the loop would be
    // lost, and the join would hang.
    g_main_context_invoke(context_, [](gpointer loop) -> gboolean {
      g_main_loop_quit(static_cast<GMainLoop*>(loop));
      return G_SOURCE_REMOVE;
    }, loop_);
    thread_.join();
    g_object_unref(server_);
    g_main_loop_unref(loop_);
    g_main_context_unref(context_);
  }

  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  void set(const std::string& path, Route route) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(route);
  }

 private:
  static void handle(SoupServer*, SoupServerMessage* msg, const char* path, GHashTable*, gpointer self) {
    auto* server = static_cast<LoopbackServer*>(self);
    Route route{404, "not found", ""};
    {
      std::lock_guard lock(server->mutex_);
      auto it = server->routes_.find(path);
      // The route is copied so that the lock is not held while the response is built.
      if (it != server->routes_.end()) route = it->second;
    }
    if (!route.location.empty()) {
      soup_server_message_set_redirect(msg, route.status, route.location.c_str());
      return;
    }
    soup_server_message_set_status(msg, route.status, nullptr);
    // The body must be copied because `route` is gone when the handler returns.
    soup_server_message_set_response(msg, "application/octet-stream", SOUP_MEMORY_COPY, route.body.data(),
                                     route.body.size());
  }

  GMainContext* context_;
  GMainLoop* loop_;
  SoupServer* server_;
  guint port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::map<std::string, Route> routes_;
};

}  // namespace vorn::shell::testing
