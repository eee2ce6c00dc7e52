/*
 * Makes blocking HTTP calls, each on an io_context and connection of its own, so callers on
 * different threads share no connection state. httpJson() adds the JSON body and headers on top of
 * http(), and signIn() chains both into the whole browser sign-in. A failed connection or read
 * comes back as a result with status 0, and signIn() turns any status but 200 into an empty token.
 */
#include "HttpClient.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include "SignInPage.h"
#include "TextRules.h"

namespace vorn::server::test {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http_ = beast::http;
using tcp = net::ip::tcp;

Json HttpResult::json() const {
  auto v = parseJson(body);
  return v ? *v : Json();
}

// http() stores names in lower case, so the asked name is lowered to match. A missing header and
// an empty one both give an empty text.
std::string HttpResult::header(const std::string& name) const {
  auto it = headers.find(lowerAscii(name));
  return it == headers.end() ? std::string() : it->second;
}

HttpResult http(unsigned short port, const std::string& method, const std::string& target, const std::string& body,
                const std::map<std::string, std::string>& headers, const std::string& from) {
  net::io_context io;
  beast::tcp_stream stream(io);
  beast::error_code connected;
  if (!from.empty()) {
    // bind() needs an open socket; port 0 leaves the port to the system.
    stream.socket().open(tcp::v4(), connected);
    if (!connected) stream.socket().bind(tcp::endpoint(net::ip::make_address(from), 0), connected);
    if (connected) return {};
  }
  stream.connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), port), connected);
  if (connected) return {};
  http_::request<http_::string_body> req(http_::string_to_verb(method), target, 11);
  req.set(http_::field::host, "127.0.0.1:" + std::to_string(port));
  for (const auto& [k, v] : headers) req.set(k, v);
  req.body() = body;
  req.prepare_payload();
  beast::error_code wrote;
  // A failed write doesn't end the call: a server may answer and close before it has taken the
  // whole body, and that answer still counts.
  http_::write(stream, req, wrote);
  beast::flat_buffer buffer;
  http_::response_parser<http_::string_body> parser;
  parser.body_limit(64 * 1024 * 1024);
  // A HEAD answer can announce a Content-Length with no body behind it; without skip the read
  // would wait for those bytes.
  if (method == "HEAD") parser.skip(true);
  beast::error_code ec;
  http_::read(stream, buffer, parser, ec);
  HttpResult out;
  if (ec) return out;
  auto res = parser.release();
  out.status = static_cast<int>(res.result_int());
  out.body = res.body();
  // Of a header sent twice, the last value stays.
  for (const auto& f : res) out.headers[lowerAscii(std::string(f.name_string()))] = std::string(f.value());
  return out;
}

HttpResult httpJson(unsigned short port, const std::string& method, const std::string& target, const Json& body,
                    const std::string& token) {
  std::map<std::string, std::string> headers;
  // A null body means no body at all, so it gets no content type either.
  if (!body.is_null()) headers["Content-Type"] = "application/json";
  if (!token.empty()) headers["Authorization"] = "Bearer " + token;
  return http(port, method, target, body.is_null() ? std::string() : jsonText(body), headers);
}

std::string formEncode(std::string_view text) {
  static const char hex[] = "0123456789ABCDEF";
  std::string out;
  // unsigned keeps the index in range: byte 0xC3 gives hex[12] and hex[3], so "%C3", while a
  // negative char would index before the table. A space becomes "%20".
  for (unsigned char c : text) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
        c == '.') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

// The start call gives a url for the browser and an id for the program. This plays the browser
// with the url's code, approves, and then polls with the id; the answer is in by then, so it polls
// just once.
std::string signIn(unsigned short port, const std::string& user, const std::string& password) {
  auto start = httpJson(port, "POST", "/vorn/accounts/sign-in/start", Json{{"client", "vorn"}});
  if (start.status != 200) return {};
  std::string url = start.json().value("url", "");
  std::string id = start.json().value("id", "");
  auto at = url.find("/vorn/");
  if (at == std::string::npos) return {};
  auto path = url.substr(at);
  if (http(port, "GET", path).status != 200) return {};
  std::string code = formField(path.substr(path.find('?') + 1), "code");
  // user goes in unencoded: the characters isUserName() allows are ones formEncode() leaves alone.
  auto answered = http(port, "POST", "/vorn/accounts/sign-in/answer",
                       "code=" + code + "&user=" + user + "&password=" + formEncode(password) + "&answer=approve",
                       {{"Content-Type", "application/x-www-form-urlencoded"}});
  if (answered.status != 200) return {};
  auto poll = httpJson(port, "POST", "/vorn/accounts/sign-in/poll", Json{{"id", id}});
  if (poll.status != 200) return {};
  return poll.json().value("token", "");
}

}  // namespace vorn::server::test
