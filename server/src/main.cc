// vorn-server: the local stand-in for Vorn's online services.
//   vorn-server --data DIR [--updates DIR] [--listen 127.0.0.1:8787] [--allow-origin ORIGIN]...
//               [--messages-per-second N] [--behind-proxy]
//   vorn-server --data DIR --set-password USER   (the password is read from standard input)

#include <boost/asio/io_context.hpp>
#include <boost/asio/signal_set.hpp>

#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "JsonImport.h"
#include "Secrets.h"
#include "Server.h"
#include "SqliteStore.h"

namespace {

void usage() {
  std::cerr << "usage: vorn-server --data DIR [--updates DIR] [--listen ADDRESS:PORT] [--allow-origin ORIGIN]...\n"
               "  --data DIR          where accounts, gifts and issue reports are kept\n"
               "  --updates DIR       the folder holding latest.json and the update packages\n"
               "  --listen ADDR:PORT  a loopback address (default 127.0.0.1:8787; port 0 picks a free one)\n"
               "  --allow-origin O    one more page origin that may call the server\n"
               "  --messages-per-second N\n"
               "                      what one live connection may send (default 400; the load bench raises it)\n"
               "  --behind-proxy      a proxy on this machine forwards the requests and names each\n"
               "                      client in X-Forwarded-For (never set this without one)\n"
               "  --set-password USER gives the account USER a password read from standard input, then\n"
               "                      ends: how an account made before passwords gets its first one\n";
}

// One line of standard input, not echoed when it is a terminal.
std::string readPassword(const std::string& user) {
  termios before{};
  // A failed tcgetattr counts as no terminal: without the old settings there would be nothing to
  // put back.
  bool terminal = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &before) == 0;
  if (terminal) {
    std::cerr << "New password for " << user << ": " << std::flush;
    termios quiet = before;
    // With ECHO cleared the Enter isn't shown either, hence the line break printed after the
    // settings are restored.
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
  }
  std::string line;
  std::getline(std::cin, line);
  if (terminal) {
    tcsetattr(STDIN_FILENO, TCSANOW, &before);
    std::cerr << "\n";
  }
  // A password piped in with a CRLF line end would otherwise carry the carriage return as its last
  // character.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

// Works on the store directly, with no server or io_context, and returns the process's exit code.
// What goes wrong on the way is put in problem, which is reported in one place.
int setPassword(const vorn::server::ServerConfig& config, const std::string& user) {
  using namespace vorn::server;
  std::string problem;
  SqliteStore store;
  std::error_code ec;
  std::filesystem::create_directories(config.dataDir, ec);
  if (!initSecrets()) problem = "libsodium could not start";
  // The order matters: the import needs the open store, and the password is asked for only once
  // both have succeeded, so a store that fails to open is reported before the prompt.
  if (problem.empty() && store.open(config.dataDir / "vorn.db", problem) &&
      importJsonOnce(store, config.dataDir, problem)) {
    Accounts accounts(store, config.limits, config.clock);
    problem = accounts.setPassword(user, readPassword(user));
  }
  if (!problem.empty()) {
    std::cerr << "vorn-server: " << problem << "\n";
    return 1;
  }
  std::cerr << "vorn-server: " << user << " has a new password\n";
  return 0;
}

// Splits at the last colon, so an IPv6 host keeps its own: "[::1]:8080" gives "::1" and 8080.
// config is changed only when the port is good.
bool parseListen(const std::string& text, vorn::server::ServerConfig& config) {
  auto colon = text.rfind(':');
  if (colon == std::string::npos) return false;
  std::string host = text.substr(0, colon);
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  try {
    std::size_t used = 0;
    int port = std::stoi(text.substr(colon + 1), &used);
    // stoi stops at the first character it can't use: for "80x" used is 2 while 3 characters
    // follow the colon, so it is refused. With no digits, or a number too large for an int, stoi
    // throws instead.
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
  std::string passwordFor;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // An option that needs a value but comes last matches no branch that takes it, and falls
    // through to the usage text and exit code 2.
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
    } else if (arg == "--messages-per-second" && hasValue) {
      char* end = nullptr;
      double rate = std::strtod(argv[++i], &end);
      // The number must reach the end of the text, so "400x" fails. An empty text reads as 0 and
      // falls below 1, and the range test is written negated so that NaN is refused too.
      if (*end != '\0' || !(rate >= 1 && rate <= 1e9)) {
        std::cerr << "vorn-server: --messages-per-second takes a number from 1\n";
        return 2;
      }
      config.limits.messagesPerSecond = rate;
    } else if (arg == "--behind-proxy") {
      config.behindProxy = true;
    } else if (arg == "--set-password" && hasValue) {
      passwordFor = argv[++i];
    } else {
      usage();
      return 2;
    }
  }
  if (config.dataDir.empty()) {
    usage();
    return 2;
  }
  if (!passwordFor.empty()) return setPassword(config, passwordFor);

  // Writing to a socket the peer has closed would otherwise kill the process by SIGPIPE; ignored,
  // it comes back as an error of that one write.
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
  // Runs inside io.run() below, so the locals it refers to are still alive. io.stop() makes run()
  // return without waiting for handlers still queued.
  signals.async_wait([&](const boost::system::error_code&, int) {
    server.stop();
    io.stop();
  });
  // endl flushes, which a parent reading through a pipe depends on: startServerProcess() waits for
  // this line and takes the port after its last colon.
  std::cout << "vorn-server listening on " << server.origin() << std::endl;
  io.run();
  return 0;
}
