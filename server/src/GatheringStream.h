#pragma once
// The stream under a live connection's WebSocket: what is written while a write is on the
// wire is gathered and sent with the next one, so the frames queued for a reader leave in
// one system call instead of one each. A write ends at once with its bytes kept here
// (pendingBytes() counts them for the slow-reader bound). Reads pass straight through.
// On the connection's strand; pendingBytes() from any thread.

#include <boost/asio/async_result.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket/teardown.hpp>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace vorn::server {

class GatheringStream {
 public:
  using executor_type = boost::beast::tcp_stream::executor_type;

  explicit GatheringStream(boost::asio::ip::tcp::socket&& socket) : next_(std::move(socket)) {}

  // What keeps the stream alive while its own writes are on the wire: its owner.
  void keepAliveBy(std::weak_ptr<void> owner) { owner_ = std::move(owner); }

  executor_type get_executor() { return next_.get_executor(); }
  boost::beast::tcp_stream& next_layer() { return next_; }
  const boost::beast::tcp_stream& next_layer() const { return next_; }

  std::size_t pendingBytes() const { return pendingBytes_.load(std::memory_order_relaxed); }

  // One whole text frame of the server's own (unmasked), beside the WebSocket's frames;
  // it leaves with the next flush().
  void putTextFrame(std::string_view payload) {
    if (failed_) return;
    char head[10];
    std::size_t n = 0, size = payload.size();
    head[n++] = static_cast<char>(0x81);  // the final frame of a text message
    if (size < 126) {
      head[n++] = static_cast<char>(size);
    } else if (size <= 0xFFFF) {
      head[n++] = 126;
      for (int shift = 8; shift >= 0; shift -= 8) head[n++] = static_cast<char>((size >> shift) & 0xFF);
    } else {
      head[n++] = 127;
      for (int shift = 56; shift >= 0; shift -= 8) head[n++] = static_cast<char>((size >> shift) & 0xFF);
    }
    pending_.append(head, n);
    pending_.append(payload);
    pendingBytes_ += n + size;
  }

  // Sends what is waiting unless a write is on the wire already (it follows that one).
  void flush() { startWrite(); }

  // Calls `then` once every byte written so far has left (or the socket failed).
  void afterWrites(std::function<void()> then) {
    if (!writing_) return then();
    afterWrites_ = std::move(then);
  }

  template <class Buffers, class Token>
  auto async_read_some(const Buffers& buffers, Token&& token) {
    return next_.async_read_some(buffers, std::forward<Token>(token));
  }

  template <class Buffers, class Token>
  auto async_write_some(const Buffers& buffers, Token&& token) {
    return boost::asio::async_initiate<Token, void(boost::beast::error_code, std::size_t)>(
        [this](auto handler, const Buffers& b) {
          boost::beast::error_code ec = failed_;
          std::size_t n = 0;
          if (!ec) {
            for (auto piece : boost::beast::buffers_range_ref(b))
              pending_.append(static_cast<const char*>(piece.data()), piece.size());
            n = boost::asio::buffer_size(b);
            pendingBytes_ += n;
            startWrite();
          }
          auto ex = boost::asio::get_associated_executor(handler, get_executor());
          boost::asio::post(ex, [h = std::move(handler), ec, n]() mutable { h(ec, n); });
        },
        token, buffers);
  }

 private:
  void startWrite() {
    if (writing_ || pending_.empty()) return;
    auto owner = owner_.lock();
    if (!owner) return;
    writing_ = true;
    wire_.clear();
    std::swap(pending_, wire_);
    boost::asio::async_write(next_, boost::asio::buffer(wire_),
                             [this, owner = std::move(owner)](boost::beast::error_code ec, std::size_t) {
                               writing_ = false;
                               pendingBytes_ -= wire_.size();
                               if (ec) {
                                 failed_ = ec;
                                 pendingBytes_ -= pending_.size();
                                 pending_.clear();
                               }
                               if (wire_.capacity() > keptCapacity) std::string().swap(wire_);
                               if (!ec) startWrite();
                               if (!writing_ && afterWrites_) std::exchange(afterWrites_, nullptr)();
                             });
  }

  static constexpr std::size_t keptCapacity = 256 * 1024;  // a larger buffer goes once written

  boost::beast::tcp_stream next_;
  std::weak_ptr<void> owner_;
  std::string pending_;  // written since the wire's write began
  std::string wire_;     // on the wire now
  std::atomic<std::size_t> pendingBytes_{0};
  bool writing_ = false;
  boost::beast::error_code failed_;
  std::function<void()> afterWrites_;
};

// Closing the WebSocket ends the TCP connection underneath, as for a plain socket, once
// what was written (the closing frame among it) has left.
inline void teardown(boost::beast::role_type role, GatheringStream& s, boost::beast::error_code& ec) {
  boost::beast::websocket::teardown(role, s.next_layer().socket(), ec);
}

template <class Handler>
void async_teardown(boost::beast::role_type role, GatheringStream& s, Handler&& handler) {
  auto held = std::make_shared<std::decay_t<Handler>>(std::forward<Handler>(handler));
  s.afterWrites([role, &s, held] { boost::beast::websocket::async_teardown(role, s.next_layer().socket(), std::move(*held)); });
}

}  // namespace vorn::server
