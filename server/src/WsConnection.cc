/*
 * Carries one WebSocket from handshake to end. run() accepts it, onAccept() attaches it to the
 * hub, and read() and onRead() then take turns handing frames to the hub until a read fails and
 * ended() detaches it. The other way, the hub calls the functions in its Link, which hold weak
 * pointers, so the hub doesn't keep a connection alive through them; pending socket operations do.
 * closing_ and gone_ tell send() on other threads to stop queuing.
 */
#include "WsConnection.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>

namespace vorn::server {

namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace net = boost::asio;

WsConnection::WsConnection(net::ip::tcp::socket&& socket, Hub& hub, const Limits& limits, Slots& slots,
                           Slots::Handle place)
    : ws_(std::move(socket)), hub_(hub), limits_(limits), slots_(slots), place_(std::move(place)) {}

void WsConnection::run(HttpRequest request) {
  std::weak_ptr<WsConnection> self = shared_from_this();
  ws_.next_layer().keepAliveBy(self);
  // The drop is posted to the connection's executor, because the socket must not be used from two
  // threads at once.
  slots_.rebind(place_, [self] {
    if (auto s = self.lock()) net::post(s->ws_.get_executor(), [s] { s->drop(); });
  });
  slots_.awaitHello(place_);
  // The WebSocket stream keeps its own timeouts, and the TCP stream's timer would work against
  // them.
  beast::get_lowest_layer(ws_).expires_never();
  auto timeouts = websocket::stream_base::timeout::suggested(beast::role_type::server);
  // With pings on, a quiet peer stays as long as it answers; one silent through the ping is cut
  // off.
  timeouts.idle_timeout = std::chrono::seconds(300);
  timeouts.keep_alive_pings = true;
  ws_.set_option(timeouts);
  ws_.set_option(websocket::stream_base::decorator(
      [](websocket::response_type& res) { res.set(beast::http::field::server, "vorn-server"); }));
  ws_.read_message_max(limits_.messageBytes);
  ws_.text(true);
  ws_.auto_fragment(false);
  ws_.async_accept(request, beast::bind_front_handler(&WsConnection::onAccept, shared_from_this()));
}

void WsConnection::onAccept(beast::error_code ec) {
  if (ec) return;
  std::weak_ptr<WsConnection> self = shared_from_this();
  // Sending and flushing run on the caller's thread, while closing is posted, as it starts an
  // operation on the WebSocket.
  id_ = hub_.attach(Hub::Link{[self](Hub::Message m) {
                                if (auto s = self.lock()) s->send(std::move(m));
                              },
                              [self] {
                                if (auto s = self.lock()) s->ws_.next_layer().flush();
                              },
                              [self] {
                                if (auto s = self.lock()) net::post(s->ws_.get_executor(), [s] { s->close(); });
                              },
                              [self, &slots = slots_] {
                                if (auto s = self.lock()) slots.signedIn(s->place_);
                              }});
  attached_ = true;
  read();
}

void WsConnection::read() {
  ws_.async_read(buffer_, beast::bind_front_handler(&WsConnection::onRead, shared_from_this()));
}

void WsConnection::onRead(beast::error_code ec, std::size_t) {
  if (ec) return ended();  // closed, failed, or a frame past the size limit (closed with 1009)
  bool text = ws_.got_text();
  auto data = buffer_.cdata();
  // A view into buffer_, good until consume() below, so the hub must be done with it when
  // receive() returns.
  std::string_view frame(static_cast<const char*>(data.data()), data.size());
  hub_.receive(id_, frame, text);
  buffer_.consume(buffer_.size());
  if (!closing_) read();
}

void WsConnection::ended() {
  if (attached_) {
    attached_ = false;
    hub_.detach(id_);
  }
  gone_ = true;
  ws_.next_layer().discard();
}

// Any thread: the frame is kept behind those before it, and leaves with the next flush.
void WsConnection::send(Hub::Message message) {
  if (gone_ || closing_) return;
  auto& out = ws_.next_layer();
  out.putTextFrame(*message);
  // Past the limit the whole connection goes, not the one frame, so the peer isn't left with a gap
  // in its messages.
  if (out.pendingBytes() > limits_.queuedBytesPerConnection)
    net::post(ws_.get_executor(), [self = shared_from_this()] { self->drop(); });
}

// On the strand. The closing frame goes after every frame kept before it.
void WsConnection::close() {
  if (closing_ || gone_) return;
  // Set before the close starts, so that send() turns away later frames.
  closing_ = true;
  ws_.next_layer().seal();
  ws_.async_close(websocket::close_code::policy_error, [self = shared_from_this()](beast::error_code) {});
}

// For a reader that cannot keep up, a failed write or a connection that must make room:
// the socket goes at once. On the strand.
void WsConnection::drop() {
  closing_ = true;
  ws_.next_layer().discard();
  beast::error_code ignored;
  beast::get_lowest_layer(ws_).socket().shutdown(net::ip::tcp::socket::shutdown_both, ignored);
  // A read still pending now fails, and onRead() goes on to ended(), which detaches from the hub.
  beast::get_lowest_layer(ws_).socket().close(ignored);
}

}  // namespace vorn::server
