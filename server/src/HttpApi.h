#pragma once
// The HTTP routes: accounts and browser sign-in, gifts, issue reports, the update manifest
// and packages, with the cross-origin rules. Main (io) thread.

#include <boost/beast/http.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Accounts.h"
#include "Config.h"
#include "Gifts.h"
#include "Hub.h"
#include "Origins.h"
#include "Reports.h"
#include "Updates.h"

namespace vorn::server {

using HttpRequest = boost::beast::http::request<boost::beast::http::string_body>;

struct Reply {
  unsigned status = 200;
  std::string contentType = "application/json";
  std::string body;
  std::optional<std::filesystem::path> file;  // sent instead of `body`
  std::vector<std::pair<std::string, std::string>> headers;
};

class HttpApi {
 public:
  HttpApi(const Limits& limits, const Origins& origins, Accounts& accounts, Gifts& gifts, Reports& reports,
          const Updates& updates, Hub& hub, bool behindProxy = false);

  // The largest body a request to `target` may carry.
  std::size_t bodyLimit(std::string_view target) const;

  // Whether a page of this request's origin may open the live connection.
  bool allowsOrigin(const HttpRequest& request) const;

  // `peer` is the connection's own address: where the request comes from unless a proxy
  // the server was told of names another.
  Reply handle(const HttpRequest& request, const std::string& peer);

  // A JSON error reply, with the cross-origin headers the request's origin earns.
  Reply failure(const HttpRequest& request, unsigned status, std::string_view code, std::string_view why) const;

 private:
  Reply route(const HttpRequest& request, const std::string& source);
  Reply accounts(const HttpRequest& request, std::string_view path, const std::string& source);
  std::string sourceOf(const HttpRequest& request, const std::string& peer) const;
  Reply gifts(const HttpRequest& request, std::string_view path);
  void addCors(const HttpRequest& request, Reply& reply) const;
  std::optional<std::string> bearerUser(const HttpRequest& request) const;

  const Limits& limits_;
  const Origins& origins_;
  Accounts& accounts_;
  Gifts& gifts_;
  Reports& reports_;
  const Updates& updates_;
  Hub& hub_;
  bool behindProxy_;
};

}  // namespace vorn::server
