// vorn-server: the local stand-in for Vorn's online services.
//   vorn-server --data DIR [--updates DIR] [--listen 127.0.0.1:8787] [--allow-origin ORIGIN]...

#include <boost/asio/io_context.hpp>
#include <boost/asio/signal_set.hpp>

#include <csignal>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "Server.h"

namespace {

void usage() {
  std::cerr << "usage: vorn-server --data DIR [--updates DIR] [--listen ADDRESS:PORT] [--allow-origin ORIGIN]...\n"
               "  --data DIR          where accounts, gifts and issue reports are kept\n"
               "  --updates DIR       the folder holding latest.json and the update packages\n"
               "  --listen ADDR:PORT  a loopback address (default 127.0.0.1:8787; port 0 picks a free one)\n"
               "  --allow-origin O    one more page origin that may call the server\n";
}

bool parseListen(const std::string& text, vorn::server::ServerConfig& config) {
  auto colon = text.rfind(':');
  if (colon == std::string::npos) return false;
  std::string host = text.substr(0, colon);
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  try {
    std::size_t used = 0;
    int port = std::stoi(text.substr(colon + 1), &used);
    if (used != text.size() - colon - 1 || port < 0 || port > 65535) return false;
    config.port = static_cast<unsigned short>(port);
  } catch (...) {
    return false;
  }
  config.address = host;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  vorn::server::ServerConfig config;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    bool hasValue = i + 1 < argc;
    if (arg == "--help" || arg == "-h") {
      usage();
      return 0;
    } else if (arg == "--data" && hasValue) {
      config.dataDir = argv[++i];
    } else if (arg == "--updates" && hasValue) {
      config.updatesDir = argv[++i];
    } else if (arg == "--listen" && hasValue) {
      if (!parseListen(argv[++i], config)) {
        std::cerr << "vorn-server: --listen takes ADDRESS:PORT\n";
        return 2;
      }
    } else if (arg == "--allow-origin" && hasValue) {
      config.origins.push_back(argv[++i]);
    } else {
      usage();
      return 2;
    }
  }
  if (config.dataDir.empty()) {
    usage();
    return 2;
  }

  std::signal(SIGPIPE, SIG_IGN);
  boost::asio::io_context io;
  vorn::server::Server server(io, config);
  std::string problem;
  if (!server.start(problem)) {
    std::cerr << "vorn-server: " << problem << "\n";
    return 1;
  }
  vorn::server::Updates updates(config.updatesDir, config.limits);
  if (auto why = updates.problem(); !why.empty()) std::cerr << "vorn-server: no update offered: " << why << "\n";

  boost::asio::signal_set signals(io, SIGINT, SIGTERM);
  signals.async_wait([&](const boost::system::error_code&, int) {
    server.stop();
    io.stop();
  });
  std::cout << "vorn-server listening on " << server.origin() << std::endl;
  std::vector<std::thread> relay;
  for (unsigned i = 1; i < server.relayThreads(); ++i) relay.emplace_back([&io] { io.run(); });
  io.run();
  for (auto& t : relay) t.join();
  return 0;
}
