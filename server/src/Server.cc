#include "Server.h"

#include <iostream>

#include "HttpConnection.h"
#include "Secrets.h"

namespace vorn::server {

namespace net = boost::asio;
using tcp = net::ip::tcp;

namespace {

// Counts an open connection for as long as the connection keeps it.
std::shared_ptr<void> holdSlot(const std::shared_ptr<std::size_t>& open) {
  ++*open;
  return std::shared_ptr<void>(nullptr, [open](void*) { --*open; });
}

bool isLoopback(const net::ip::address& a) { return a.is_loopback(); }

}  // namespace

Server::Server(net::io_context& io, ServerConfig config)
    : io_(io),
      config_(std::move(config)),
      accounts_(config_.dataDir, config_.limits),
      hub_(io, accounts_, config_.limits),
      gifts_(config_.dataDir, config_.limits, accounts_,
             [this](std::string_view user, std::string_view type) { hub_.notify(user, type); }),
      reports_(config_.dataDir, config_.limits),
      updates_(config_.updatesDir, config_.limits),
      acceptor_(io) {}

bool Server::start(std::string& problem) {
  if (!initSecrets()) {
    problem = "libsodium could not start";
    return false;
  }
  if (config_.dataDir.empty()) {
    problem = "no data folder was given";
    return false;
  }
  std::error_code fsError;
  std::filesystem::create_directories(config_.dataDir, fsError);
  if (fsError) {
    problem = "the data folder " + config_.dataDir.string() + " cannot be made: " + fsError.message();
    return false;
  }
  if (!accounts_.load(problem) || !gifts_.load(problem)) return false;

  boost::system::error_code ec;
  auto address = net::ip::make_address(config_.address, ec);
  if (ec || !isLoopback(address)) {
    problem = "the server listens on loopback only (127.0.0.1 or ::1), not \"" + config_.address + "\"";
    return false;
  }
  tcp::endpoint endpoint(address, config_.port);
  acceptor_.open(endpoint.protocol(), ec);
  if (!ec) acceptor_.set_option(net::socket_base::reuse_address(true), ec);
  if (!ec) acceptor_.bind(endpoint, ec);
  if (!ec) acceptor_.listen(net::socket_base::max_listen_connections, ec);
  if (ec) {
    problem = "cannot listen on " + config_.address + ":" + std::to_string(config_.port) + ": " + ec.message();
    return false;
  }
  port_ = acceptor_.local_endpoint().port();
  std::vector<std::string> allowed = defaultOrigins();
  allowed.insert(allowed.end(), config_.origins.begin(), config_.origins.end());
  origins_ = std::make_unique<Origins>(allowed, config_.address, port_);
  api_ = std::make_unique<HttpApi>(config_.limits, *origins_, accounts_, gifts_, reports_, updates_, hub_);
  accept();
  return true;
}

void Server::stop() {
  boost::system::error_code ignored;
  acceptor_.close(ignored);
}

void Server::accept() {
  acceptor_.async_accept([this](boost::system::error_code ec, tcp::socket socket) {
    if (ec == net::error::operation_aborted) return;
    if (!ec) {
      if (*open_ >= config_.limits.connections) {
        boost::system::error_code ignored;
        socket.close(ignored);  // over the bound: refused at once
      } else {
        boost::system::error_code ignored;
        socket.set_option(tcp::no_delay(true), ignored);  // relayed events are small and latency-bound
        std::make_shared<HttpConnection>(std::move(socket), *api_, hub_, config_.limits, holdSlot(open_))->run();
      }
    }
    accept();
  });
}

}  // namespace vorn::server
