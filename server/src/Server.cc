/*
 * Brings the server up in a fixed order and spreads accepted sockets over several io contexts.
 * start first readies the secrets, data folder, database and gifts, then opens the listening
 * socket, and only then builds the parts that need the real port and starts the threads. accept
 * arms itself again after each connection until stop closes the acceptor. The destructor calls
 * stop before it joins the threads.
 */
#include "Server.h"

#include <boost/asio/strand.hpp>

#include <malloc.h>

#include <algorithm>
#include <thread>

#include "HttpConnection.h"
#include "JsonImport.h"
#include "Secrets.h"

namespace vorn::server {

namespace net = boost::asio;
using tcp = net::ip::tcp;

// Members are built in the order the header declares them, so config_ must stay ahead of the parts
// that take its limits, and hub_ ahead of gifts_, whose callback uses it.
Server::Server(net::io_context& io, ServerConfig config)
    : io_(io),
      config_(std::move(config)),
      accounts_(store_, config_.limits, config_.clock),
      hub_(io, accounts_, config_.limits, config_.clock),
      gifts_(config_.dataDir, config_.limits, store_, accounts_, config_.clock,
             [this](std::string_view user, std::string_view type) { hub_.notify(user, type); }),
      reports_(config_.dataDir, config_.limits, config_.clock),
      updates_(config_.updatesDir, config_.limits),
      slots_(io, config_.limits, config_.clock),
      acceptor_(io) {}

Server::~Server() {
  stop();
  // Destroying a std::thread that is still joinable would end the program.
  for (auto& t : relayThreads_) t.join();
  workers_.join();
}

unsigned Server::relayThreads() const {
  if (config_.threads > 0) return config_.threads;
  // hardware_concurrency may return 0 when the count is unknown; the clamp makes that 1.
  return std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
}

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
  if (!folder_.take(config_.dataDir, problem)) return false;
  if (!store_.open(config_.dataDir / "vorn.db", problem)) return false;
  if (!importJsonOnce(store_, config_.dataDir, problem) || !gifts_.load(problem)) return false;
  // Large blocks (a session's history) are mapped on their own and go back to the system when freed.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);

  boost::system::error_code ec;
  auto address = net::ip::make_address(config_.address, ec);
  if (ec || !address.is_loopback()) {
    problem = "the server listens on loopback only (127.0.0.1 or ::1), not \"" + config_.address + "\"";
    return false;
  }
  tcp::endpoint endpoint(address, config_.port);
  acceptor_.open(endpoint.protocol(), ec);
  // Lets a restarted server bind its port while old connections are still in TIME_WAIT. Each step
  // runs only if the one before it succeeded, so ec keeps the first error.
  if (!ec) acceptor_.set_option(net::socket_base::reuse_address(true), ec);
  if (!ec) acceptor_.bind(endpoint, ec);
  if (!ec) acceptor_.listen(net::socket_base::max_listen_connections, ec);
  if (ec) {
    problem = "cannot listen on " + config_.address + ":" + std::to_string(config_.port) + ": " + ec.message();
    return false;
  }
  // With a configured port of 0 the system picks one, so the real number is read from the socket.
  port_ = acceptor_.local_endpoint().port();
  std::vector<std::string> allowed = defaultOrigins();
  allowed.insert(allowed.end(), config_.origins.begin(), config_.origins.end());
  origins_ = std::make_unique<Origins>(allowed, config_.address, port_);
  api_ = std::make_unique<HttpApi>(config_.limits, *origins_, accounts_, gifts_, reports_, updates_, hub_,
                                   config_.behindProxy);
  slots_.start();
  hub_.start();
  // Counting starts at 1 because the caller's thread is the first relay. The work guard keeps
  // run() from returning while a context has no connections yet.
  for (unsigned i = 1; i < relayThreads(); ++i) {
    relays_.push_back(std::make_unique<net::io_context>(1));
    relayWork_.push_back(net::make_work_guard(*relays_.back()));
    // Captures the context itself, not its slot in the vector, which may move as the vector grows.
    relayThreads_.emplace_back([&relay = *relays_.back()] { relay.run(); });
  }
  accept();
  return true;
}

void Server::stop() {
  boost::system::error_code ignored;
  acceptor_.close(ignored);
  slots_.stop();
  hub_.stop();
  // Without the guards an idle context may finish; stop() also ends those that still have
  // connections.
  relayWork_.clear();
  for (auto& relay : relays_) relay->stop();
}

void Server::accept() {
  // Connections take turns over the contexts, each with a strand of its own.
  net::io_context& home = nextRelay_ == 0 ? io_ : *relays_[nextRelay_ - 1];
  // With two extra contexts the turn runs 0, 1, 2, 0: io_, relays_[0], relays_[1], then io_ again.
  nextRelay_ = (nextRelay_ + 1) % (relays_.size() + 1);
  acceptor_.async_accept(net::make_strand(home), [this](boost::system::error_code ec, tcp::socket socket) {
    // Closing the acceptor ends the chain here; after another error the next accept is still
    // armed.
    if (ec == net::error::operation_aborted) return;
    if (!ec) {
      boost::system::error_code ignored;
      socket.set_option(tcp::no_delay(true), ignored);  // relayed events are small and latency-bound
      // Refused at once (the socket closes) when every place is held by a signed-in connection.
      std::make_shared<HttpConnection>(std::move(socket), *api_, hub_, config_.limits, slots_, workers_)->run();
    }
    accept();
  });
}

}  // namespace vorn::server
