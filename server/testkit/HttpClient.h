#pragma once
// Plain loopback HTTP calls to a vorn-server, and the browser sign-in run from start to
// token, for the tests and the load bench. Any thread; each call opens its own connection.

#include <map>
#include <string>

#include "Json.h"
#include "TextRules.h"

namespace vorn::server::test {

struct HttpResult {
  int status = 0;  // 0 when no answer came
  std::string body;
  std::map<std::string, std::string> headers;  // lower-cased names
  Json json() const;
  std::string header(const std::string& name) const;
};

// `from` is the loopback address to call from (any of 127.0.0.0/8), the system's choice when empty.
HttpResult http(unsigned short port, const std::string& method, const std::string& target, const std::string& body = {},
                const std::map<std::string, std::string>& headers = {}, const std::string& from = {});

// A JSON request with "Content-Type: application/json" and, when given, a bearer token.
HttpResult httpJson(unsigned short port, const std::string& method, const std::string& target,
                    const Json& body = nullptr, const std::string& token = {});

// The password signIn() uses unless told another.
inline const std::string defaultPassword = "paint-together";

// Signs `user` in through the browser sign-in from start to token; empty when a step fails.
std::string signIn(unsigned short port, const std::string& user, const std::string& password = defaultPassword);

// Form-encodes a text for an application/x-www-form-urlencoded body.
std::string formEncode(std::string_view text);

}  // namespace vorn::server::test
