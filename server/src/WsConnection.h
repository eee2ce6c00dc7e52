#pragma once
// One live connection: a WebSocket whose text frames go to the hub, and an output queue
// the hub fills. Main (io) thread.

#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <deque>
#include <memory>

#include "Config.h"
#include "HttpApi.h"
#include "Hub.h"

namespace vorn::server {

class WsConnection : public std::enable_shared_from_this<WsConnection> {
 public:
  WsConnection(boost::asio::ip::tcp::socket&& socket, Hub& hub, const Limits& limits, std::shared_ptr<void> slot);
  void run(HttpRequest request);

 private:
  void onAccept(boost::beast::error_code ec);
  void read();
  void onRead(boost::beast::error_code ec, std::size_t bytes);
  void send(Hub::Message message);
  void write();
  void onWrite(boost::beast::error_code ec, std::size_t bytes);
  void close();
  void drop();
  void ended();

  boost::beast::websocket::stream<boost::beast::tcp_stream> ws_;
  boost::beast::flat_buffer buffer_;
  Hub& hub_;
  const Limits& limits_;
  std::shared_ptr<void> slot_;  // holds this connection's place in the server's count
  std::deque<Hub::Message> queue_;
  Hub::Message writing_;
  std::size_t queuedBytes_ = 0;
  std::uint64_t id_ = 0;
  bool attached_ = false;
  bool closeWhenSent_ = false;
  bool closing_ = false;
};

}  // namespace vorn::server
