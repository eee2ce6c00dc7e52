#pragma once
// One TCP connection speaking HTTP/1.1: reads each request within its bounds, answers it
// through the API on the worker pool, and hands a WebSocket upgrade at "/vorn/connection"
// to a WsConnection. Its socket work runs on its own strand.

#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <memory>
#include <optional>

#include "Config.h"
#include "HttpApi.h"
#include "Hub.h"
#include "Slots.h"

namespace vorn::server {

class HttpConnection : public std::enable_shared_from_this<HttpConnection> {
 public:
  HttpConnection(boost::asio::ip::tcp::socket&& socket, HttpApi& api, Hub& hub, const Limits& limits, Slots& slots,
                 boost::asio::thread_pool& workers);
  // Takes a place among the connections and starts reading; false when there is none.
  void run();

 private:
  void readHeader();
  void onFirstBytes(boost::beast::error_code ec, std::size_t bytes);
  void onHeader(boost::beast::error_code ec, std::size_t bytes);
  void onBody(boost::beast::error_code ec, std::size_t bytes);
  void answer(const HttpRequest& request, Reply reply, bool keepAlive);
  void refuse(unsigned status, std::string_view code, std::string_view why);
  void onWritten(bool keepAlive, boost::beast::error_code ec, std::size_t bytes);
  void drainThenClose();
  void finish();

  boost::beast::tcp_stream stream_;
  std::string peer_;                     // the client's address
  boost::asio::steady_timer idleTimer_;  // bounds the wait for a request's first bytes
  boost::beast::flat_buffer buffer_;
  std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> parser_;
  std::shared_ptr<void> response_;  // the response being written
  HttpApi& api_;
  Hub& hub_;
  const Limits& limits_;
  Slots& slots_;
  boost::asio::thread_pool& workers_;
  Slots::Handle place_;
  bool drainAfter_ = false;  // the request's body is still coming: read it away before closing
  std::size_t drained_ = 0;
};

}  // namespace vorn::server
