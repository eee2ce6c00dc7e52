#include "WsConnection.h"

namespace vorn::server {

namespace beast = boost::beast;
namespace websocket = beast::websocket;

WsConnection::WsConnection(boost::asio::ip::tcp::socket&& socket, Hub& hub, const Limits& limits,
                           std::shared_ptr<void> slot)
    : ws_(std::move(socket)), hub_(hub), limits_(limits), slot_(std::move(slot)) {}

void WsConnection::run(HttpRequest request) {
  beast::get_lowest_layer(ws_).expires_never();
  auto timeouts = websocket::stream_base::timeout::suggested(beast::role_type::server);
  timeouts.idle_timeout = std::chrono::seconds(300);
  timeouts.keep_alive_pings = true;
  ws_.set_option(timeouts);
  ws_.set_option(websocket::stream_base::decorator(
      [](websocket::response_type& res) { res.set(beast::http::field::server, "vorn-server"); }));
  ws_.read_message_max(limits_.messageBytes);
  ws_.text(true);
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
        if (auto s = self.lock()) s->close();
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
  if (!closing_) read();
}

void WsConnection::ended() {
  if (attached_) {
    attached_ = false;
    hub_.detach(id_);
  }
  queue_.clear();
  queuedBytes_ = 0;
}

void WsConnection::send(Hub::Message message) {
  if (!attached_ || closing_) return;
  queuedBytes_ += message->size();
  queue_.push_back(std::move(message));
  if (queuedBytes_ > limits_.queuedBytesPerConnection) return drop();
  if (queue_.size() == 1) write();
}

void WsConnection::write() {
  writing_ = queue_.front();  // kept until the write ends, whatever happens to the queue
  ws_.async_write(boost::asio::buffer(*writing_),
                  beast::bind_front_handler(&WsConnection::onWrite, shared_from_this()));
}

void WsConnection::onWrite(beast::error_code ec, std::size_t) {
  writing_.reset();
  if (ec) return drop();
  if (queue_.empty()) return;
  queuedBytes_ -= queue_.front()->size();
  queue_.pop_front();
  if (!queue_.empty()) return write();
  if (closeWhenSent_) close();
}

void WsConnection::close() {
  if (closing_) return;
  if (!queue_.empty()) {
    closeWhenSent_ = true;
    return;
  }
  closing_ = true;
  ws_.async_close(websocket::close_code::policy_error,
                  [self = shared_from_this()](beast::error_code) {});
}

// For a reader that cannot keep up or a failed write: the socket goes at once.
void WsConnection::drop() {
  closing_ = true;
  queue_.clear();
  queuedBytes_ = 0;
  beast::error_code ignored;
  beast::get_lowest_layer(ws_).socket().shutdown(boost::asio::ip::tcp::socket::shutdown_both, ignored);
  beast::get_lowest_layer(ws_).socket().close(ignored);
}

}  // namespace vorn::server
