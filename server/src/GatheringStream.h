#pragma once
// The stream under a live connection's WebSocket. What is written, the hub's frames and
// the WebSocket's own alike, is kept in order and sent by whichever thread flushes: the
// thread that relays an event writes it to its receivers' sockets itself, with no hand-over
// to each receiver's thread, and what piles up meanwhile leaves in one system call. When a
// socket takes no more, the rest waits on the connection's strand until it does
// (pendingBytes() counts it for the slow-reader bound). Writes go to a duplicate of the
// socket's descriptor, closed only with the stream, so a write on another thread never
// meets a descriptor that was closed and reused. Reads pass straight through. Writes and
// flush() from any thread; the rest on the strand.

#include <sys/socket.h>
#include <unistd.h>

#include <boost/asio/async_result.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket/teardown.hpp>

#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

namespace vorn::server {

class GatheringStream {
 public:
  using executor_type = boost::beast::tcp_stream::executor_type;

  explicit GatheringStream(boost::asio::ip::tcp::socket&& socket)
      : next_(std::move(socket)), fd_(::dup(next_.socket().native_handle())) {
    if (fd_ < 0) failed_ = boost::beast::error_code(errno, boost::system::system_category());
  }
  ~GatheringStream() {
    if (fd_ >= 0) ::close(fd_);
  }
  GatheringStream(const GatheringStream&) = delete;
  GatheringStream& operator=(const GatheringStream&) = delete;

  // What keeps the stream alive while it waits for the socket: its owner.
  void keepAliveBy(std::weak_ptr<void> owner) { owner_ = std::move(owner); }

  executor_type get_executor() { return next_.get_executor(); }
  boost::beast::tcp_stream& next_layer() { return next_; }
  const boost::beast::tcp_stream& next_layer() const { return next_; }

  std::size_t pendingBytes() const { return pendingBytes_.load(std::memory_order_relaxed); }

  // One whole text frame of the server's own (unmasked), beside the WebSocket's frames;
  // it leaves with the next flush(). Any thread.
  void putTextFrame(std::string_view payload) {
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
    std::lock_guard lock(mutex_);
    if (failed_ || sealed_) return;
    pending_.append(head, n);
    pending_.append(payload);
    pendingBytes_ += n + size;
  }

  // Sends what is kept, unless another thread is sending (it sends this too) or the socket
  // is full (the strand sends it once the socket takes more). Any thread.
  void flush() {
    std::unique_lock lock(mutex_);
    if (sending_ || waiting_ || failed_) return;
    sending_ = true;
    for (;;) {
      if (sent_ == wire_.size()) {
        wire_.clear();
        sent_ = 0;
        if (pending_.empty()) break;
        std::swap(pending_, wire_);
      }
      lock.unlock();
      ssize_t n = ::send(fd_, wire_.data() + sent_, wire_.size() - sent_, MSG_DONTWAIT | MSG_NOSIGNAL);
      int error = n < 0 ? errno : 0;
      lock.lock();
      if (failed_) break;
      if (n > 0) {
        sent_ += static_cast<std::size_t>(n);
        pendingBytes_ -= static_cast<std::size_t>(n);
      } else if (error == EAGAIN || error == EWOULDBLOCK) {
        waiting_ = true;
        sending_ = false;
        lock.unlock();
        return awaitWritable();
      } else if (error != EINTR) {
        fail(boost::beast::error_code(error ? error : EPIPE, boost::system::system_category()));
      }
    }
    sending_ = false;
    if (failed_) {
      wire_.clear();
      sent_ = 0;
    }
    if (wire_.capacity() > keptCapacity) std::string().swap(wire_);
    if (pending_.capacity() > keptCapacity) std::string().swap(pending_);
    auto then = std::exchange(afterWrites_, nullptr);
    lock.unlock();
    if (then) boost::asio::post(get_executor(), std::move(then));
  }

  // No frame of the server's own follows: the WebSocket's closing frame comes next. Any thread.
  void seal() {
    std::lock_guard lock(mutex_);
    sealed_ = true;
  }

  // Nothing more is sent: the connection is going. Any thread.
  void discard() {
    std::lock_guard lock(mutex_);
    if (!failed_) fail(boost::asio::error::operation_aborted);
  }

  // Calls `then` on the strand once every byte written so far has left (or the socket failed).
  void afterWrites(std::function<void()> then) {
    {
      std::lock_guard lock(mutex_);
      if (!failed_ && (sending_ || waiting_ || !pending_.empty())) {
        afterWrites_ = std::move(then);
        return;
      }
    }
    then();
  }

  // Ends the TCP connection once the closing frame has left: a server stops sending, then
  // reads and drops what the peer still sends until it closes its side, or `drainFor`
  // passes. A socket closed with unread bytes resets the connection, and the peer may then
  // lose our closing frame before it reads it (as after a message past the size limit,
  // whose rest is still arriving). On the strand.
  void drainAndClose(boost::beast::role_type role, std::function<void(boost::beast::error_code)> done) {
    boost::beast::error_code ec;
    if (role == boost::beast::role_type::server) next_.socket().shutdown(boost::asio::socket_base::shutdown_send, ec);
    if (ec) {
      boost::asio::post(get_executor(), [this, done = std::move(done), ec, owner = owner_.lock()]() mutable {
        finish(std::move(done), ec);
      });
      return;
    }
    next_.expires_after(drainFor);
    drainRest(std::make_shared<std::array<char, 4096>>(), role, std::move(done));
  }

  template <class Buffers, class Token>
  auto async_read_some(const Buffers& buffers, Token&& token) {
    return next_.async_read_some(buffers, std::forward<Token>(token));
  }

  template <class Buffers, class Token>
  auto async_write_some(const Buffers& buffers, Token&& token) {
    return boost::asio::async_initiate<Token, void(boost::beast::error_code, std::size_t)>(
        [this](auto handler, const Buffers& b) {
          boost::beast::error_code ec;
          std::size_t n = 0;
          {
            std::lock_guard lock(mutex_);
            ec = failed_;
            if (!ec) {
              for (auto piece : boost::beast::buffers_range_ref(b))
                pending_.append(static_cast<const char*>(piece.data()), piece.size());
              n = boost::asio::buffer_size(b);
              pendingBytes_ += n;
            }
          }
          if (!ec) flush();
          auto ex = boost::asio::get_associated_executor(handler, get_executor());
          boost::asio::post(ex, [h = std::move(handler), ec, n]() mutable { h(ec, n); });
        },
        token, buffers);
  }

 private:
  // Under the lock; the bytes of a send on its way are dropped by its sender.
  void fail(boost::beast::error_code ec) {
    failed_ = ec;
    pending_.clear();
    if (!sending_ && !waiting_) {
      wire_.clear();
      sent_ = 0;
    }
    pendingBytes_ = 0;
  }

  // Sends the rest through the socket's own write on the strand, which waits until the
  // socket takes more; then whoever flushes next goes on. (A bare wait for the socket to
  // become writable can miss the moment it did.)
  void awaitWritable() {
    auto owner = owner_.lock();
    if (!owner) return;
    boost::asio::post(get_executor(), [this, owner = std::move(owner)]() mutable {
      std::unique_lock lock(mutex_);
      if (failed_) {
        waiting_ = false;
        auto then = std::exchange(afterWrites_, nullptr);
        lock.unlock();
        if (then) then();
        return;
      }
      auto rest = boost::asio::buffer(wire_.data() + sent_, wire_.size() - sent_);  // wire_ stays while waiting_
      lock.unlock();
      boost::asio::async_write(next_.socket(), rest,
                               [this, owner = std::move(owner)](boost::beast::error_code ec, std::size_t n) {
                                 std::function<void()> then;
                                 {
                                   std::lock_guard lock(mutex_);
                                   waiting_ = false;
                                   if (!failed_) {
                                     sent_ += n;
                                     pendingBytes_ -= n;
                                   }
                                   if (ec && !failed_) fail(ec);
                                   if (failed_) then = std::exchange(afterWrites_, nullptr);
                                 }
                                 if (then) return then();
                                 flush();
                               });
    });
  }

  void drainRest(std::shared_ptr<std::array<char, 4096>> scratch, boost::beast::role_type role,
                 std::function<void(boost::beast::error_code)> done) {
    auto into = boost::asio::buffer(*scratch);
    next_.async_read_some(into, [this, scratch = std::move(scratch), role, done = std::move(done),
                                 owner = owner_.lock()](boost::beast::error_code ec, std::size_t) mutable {
      if (!ec) return drainRest(std::move(scratch), role, std::move(done));
      if (ec == boost::asio::error::eof) ec = {};
      if (!ec && role == boost::beast::role_type::client)
        next_.socket().shutdown(boost::asio::socket_base::shutdown_send, ec);
      finish(std::move(done), ec);
    });
  }

  void finish(std::function<void(boost::beast::error_code)> done, boost::beast::error_code ec) {
    boost::beast::error_code ignored;
    next_.socket().close(ignored);
    done(ec);
  }

  static constexpr std::chrono::seconds drainFor{5};
  static constexpr std::size_t keptCapacity = 256 * 1024;  // a larger buffer goes once written

  boost::beast::tcp_stream next_;
  int fd_;
  std::weak_ptr<void> owner_;
  std::mutex mutex_;      // guards what follows
  std::string pending_;   // written since the sender last took what was kept
  std::string wire_;      // being sent now, by the one thread that is sending
  std::size_t sent_ = 0;  // of wire_
  bool sending_ = false;  // a thread is sending
  bool waiting_ = false;  // the socket is full; the strand waits until it takes more
  bool sealed_ = false;   // putTextFrame() is over
  boost::beast::error_code failed_;
  std::function<void()> afterWrites_;
  std::atomic<std::size_t> pendingBytes_{0};
};

// Closing the WebSocket ends the TCP connection underneath, as for a plain socket, once
// what was written (the closing frame among it) has left.
inline void teardown(boost::beast::role_type role, GatheringStream& s, boost::beast::error_code& ec) {
  boost::beast::websocket::teardown(role, s.next_layer().socket(), ec);
}

template <class Handler>
void async_teardown(boost::beast::role_type role, GatheringStream& s, Handler&& handler) {
  auto held = std::make_shared<std::decay_t<Handler>>(std::forward<Handler>(handler));
  s.afterWrites([role, &s, held] { s.drainAndClose(role, [held](boost::beast::error_code ec) { (*held)(ec); }); });
}

}  // namespace vorn::server
