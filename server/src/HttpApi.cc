/*
 * Turns an HTTP request into a Reply. handle() settles the origin and preflights, then route()
 * picks a handler by path and the cross-origin headers are added to whatever comes back. Gift
 * routes first resolve a bearer token to a user. Signing in takes several requests: start hands
 * out a ticket, the browser page approves or refuses it, and poll gives the waiting client its
 * token. When an approval or a revoke ends a token, the hub is told its hash.
 */
#include "HttpApi.h"

#include <boost/asio/ip/address.hpp>

#include "Json.h"
#include "SignInPage.h"
#include "TextRules.h"

namespace vorn::server {

namespace http = boost::beast::http;

namespace {

// Sent to the client as "interval" when a sign-in starts.
constexpr int pollSeconds = 2;

Reply json(unsigned status, std::string body) { return Reply{status, "application/json", std::move(body), {}, {}}; }
Reply fromAnswer(const Answer& a) { return json(static_cast<unsigned>(a.status), a.body); }
// The policy blocks scripts, images and outside styles, and lets the form post only to this
// server, so a page that gains any of these needs a wider policy. Framing is denied so that no
// other site can show the password form inside its own page.
Reply html(unsigned status, std::string body) {
  Reply r{status, "text/html; charset=utf-8", std::move(body), {}, {}};
  r.headers.emplace_back("Content-Security-Policy",
                         "default-src 'none'; style-src 'unsafe-inline'; form-action 'self'");
  r.headers.emplace_back("X-Frame-Options", "DENY");
  return r;
}

// The view points into the request and lasts only as long as it does. A missing header and an
// empty one look the same.
std::string_view header(const HttpRequest& r, http::field f) {
  auto it = r.find(f);
  return it == r.end() ? std::string_view{} : std::string_view(it->value().data(), it->value().size());
}

// "/vorn/accounts/sign-in?code=ab" gives "/vorn/accounts/sign-in" and "code=ab". Both are views
// into `target`.
std::pair<std::string_view, std::string_view> splitTarget(std::string_view target) {
  auto q = target.find('?');
  if (q == std::string_view::npos) return {target, {}};
  return {target.substr(0, q), target.substr(q + 1)};
}

// A prefix test, so "application/json; charset=utf-8" passes too. Browsers send this type across
// origins only after a preflight, which a plain HTML form can't make.
bool isJson(const HttpRequest& r) {
  auto type = lowerAscii(header(r, http::field::content_type));
  return type.rfind("application/json", 0) == 0;
}

}  // namespace

// Apart from the flag, only references are kept, so everything passed in must outlive this object.
HttpApi::HttpApi(const Limits& limits, const Origins& origins, Accounts& accounts, Gifts& gifts, Reports& reports,
                 const Updates& updates, Hub& hub, bool behindProxy)
    : limits_(limits),
      origins_(origins),
      accounts_(accounts),
      gifts_(gifts),
      reports_(reports),
      updates_(updates),
      hub_(hub),
      behindProxy_(behindProxy) {}

// The forwarded header counts only when the server was told of a proxy and the connection comes
// from this machine, since any client can write the header itself. Whatever can't be used falls
// back to `peer`.
std::string HttpApi::sourceOf(const HttpRequest& request, const std::string& peer) const {
  if (!behindProxy_) return peer;
  boost::system::error_code ec;
  auto address = boost::asio::ip::make_address(peer, ec);
  if (ec || !address.is_loopback()) return peer;
  auto found = request.find("X-Forwarded-For");
  std::string_view forwarded =
      found == request.end() ? std::string_view{} : std::string_view(found->value().data(), found->value().size());
  if (forwarded.empty()) return peer;
  // A proxy appends the address it saw, so of "a, b" only "b" comes from the nearest one; what
  // stands before it may be the client's own invention.
  auto comma = forwarded.rfind(',');
  auto last = trimBlanks(comma == std::string_view::npos ? forwarded : forwarded.substr(comma + 1));
  auto client = boost::asio::ip::make_address(std::string(last), ec);
  // Written back from the parsed address, so different spellings of one address give the same
  // source.
  return ec ? peer : client.to_string();
}

// Only the exact gifts path, with or without a query, gets the larger limit, because a whole world
// is posted there. HttpConnection asks this once the header is read, before it takes in the body.
std::size_t HttpApi::bodyLimit(std::string_view target) const {
  auto [path, query] = splitTarget(target);
  return path == "/vorn/gifts" ? limits_.giftBodyBytes : limits_.bodyBytes;
}

bool HttpApi::allowsOrigin(const HttpRequest& request) const {
  return origins_.allows(header(request, http::field::origin));
}

void HttpApi::addCors(const HttpRequest& request, Reply& reply) const {
  auto origin = header(request, http::field::origin);
  // Added even when the origin earns nothing else, so that a cache doesn't hand a reply made for
  // one origin to another.
  reply.headers.emplace_back("Vary", "Origin");
  if (origin.empty() || !origins_.allows(origin)) return;
  reply.headers.emplace_back("Access-Control-Allow-Origin", std::string(origin));
}

// Serves HttpConnection for requests that never reach handle(), such as one with too large a body;
// without these headers a web page couldn't read the reason.
Reply HttpApi::failure(const HttpRequest& request, unsigned status, std::string_view code, std::string_view why) const {
  Reply r = json(status, errorBody(code, why));
  addCors(request, r);
  return r;
}

Reply HttpApi::handle(const HttpRequest& request, const std::string& peer) {
  auto origin = header(request, http::field::origin);
  // Leaving out the cross-origin headers would only hide the reply from the page. Refusing here
  // keeps the request from having any effect.
  if (!origins_.allows(origin)) {
    Reply r = json(403, errorBody("origin-refused", "Pages from this origin may not call Vorn's server."));
    r.headers.emplace_back("Vary", "Origin");
    return r;
  }
  // A preflight carries no token, so it is answered before routing, where the gift routes would
  // turn it away with 401. The browser may reuse the answer for 600 seconds, or ten minutes.
  if (request.method() == http::verb::options) {
    Reply r{204, "", "", {}, {}};
    addCors(request, r);
    r.headers.emplace_back("Access-Control-Allow-Methods", "GET, POST, OPTIONS");
    r.headers.emplace_back("Access-Control-Allow-Headers", "Authorization, Content-Type");
    r.headers.emplace_back("Access-Control-Max-Age", "600");
    return r;
  }
  Reply r = route(request, sourceOf(request, peer));
  addCors(request, r);
  // Replies can hold tokens and gifts, which no cache should keep.
  r.headers.emplace_back("Cache-Control", "no-store");
  return r;
}

Reply HttpApi::route(const HttpRequest& request, const std::string& source) {
  auto [path, query] = splitTarget(request.target());
  auto method = request.method();
  // HEAD counts as GET for the manifest and packages only; accounts() and gifts() test the method
  // themselves and answer it with 405.
  bool get = method == http::verb::get || method == http::verb::head;
  bool post = method == http::verb::post;
  if (path.rfind("/vorn/accounts/", 0) == 0) return accounts(request, path, source);
  if (path == "/vorn/gifts" || path.rfind("/vorn/gifts/", 0) == 0) return gifts(request, path);
  if (path == "/vorn/report-issue") {
    if (!post)
      return json(405,
                  jsonText(Json{{"ok", false}, {"error", "Reports are sent with POST."}, {"code", "wrong-method"}}));
    return fromAnswer(reports_.post(request.body()));
  }
  if (path == "/vorn/latest.json") {
    if (!get) return json(405, errorBody("wrong-method", "The manifest is read with GET."));
    return fromAnswer(updates_.manifest());
  }
  if (path.rfind("/vorn/updates/", 0) == 0) {
    if (!get) return json(405, errorBody("wrong-method", "Packages are read with GET."));
    // "/vorn/updates/a.zip" asks for "a.zip". Only the path goes into the reply; HttpConnection
    // opens the file when it answers, and gives a 404 as well if that fails.
    auto file = updates_.package(path.substr(std::string_view("/vorn/updates/").size()));
    if (!file) return json(404, errorBody("no-such-package", "There is no such package."));
    Reply r{200, "application/octet-stream", "", file, {}};
    return r;
  }
  // HttpConnection takes real upgrades before handle() is called, so only plain requests get this
  // far.
  if (path == "/vorn/connection") return json(426, errorBody("websocket-only", "The live connection is a WebSocket."));
  return json(404, errorBody("not-found", "There is nothing at this address."));
}

// The order of the branches matters: the browser's page and form and the revoke carry no JSON, so
// they stand before the content type check that guards start and poll.
Reply HttpApi::accounts(const HttpRequest& request, std::string_view path, const std::string& source) {
  auto [unused, query] = splitTarget(request.target());
  bool post = request.method() == http::verb::post;
  if (path == "/vorn/accounts/sign-in" && request.method() == http::verb::get) {
    std::string code = formField(query, "code");
    if (!accounts_.pagePending(code)) return html(404, signInGone());
    return html(200, signInForm(code));
  }
  if (!post) return json(405, errorBody("wrong-method", "Account requests are sent with POST."));
  if (path == "/vorn/accounts/sign-in/answer") {
    std::string code = formField(request.body(), "code");
    std::string user = formField(request.body(), "user");
    // Asked again because the sign-in may have ended while the form stood open.
    if (!accounts_.pagePending(code)) return html(404, signInGone());
    // Anything but "approve", a missing field included, counts as a refusal.
    if (formField(request.body(), "answer") != "approve") {
      accounts_.refuse(code);
      return html(200, signInFinished(false));
    }
    auto approval = accounts_.approve(code, user, formField(request.body(), "password"), source);
    // The sign-in can still end between the check above and this call, so approve() may report it
    // gone as well.
    if (approval.status == 404) return html(404, signInGone());
    // The same code goes back into the form for another try, with the user name but not the
    // password.
    if (!approval.problem.empty()) return html(approval.status, signInForm(code, approval.problem, user));
    // A sign-in that made room for this one ends like a revoked one.
    for (const auto& hash : approval.forgotten) hub_.revoked(hash);
    return html(200, signInFinished(true, approval.user));
  }
  if (path == "/vorn/accounts/token/revoke") {
    auto auth = header(request, http::field::authorization);
    if (auth.rfind("Bearer ", 0) != 0) return json(401, errorBody("token-missing", "A revoke names its token."));
    // The 7 skips "Bearer ". What comes back is the token's hash, which is how the hub is told
    // whose sign-in ended.
    auto hash = accounts_.revoke(auth.substr(7));
    if (!hash) return json(401, errorBody("token-unknown", "That token is not known."));
    hub_.revoked(*hash);
    return json(200, jsonText(Json{{"ok", true}}));
  }
  if (!isJson(request)) return json(415, errorBody("not-json", "Send the request as application/json."));
  auto body = parseJson(request.body());
  if (!body || !body->is_object()) return json(400, errorBody("not-an-object", "The request is not a JSON object."));
  if (path == "/vorn/accounts/sign-in/start") {
    // The field may be left out, but if present it must be the string "vorn"; a value of another
    // type is unequal and refused too.
    if (body->contains("client") && (*body)["client"] != "vorn")
      return json(400, errorBody("unknown-client", "Only Vorn signs in here."));
    // The ticket has two halves: the code goes into the browser's link, the id only to the client
    // that polls. Seeing the link is therefore not enough to collect the token.
    auto ticket = accounts_.startSignIn();
    std::string link =
        origins_.baseFor(header(request, http::field::host)) + "/vorn/accounts/sign-in?code=" + ticket.code;
    return json(200, jsonText(Json{{"url", link}, {"id", ticket.id}, {"interval", pollSeconds}}));
  }
  if (path == "/vorn/accounts/sign-in/poll") {
    // The type is tested before get_ref, which throws on anything but a string.
    if (!body->contains("id") || !(*body)["id"].is_string() || (*body)["id"].get_ref<const std::string&>().size() > 512)
      return json(400, errorBody("sign-in-id-missing", "A poll names its sign-in id."));
    auto answer = accounts_.poll((*body)["id"].get_ref<const std::string&>());
    // Only 202 tells the client to keep asking. A state without a case would fall through to the
    // 404 at the end.
    switch (answer.state) {
      case Accounts::Poll::Pending:
        return json(202, jsonText(Json{{"status", "pending"}}));
      case Accounts::Poll::Refused:
        return json(403, errorBody("sign-in-refused", "Signing in was turned down in the browser."));
      case Accounts::Poll::Expired:
        return json(410, errorBody("sign-in-timed-out", "That sign-in ran out of time."));
      case Accounts::Poll::Unknown:
        return json(404, errorBody("no-such-sign-in", "There is no such sign-in."));
      case Accounts::Poll::Failed:
        return json(500, errorBody("sign-in-not-kept", "Vorn World could not keep your sign-in. Please try again."));
      case Accounts::Poll::Done:
        return json(200, jsonText(Json{{"token", answer.token}, {"user", answer.user}}));
    }
  }
  return json(404, errorBody("not-found", "There is nothing at this address."));
}

// Empty for a missing header, another scheme or a token that gives no user; gifts() answers all
// three with the same 401.
std::optional<std::string> HttpApi::bearerUser(const HttpRequest& request) const {
  auto auth = header(request, http::field::authorization);
  if (auth.rfind("Bearer ", 0) != 0) return std::nullopt;
  return accounts_.userOf(auth.substr(7));
}

// The user passed on comes from the token, not from the path or body, so a request can't name
// someone else as giver or reader.
Reply HttpApi::gifts(const HttpRequest& request, std::string_view path) {
  auto user = bearerUser(request);
  if (!user) return json(401, errorBody("sign-in-expired", "Your sign-in is no longer valid. Sign in again."));
  bool get = request.method() == http::verb::get;
  bool post = request.method() == http::verb::post;
  if (path == "/vorn/gifts") {
    if (post) {
      if (!isJson(request)) return json(415, errorBody("not-json", "Send the gift as application/json."));
      return fromAnswer(gifts_.give(*user, request.body()));
    }
    if (get) return fromAnswer(gifts_.waiting(*user));
    return json(405, errorBody("wrong-method", "Gifts are listed with GET and given with POST."));
  }
  // "/vorn/gifts/ab12/received" leaves "ab12/received": the slash is at 4, the id is "ab12" and
  // the remainder must be exactly "/received". "sent" is tested first and so can't be fetched as
  // an id.
  auto rest = path.substr(std::string_view("/vorn/gifts/").size());
  if (rest == "sent") {
    if (!get) return json(405, errorBody("wrong-method", "The sent list is read with GET."));
    return fromAnswer(gifts_.sent(*user));
  }
  auto slash = rest.find('/');
  if (slash == std::string_view::npos) {
    if (!get) return json(405, errorBody("wrong-method", "A gift is fetched with GET."));
    return fromAnswer(gifts_.fetch(*user, rest));
  }
  if (rest.substr(slash) == "/received") {
    if (!post) return json(405, errorBody("wrong-method", "A gift is reported received with POST."));
    return fromAnswer(gifts_.received(*user, rest.substr(0, slash)));
  }
  return json(404, errorBody("not-found", "There is nothing at this address."));
}

}  // namespace vorn::server
