#pragma once
// What the server is started with, and every bound it keeps on what comes from outside.
// Read-only once the server runs.

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Clock.h"

namespace vorn::server {

struct Limits {
  std::size_t connections = 256;                // open TCP connections, HTTP and live together
  std::size_t connectionsBeforeHello = 64;      // of those, not signed in; the oldest makes room for a new one
  std::chrono::milliseconds helloWithin{5000};  // a live connection says hello by then or is closed
  std::size_t connectionsPerUser = 8;           // live connections signed in as one user
  std::size_t messageBytes = 256 * 1024;        // one text frame on the live connection
  std::size_t queuedBytesPerConnection = 192 * 1024 * 1024;  // unsent output before a slow reader is dropped
  double messagesPerSecond = 400;  // per connection; the client itself sends at most 200 a second
  double messageBurst = 300;       // the client bursts at most 100
  std::size_t sessions = 64;
  std::size_t participants = 8;        // painters in one shared world, host included
  std::size_t pendingInvites = 64;     // open invitations of one session
  std::size_t historyEvents = 200000;  // paint events kept for replay per session
  std::size_t historyBytes = 64 * 1024 * 1024;
  std::chrono::milliseconds clearVote{30000};    // a clear vote that not everyone answered times out
  std::size_t bodyBytes = 64 * 1024;             // HTTP request bodies, gifts aside
  std::size_t giftBodyBytes = 24 * 1024 * 1024;  // a gift body: the world text escaped once more, plus its preview
  std::size_t giftWorldBytes = 8388608;          // UTF-8 bytes of a given world
  std::size_t giftsWaitingPerRecipient = 32;
  std::size_t giftsPerGiverPerDay = 50;
  std::size_t sentKeptPerGiver = 200;  // delivered records a giver can still list
  std::size_t pendingSignIns = 256;    // past this a new sign-in pushes out the oldest unpolled one
  unsigned long long passwordOps = 2;  // libsodium's interactive password-hashing cost
  std::size_t passwordMemoryBytes = 64 * 1024 * 1024;
  std::chrono::milliseconds signInLife{600000};  // the program itself gives up after 300 s
  std::size_t reportsPerMinute = 20;
  std::size_t manifestBytes = 1024 * 1024;
  std::chrono::seconds httpIdle{30};
};

struct ServerConfig {
  std::string address = "127.0.0.1";
  unsigned short port = 8787;        // 0 picks a free port (tests)
  std::filesystem::path dataDir;     // accounts, gifts and issue reports
  std::filesystem::path updatesDir;  // latest.json and the packages it names
  std::vector<std::string> origins;  // page origins allowed to call, besides the server's own
  // Whether a proxy in front of the server names each client in X-Forwarded-For; only then is
  // that header read (its last entry, the one the proxy added), and only from a loopback peer.
  bool behindProxy = false;
  Limits limits;
  unsigned threads = 0;  // relay threads; 0 picks one per core, up to 8
  std::shared_ptr<const Clock> clock = systemClock();
};

// The program's own page origin and the development server's.
std::vector<std::string> defaultOrigins();

}  // namespace vorn::server
