#pragma once
// One live connection: a WebSocket whose text frames go to the hub, and an output queue
// the hub fills from any thread; what piles up while the socket is busy leaves in one
// write. Its socket work runs on its own strand.

#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <deque>
#include <memory>
#include <mutex>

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
  void write();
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

  std::mutex mutex_;  // guards the queue and the flags below, which any thread may touch
  std::deque<Hub::Message> queue_;
  bool writePosted_ = false;  // write() is on its way to the strand
  std::size_t queuedBytes_ = 0;
  bool closeWhenSent_ = false;
  bool closing_ = false;
  bool gone_ = false;
};

}  // namespace vorn::server
