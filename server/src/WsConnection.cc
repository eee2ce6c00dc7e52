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
  slots_.rebind(place_, [self] {
    if (auto s = self.lock()) net::post(s->ws_.get_executor(), [s] { s->drop(); });
  });
  slots_.awaitHello(place_);
  beast::get_lowest_layer(ws_).expires_never();
  auto timeouts = websocket::stream_base::timeout::suggested(beast::role_type::server);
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
  id_ = hub_.attach(Hub::Link{
      [self](Hub::Message m) {
        if (auto s = self.lock()) s->send(std::move(m));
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
  std::string_view frame(static_cast<const char*>(data.data()), data.size());
  hub_.receive(id_, frame, text);
  buffer_.consume(buffer_.size());
  bool closing;
  {
    std::lock_guard lock(mutex_);
    closing = closing_;
  }
  if (!closing) read();
}

void WsConnection::ended() {
  if (attached_) {
    attached_ = false;
    hub_.detach(id_);
  }
  std::lock_guard lock(mutex_);
  gone_ = true;
  queue_.clear();
  queuedBytes_ = 0;
}

void WsConnection::send(Hub::Message message) {
  bool start = false, tooMuch = false;
  {
    std::lock_guard lock(mutex_);
    if (gone_ || closing_) return;
    queuedBytes_ += message->size();
    queue_.push_back(std::move(message));
    tooMuch = queuedBytes_ + ws_.next_layer().pendingBytes() > limits_.queuedBytesPerConnection;
    start = !tooMuch && !writePosted_;
    if (start) writePosted_ = true;
  }
  auto self = shared_from_this();
  if (tooMuch) return net::post(ws_.get_executor(), [self] { self->drop(); });
  if (start) net::post(ws_.get_executor(), [self] { self->write(); });
}

// Every frame queued by now goes out in one write, beside the WebSocket's own frames. On
// the strand.
void WsConnection::write() {
  std::deque<Hub::Message> batch;
  bool closeNow;
  {
    std::lock_guard lock(mutex_);
    writePosted_ = false;
    if (gone_ || closing_) return;
    batch.swap(queue_);
    queuedBytes_ = 0;
    closeNow = closeWhenSent_;
  }
  auto& out = ws_.next_layer();
  for (const auto& message : batch) out.putTextFrame(*message);
  out.flush();
  if (closeNow) close();
}

// On the strand.
void WsConnection::close() {
  {
    std::lock_guard lock(mutex_);
    if (closing_ || gone_) return;
    if (!queue_.empty()) {  // a write is on its way; it closes after
      closeWhenSent_ = true;
      return;
    }
    closing_ = true;
  }
  ws_.async_close(websocket::close_code::policy_error, [self = shared_from_this()](beast::error_code) {});
}

// For a reader that cannot keep up, a failed write or a connection that must make room:
// the socket goes at once. On the strand.
void WsConnection::drop() {
  {
    std::lock_guard lock(mutex_);
    closing_ = true;
    queue_.clear();
    queuedBytes_ = 0;
  }
  beast::error_code ignored;
  beast::get_lowest_layer(ws_).socket().shutdown(net::ip::tcp::socket::shutdown_both, ignored);
  beast::get_lowest_layer(ws_).socket().close(ignored);
}

}  // namespace vorn::server
