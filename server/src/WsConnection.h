#pragma once
// One live connection: a WebSocket whose text frames go to the hub, and whose output the
// hub writes from any thread (see GatheringStream). Its socket work runs on its own strand.

#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <atomic>
#include <memory>

#include "Config.h"
#include "GatheringStream.h"
#include "HttpApi.h"
#include "Hub.h"
#include "Slots.h"

namespace vorn::server {

class WsConnection : public std::enable_shared_from_this<WsConnection> {
 public:
  WsConnection(boost::asio::ip::tcp::socket&& socket, Hub& hub, const Limits& limits, Slots& slots,
               Slots::Handle place);
  void run(HttpRequest request);

 private:
  void onAccept(boost::beast::error_code ec);
  void read();
  void onRead(boost::beast::error_code ec, std::size_t bytes);
  void send(Hub::Message message);
  void close();
  void drop();
  void ended();

  boost::beast::websocket::stream<GatheringStream> ws_;
  boost::beast::flat_buffer buffer_;
  Hub& hub_;
  const Limits& limits_;
  Slots& slots_;
  Slots::Handle place_;  // this connection's place in the server's count
  std::uint64_t id_ = 0;
  bool attached_ = false;

  // Set on the strand, read by the threads that write to this connection.
  std::atomic<bool> closing_{false};
  std::atomic<bool> gone_{false};
};

}  // namespace vorn::server
