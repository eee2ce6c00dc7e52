#pragma once
// vorn-server: accepts connections on one loopback address and owns the store, the
// accounts, gifts, reports, updates and the live hub. The caller runs `io` (one thread is
// enough); connections are spread over it and relayThreads() - 1 more contexts, each run
// by a thread of the server's own. The HTTP routes run on a small pool of their own.

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/thread_pool.hpp>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Accounts.h"
#include "Config.h"
#include "FolderLock.h"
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
  // Stops accepting and the server's own threads; open connections end when `io` stops.
  void stop();

  unsigned short port() const { return port_; }
  const std::string& origin() const { return origins_->own(); }
  Hub& hub() { return hub_; }
  Slots& slots() { return slots_; }
  const ServerConfig& config() const { return config_; }
  // How many threads relay: the caller's and the server's own.
  unsigned relayThreads() const;

 private:
  void accept();

  boost::asio::io_context& io_;
  ServerConfig config_;
  FolderLock folder_;  // before the store, so it is let go only after the store closes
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
  // Last, so that connections still held by their handlers go before what they use.
  std::vector<std::unique_ptr<boost::asio::io_context>> relays_;
  std::vector<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>> relayWork_;
  std::vector<std::thread> relayThreads_;
  std::size_t nextRelay_ = 0;  // where the next connection goes; 0 is `io`
};

}  // namespace vorn::server
