#include "HttpConnection.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/websocket.hpp>

#include <algorithm>

#include "Json.h"
#include "WsConnection.h"

namespace vorn::server {

namespace beast = boost::beast;
namespace http = beast::http;

namespace net = boost::asio;

namespace {
constexpr std::size_t headerBytes = 16 * 1024;
// What is read away of a refused body so the client can read the answer: a sender far past
// this, or slower than the drain time, is cut off.
constexpr std::size_t drainBytes = 64 * 1024 * 1024;
constexpr auto drainTime = std::chrono::seconds(30);
}  // namespace

HttpConnection::HttpConnection(boost::asio::ip::tcp::socket&& socket, HttpApi& api, Hub& hub, const Limits& limits,
                               Slots& slots, net::thread_pool& workers)
    : stream_(std::move(socket)),
      idleTimer_(stream_.get_executor()),
      api_(api),
      hub_(hub),
      limits_(limits),
      slots_(slots),
      workers_(workers) {}

void HttpConnection::run() {
  std::weak_ptr<HttpConnection> self = shared_from_this();
  int socket = stream_.socket().native_handle();
  boost::system::error_code ec;
  auto remote = stream_.socket().remote_endpoint(ec);
  if (!ec) peer_ = remote.address().to_string();
  slots_.admit(
      [self] {
        if (auto s = self.lock()) net::post(s->stream_.get_executor(), [s] { s->stream_.close(); });
      },
      socket,
      [s = shared_from_this()](Slots::Handle place) {
        net::dispatch(s->stream_.get_executor(), [s, place = std::move(place)]() mutable {
          // No place: the socket closes with this connection.
          if (!place) return s->stream_.close();
          s->place_ = std::move(place);
          s->readHeader();
        });
      });
}

void HttpConnection::readHeader() {
  slots_.idle(place_);
  parser_.emplace();
  parser_->header_limit(headerBytes);
  // The largest any route takes; each route's own limit is applied once its header is read.
  parser_->body_limit(std::max(limits_.bodyBytes, limits_.giftBodyBytes));
  stream_.expires_after(limits_.httpIdle);
  if (buffer_.size() > 0) return onFirstBytes({}, 0);
  // Waits for the first bytes without reading them: until the server reads them they show as
  // input waiting, and from then on the connection counts as speaking, so there is no moment
  // in which a request that has come looks idle.
  idleTimer_.expires_after(limits_.httpIdle);
  idleTimer_.async_wait([weak = weak_from_this()](beast::error_code ec) {
    if (auto self = weak.lock(); self && !ec) self->stream_.socket().cancel();
  });
  stream_.socket().async_wait(net::socket_base::wait_read, [self = shared_from_this()](beast::error_code ec) {
    self->idleTimer_.cancel();
    self->onFirstBytes(ec, 0);
  });
}

void HttpConnection::onFirstBytes(beast::error_code ec, std::size_t) {
  if (ec) return finish();
  slots_.busy(place_);
  http::async_read_header(stream_, buffer_, *parser_,
                          beast::bind_front_handler(&HttpConnection::onHeader, shared_from_this()));
}

void HttpConnection::onHeader(beast::error_code ec, std::size_t) {
  if (ec == http::error::end_of_stream || ec == beast::error::timeout || ec == boost::asio::error::eof) return finish();
  if (ec == http::error::header_limit) return refuse(431, "header-too-large", "The request's header is too large.");
  if (ec == http::error::body_limit) {
    drainAfter_ = true;
    return refuse(413, "request-too-large", "That request is too large.");
  }
  if (ec) return refuse(400, "unreadable-request", "That is not a readable HTTP request.");
  auto& request = parser_->get();
  if (beast::websocket::is_upgrade(request)) {
    std::string_view target(request.target().data(), request.target().size());
    if (target != "/vorn/connection") return refuse(404, "not-found", "There is no WebSocket at this address.");
    if (!api_.allowsOrigin(request)) return refuse(403, "origin-refused", "Pages from this origin may not connect.");
    auto ws = std::make_shared<WsConnection>(stream_.release_socket(), hub_, limits_, slots_, std::move(place_));
    ws->run(parser_->release());
    return;
  }
  std::string_view target(request.target().data(), request.target().size());
  std::size_t limit = api_.bodyLimit(target);
  if (auto length = parser_->content_length(); length && *length > limit) {
    drainAfter_ = true;
    return refuse(413, "request-too-large", "That request is too large.");
  }
  parser_->body_limit(limit);
  http::async_read(stream_, buffer_, *parser_, beast::bind_front_handler(&HttpConnection::onBody, shared_from_this()));
}

void HttpConnection::onBody(beast::error_code ec, std::size_t) {
  if (ec == http::error::body_limit) {
    drainAfter_ = true;
    return refuse(413, "request-too-large", "That request is too large.");
  }
  if (ec == beast::error::timeout) return finish();
  if (ec) return refuse(400, "unreadable-request", "That is not a readable HTTP request.");
  // The routes may hash a password or sync a database: never on the threads that relay.
  auto request = std::make_shared<HttpRequest>(parser_->release());
  net::post(workers_, [self = shared_from_this(), request] {
    auto reply = std::make_shared<Reply>(self->api_.handle(*request, self->peer_));
    net::post(self->stream_.get_executor(),
              [self, request, reply] { self->answer(*request, std::move(*reply), request->keep_alive()); });
  });
}

void HttpConnection::refuse(unsigned status, std::string_view code, std::string_view why) {
  HttpRequest request = parser_ ? parser_->get() : HttpRequest{};
  answer(request, api_.failure(request, status, code, why), false);
}

void HttpConnection::answer(const HttpRequest& request, Reply reply, bool keepAlive) {
  auto fill = [&](auto& res) {
    res.version(11);
    res.result(static_cast<http::status>(reply.status));
    res.set(http::field::server, "vorn-server");
    if (!reply.contentType.empty()) res.set(http::field::content_type, reply.contentType);
    for (const auto& [name, value] : reply.headers) res.set(name, value);
    res.keep_alive(keepAlive);
  };
  bool head = request.method() == http::verb::head;
  stream_.expires_after(std::chrono::minutes(10));  // a package may take a while on a slow reader
  if (reply.file) {
    http::file_body::value_type file;
    beast::error_code ec;
    file.open(reply.file->c_str(), beast::file_mode::scan, ec);
    if (ec)
      return answer(request, api_.failure(request, 404, "no-such-package", "There is no such package."), keepAlive);
    if (head) {
      auto empty = std::make_shared<http::response<http::empty_body>>();
      fill(*empty);
      empty->content_length(file.size());
      response_ = empty;
      return http::async_write(stream_, *empty,
                               beast::bind_front_handler(&HttpConnection::onWritten, shared_from_this(), keepAlive));
    }
    auto res = std::make_shared<http::response<http::file_body>>();
    fill(*res);
    res->content_length(file.size());
    res->body() = std::move(file);
    response_ = res;
    return http::async_write(stream_, *res,
                             beast::bind_front_handler(&HttpConnection::onWritten, shared_from_this(), keepAlive));
  }
  auto res = std::make_shared<http::response<http::string_body>>();
  fill(*res);
  res->body() = std::move(reply.body);
  res->prepare_payload();
  if (head) res->body().clear();
  response_ = res;
  http::async_write(stream_, *res,
                    beast::bind_front_handler(&HttpConnection::onWritten, shared_from_this(), keepAlive));
}

void HttpConnection::onWritten(bool keepAlive, beast::error_code ec, std::size_t) {
  response_.reset();
  if (!ec && drainAfter_) return drainThenClose();
  if (ec || !keepAlive) return finish();
  readHeader();
}

// The answer is out; the client may still be sending the body it was refused. Closing now
// would reset the connection before the client reads the answer, so the rest is read away.
void HttpConnection::drainThenClose() {
  beast::error_code ignored;
  stream_.socket().shutdown(net::ip::tcp::socket::shutdown_send, ignored);
  stream_.expires_after(drainTime);
  auto scratch = std::make_shared<std::array<char, 64 * 1024>>();
  struct Drain {
    std::shared_ptr<HttpConnection> self;
    std::shared_ptr<std::array<char, 64 * 1024>> scratch;
    void operator()(beast::error_code ec, std::size_t bytes) {
      self->drained_ += bytes;
      if (ec || self->drained_ > drainBytes) return self->stream_.close();
      self->stream_.async_read_some(net::buffer(*scratch), std::move(*this));
    }
  };
  stream_.async_read_some(net::buffer(*scratch), Drain{shared_from_this(), scratch});
}

void HttpConnection::finish() {
  beast::error_code ignored;
  stream_.socket().shutdown(boost::asio::ip::tcp::socket::shutdown_send, ignored);
  stream_.close();
}

}  // namespace vorn::server
