#pragma once
// Which page origins may call the server: the program's own, the development server's,
// the server's own pages, and any given on the command line. Main (io) thread.

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vorn::server {

class Origins {
 public:
  Origins(const std::vector<std::string>& allowed, std::string_view address, unsigned short port);

  // A request without an Origin header does not come from a page and is let through.
  bool allows(std::string_view origin) const;

  // The origin the server's own pages are served from, e.g. "http://127.0.0.1:8787".
  const std::string& own() const { return own_; }

  // The base of links the server hands out: the request's Host when it names this
  // server on loopback, else the address the server listens on.
  std::string baseFor(std::string_view host) const;

 private:
  std::set<std::string> allowed_;
  std::set<std::string> ownHosts_;
  std::string own_;
};

}  // namespace vorn::server
