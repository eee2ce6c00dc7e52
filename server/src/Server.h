#pragma once
// vorn-server: accepts connections on one loopback address and owns the store, the
// accounts, gifts, reports, updates and the live hub. `io` is run by relayThreads()
// threads; the HTTP routes run on a small pool of their own.

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/thread_pool.hpp>

#include <memory>
#include <string>

#include "Accounts.h"
#include "Config.h"
#include "Gifts.h"
#include "HttpApi.h"
#include "Hub.h"
#include "Origins.h"
#include "Reports.h"
#include "Slots.h"
#include "SqliteStore.h"
#include "Updates.h"

namespace vorn::server {

class Server {
 public:
  Server(boost::asio::io_context& io, ServerConfig config);
  ~Server();

  // Opens the data folder and its database and starts listening; false with the reason otherwise.
  bool start(std::string& problem);
  // Stops accepting; open connections end when `io` stops.
  void stop();

  unsigned short port() const { return port_; }
  const std::string& origin() const { return origins_->own(); }
  Hub& hub() { return hub_; }
  Slots& slots() { return slots_; }
  const ServerConfig& config() const { return config_; }
  // How many threads should run `io`.
  unsigned relayThreads() const;

 private:
  void accept();

  boost::asio::io_context& io_;
  ServerConfig config_;
  SqliteStore store_;
  Accounts accounts_;
  Hub hub_;
  Gifts gifts_;
  Reports reports_;
  Updates updates_;
  Slots slots_;
  boost::asio::thread_pool workers_{2};
  std::unique_ptr<Origins> origins_;
  std::unique_ptr<HttpApi> api_;
  boost::asio::ip::tcp::acceptor acceptor_;
  unsigned short port_ = 0;
};

}  // namespace vorn::server
