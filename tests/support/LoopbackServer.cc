/*
 * The constructor binds the server to a private GLib main context and starts listening on the
 * calling thread, then a new thread runs that context's loop and serves the requests. The handlers
 * and set() share the route table under a mutex. Destruction stops the loop and joins the thread
 * before releasing anything the handlers use.
 */
#include "LoopbackServer.h"

#include <libsoup/soup.h>

#include <mutex>

namespace vorn::testing {

struct LoopbackServer::Handlers {
  // Guards routes only, which set() may change while a request is being answered.
  std::mutex mutex;
  std::map<std::string, Route> routes;
  std::map<std::string, std::string> greetings;  // fixed before the server runs
};

namespace {

void answer(SoupServer*, SoupServerMessage* msg, const char* path, GHashTable*, gpointer data) {
  auto* handlers = static_cast<LoopbackServer::Handlers*>(data);
  LoopbackServer::Route route{404, "not found", ""};
  {
    // The route is copied out under the lock, so a later set() cannot alter a reply in progress.
    std::lock_guard lock(handlers->mutex);
    auto it = handlers->routes.find(path);
    if (it != handlers->routes.end()) route = it->second;
  }
  // Set before the redirect branch returns, so redirects carry the header too.
  soup_message_headers_replace(soup_server_message_get_response_headers(msg), "Access-Control-Allow-Origin", "*");
  if (!route.location.empty()) {
    soup_server_message_set_redirect(msg, route.status, route.location.c_str());
    return;
  }
  soup_server_message_set_status(msg, route.status, nullptr);
  // The body belongs to a local route that dies on return, so libsoup must take a copy.
  soup_server_message_set_response(msg, "application/octet-stream", SOUP_MEMORY_COPY, route.body.data(),
                                   route.body.size());
}

void greet(SoupServer*, SoupServerMessage*, const char*, SoupWebsocketConnection* connection, gpointer text) {
  // Kept until the client closes it.
  g_object_ref(connection);
  g_signal_connect(connection, "closed", G_CALLBACK(+[](SoupWebsocketConnection* c, gpointer) { g_object_unref(c); }),
                   nullptr);
  soup_websocket_connection_send_text(connection, static_cast<const std::string*>(text)->c_str());
}

}  // namespace

LoopbackServer::LoopbackServer(std::map<std::string, std::string> greetings) : handlers_(std::make_unique<Handlers>()) {
  handlers_->greetings = std::move(greetings);
  context_ = g_main_context_new();
  loop_ = g_main_loop_new(context_, FALSE);
  // Makes the listening sources attach to this context instead of the process-wide default one.
  g_main_context_push_thread_default(context_);
  server_ = soup_server_new(nullptr, nullptr);
  soup_server_add_handler(server_, nullptr, answer, handlers_.get(), nullptr);
  for (auto& [path, text] : handlers_->greetings) {
    // The address of the text stays valid because map nodes do not move and greetings is not
    // changed again.
    soup_server_add_websocket_handler(server_, path.c_str(), nullptr, nullptr, greet, &text, nullptr);
  }
  GError* error = nullptr;
  // Port 0 lets the system pick a free port, which is read back below; if listening fails there is
  // no address and port() stays 0.
  soup_server_listen_local(server_, 0, SOUP_SERVER_LISTEN_IPV4_ONLY, &error);
  g_clear_error(&error);
  GSList* uris = soup_server_get_uris(server_);
  if (uris) port_ = g_uri_get_port(static_cast<GUri*>(uris->data));
  g_slist_free_full(uris, reinterpret_cast<GDestroyNotify>(g_uri_unref));
  g_main_context_pop_thread_default(context_);
  thread_ = std::thread([this] {
    g_main_context_push_thread_default(context_);
    g_main_loop_run(loop_);
    g_main_context_pop_thread_default(context_);
  });
}

LoopbackServer::~LoopbackServer() {
  g_main_context_invoke(
      context_,
      [](gpointer loop) -> gboolean {
        g_main_loop_quit(static_cast<GMainLoop*>(loop));
        return G_SOURCE_REMOVE;
      },
      loop_);
  // After the join no handler can be running, so the server can go; handlers_ is a member and
  // outlives this body.
  thread_.join();
  g_object_unref(server_);
  g_main_loop_unref(loop_);
  g_main_context_unref(context_);
}

void LoopbackServer::set(const std::string& path, Route route) {
  std::lock_guard lock(handlers_->mutex);
  handlers_->routes[path] = std::move(route);
}

}  // namespace vorn::testing
