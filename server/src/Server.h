#pragma once
// vorn-server: accepts connections on one loopback address and owns the accounts, gifts,
// reports, updates and the live hub. Everything runs on the thread that runs `io`.

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <memory>
#include <string>

#include "Accounts.h"
#include "Config.h"
#include "Gifts.h"
#include "HttpApi.h"
#include "Hub.h"
#include "Origins.h"
#include "Reports.h"
#include "Updates.h"

namespace vorn::server {

class Server {
 public:
  Server(boost::asio::io_context& io, ServerConfig config);

  // Loads the data folder and starts listening; false with the reason otherwise.
  bool start(std::string& problem);
  // Stops accepting; open connections end when `io` stops.
  void stop();

  unsigned short port() const { return port_; }
  const std::string& origin() const { return origins_->own(); }
  Hub& hub() { return hub_; }
  const ServerConfig& config() const { return config_; }

 private:
  void accept();

  boost::asio::io_context& io_;
  ServerConfig config_;
  Accounts accounts_;
  Hub hub_;
  Gifts gifts_;
  Reports reports_;
  Updates updates_;
  std::unique_ptr<Origins> origins_;
  std::unique_ptr<HttpApi> api_;
  boost::asio::ip::tcp::acceptor acceptor_;
  std::shared_ptr<std::size_t> open_ = std::make_shared<std::size_t>(0);
  unsigned short port_ = 0;
};

}  // namespace vorn::server
