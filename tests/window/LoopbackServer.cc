/*
 * Serves one short exchange per connection from a background thread that the constructor starts
 * and the destructor joins. The thread polls the listening socket, accepts a client, reads its
 * request head, picks an answer by the request's first characters and closes the socket. Clients
 * are handled one after another, so a slow one delays the next. The atomic stop flag is how the
 * destructor ends the loop.
 */
#include "LoopbackServer.h"

#include <arpa/inet.h>
#include <glib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

namespace vorn::testing {
namespace {

// `send` may take only part of the text, so the loop goes on from what was sent. MSG_NOSIGNAL
// turns a peer that has gone into an error return instead of a SIGPIPE that would end the test
// process; the rest is then dropped.
void sendAll(int fd, const std::string& s) {
  size_t sent = 0;
  while (sent < s.size()) {
    ssize_t n = send(fd, s.data() + sent, s.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += static_cast<size_t>(n);
  }
}

std::string header(const std::string& request, const std::string& name) {
  auto lower = [](std::string s) {
    for (auto& c : s) c = static_cast<char>(g_ascii_tolower(c));
    return s;
  };
  auto text = lower(request);
  // The search runs on lowered text because header names ignore case, while the value is cut from
  // the original since a WebSocket key does not. The leading line break keeps the name from
  // matching inside another header.
  auto at = text.find("\r\n" + lower(name) + ":");
  if (at == std::string::npos) return {};
  auto start = request.find_first_not_of(' ', at + name.size() + 3);
  return request.substr(start, request.find("\r\n", start) - start);
}

std::string acceptKey(const std::string& key) {
  // The WebSocket protocol fixes this suffix: the client checks that the reply is the base64 of
  // the SHA-1 over its key and this text, and refuses the connection otherwise.
  std::string joined = key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";
  GChecksum* sha = g_checksum_new(G_CHECKSUM_SHA1);
  g_checksum_update(sha, reinterpret_cast<const guchar*>(joined.data()), static_cast<gssize>(joined.size()));
  guint8 digest[20];
  gsize length = sizeof digest;
  g_checksum_get_digest(sha, digest, &length);
  g_checksum_free(sha);
  gchar* b64 = g_base64_encode(digest, length);
  std::string out = b64;
  g_free(b64);
  return out;
}

}  // namespace

LoopbackServer::LoopbackServer() {
  listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port, which `getsockname` reads back below. It is stored
  // before the thread starts and not changed afterwards.
  addr.sin_port = 0;
  bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  listen(listener_, 8);
  socklen_t len = sizeof addr;
  getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
  thread_ = std::thread([this] {
    while (!stop_) {
      pollfd p{listener_, POLLIN, 0};
      // The 100 ms timeout is what lets an idle loop notice `stop_`.
      if (poll(&p, 1, 100) <= 0) continue;
      int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (client >= 0) serve(client);
    }
  });
}

LoopbackServer::~LoopbackServer() {
  stop_ = true;
  // Joining first means the thread is no longer polling the listener when it is closed. A client
  // still being served is finished before this returns.
  thread_.join();
  close(listener_);
}

void LoopbackServer::serve(int client) {
  std::string request;
  char buf[2048];
  // Reading ends at the blank line after the headers, at 16384 bytes or more, after 2 seconds of
  // silence, or when the peer closes. Whatever arrived is then matched, so an empty request gets
  // the 404.
  while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384) {
    pollfd p{client, POLLIN, 0};
    if (poll(&p, 1, 2000) <= 0) break;
    ssize_t n = recv(client, buf, sizeof buf, 0);
    if (n <= 0) break;
    request.append(buf, static_cast<size_t>(n));
  }
  if (request.starts_with("GET /ws ")) {
    sendAll(client, "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                    "Sec-WebSocket-Accept: " + acceptKey(header(request, "Sec-WebSocket-Key")) + "\r\n\r\n");
    // 0x81 marks a final text frame and 0x05 an unmasked payload of 5 bytes, so the frame is 2 + 5
    // = 7 bytes.
    sendAll(client, std::string("\x81\x05hello", 7));
    // Wait for the page's close frame (or the socket to end) before closing.
    pollfd p{client, POLLIN, 0};
    poll(&p, 1, 3000);
  } else if (request.starts_with("GET /ping ")) {
    sendAll(client, "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nAccess-Control-Allow-Origin: *\r\n"
                    "Content-Length: 4\r\nConnection: close\r\n\r\npong");
  } else if (request.starts_with("OPTIONS ")) {
    sendAll(client, "HTTP/1.1 204 No Content\r\nAccess-Control-Allow-Origin: *\r\nAccess-Control-Allow-Methods: GET\r\n"
                    "Access-Control-Allow-Headers: *\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
  } else {
    sendAll(client, "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
  }
  close(client);
}

}  // namespace vorn::testing
