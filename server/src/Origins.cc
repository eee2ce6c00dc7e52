/*
 * Builds the set of accepted origins and the set of the server's own hosts once, in the
 * constructor; later calls lower-case what they are given and look it up.
 */
#include "Origins.h"

#include "Config.h"
#include "TextRules.h"

namespace vorn::server {

std::vector<std::string> defaultOrigins() {
  return {"vorn://localhost", "http://localhost:1420", "http://127.0.0.1:1420"};
}

Origins::Origins(const std::vector<std::string>& allowed, std::string_view address, unsigned short port) {
  std::string p = std::to_string(port);
  std::string host =
      address.find(':') != std::string_view::npos ? "[" + std::string(address) + "]" : std::string(address);
  own_ = "http://" + host + ":" + p;
  ownHosts_ = {host + ":" + p, "localhost:" + p};
  if (address == "127.0.0.1") ownHosts_.insert("127.0.0.1:" + p);
  if (address == "::1") ownHosts_.insert("[::1]:" + p);
  for (const auto& h : ownHosts_) allowed_.insert("http://" + h);
  for (const auto& o : allowed) allowed_.insert(lowerAscii(o));
}

bool Origins::allows(std::string_view origin) const {
  if (origin.empty()) return true;
  return allowed_.count(lowerAscii(origin)) > 0;
}

std::string Origins::baseFor(std::string_view host) const {
  std::string h = lowerAscii(host);
  // Only a host from the known set is echoed into a link; an unknown or empty one gets own_.
  if (ownHosts_.count(h)) return "http://" + h;
  return own_;
}

}  // namespace vorn::server
