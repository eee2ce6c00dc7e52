/*
 * Builds the HTML pages of a browser sign-in and reads fields back out of the form they post. Each
 * of the three page functions puts a body together and wraps it with page(), and text handed in by
 * the caller is escaped before it joins the markup. The form carries its code in a hidden field,
 * so the posted answer brings back the code, the user ID, the password and the button pressed.
 * formField() then finds one field in such a body and decodes it. No state is kept between calls.
 */
#include "SignInPage.h"

namespace vorn::server {

namespace {

// Both quote characters are covered as well, because the result also lands inside quoted attribute
// values. One pass over the input means an ampersand that a replacement adds is not escaped again.
std::string escapeHtml(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// The title is escaped here but the body goes in as it stands, since it is markup: callers must
// escape outside text before building it.
std::string page(std::string_view title, const std::string& body) {
  return "<!doctype html><html lang=\"en\"><head><meta charset=\"utf-8\">"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
         "<title>" +
         escapeHtml(title) +
         "</title><style>"
         "body{font:16px system-ui,sans-serif;background:#f4f1ea;color:#2b2a27;display:flex;"
         "justify-content:center;padding-top:12vh;margin:0}"
         "main{background:#fff;border-radius:18px;padding:28px 32px;max-width:360px;"
         "box-shadow:0 8px 30px #0002}"
         "h1{font-size:22px;margin:0 0 12px}input{font:inherit;width:100%;box-sizing:border-box;"
         "padding:8px 10px;margin:6px 0 16px;border:1px solid #bbb;border-radius:8px}"
         "button{font:inherit;padding:8px 16px;border-radius:8px;border:0;margin-right:8px;cursor:pointer}"
         ".yes{background:#4b8a3c;color:#fff}.no{background:#e6e2d8}.problem{color:#a33}"
         "</style></head><body><main>" +
         body + "</main></body></html>";
}

// Returns -1 for a character that is no hex digit, as 0 is a valid result.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string decode(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '+') {
      // Both digits must exist and be valid, otherwise the percent sign is kept as an ordinary
      // character: "100%" stays "100%".
      out += ' ';
    } else if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
      // For "%4A" this is 4 * 16 + 10 = 74, the letter J. The result is not scanned again, so
      // "%2541" gives "%41".
      out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

std::string signInForm(std::string_view code, std::string_view problem, std::string_view typed) {
  std::string body =
      "<h1>Sign in to Vorn</h1><p>Vorn on this computer asks to sign you in. "
      "Enter your user ID and password and approve. A new user ID is made with the "
      "password you enter here.</p>";
  if (!problem.empty()) body += "<p class=\"problem\" role=\"alert\">" + escapeHtml(problem) + "</p>";
  // Both buttons post the field "answer" and the one pressed sets its value. Turning down skips
  // the browser's field checks, so it works with no password entered.
  body +=
      "<form method=\"post\" action=\"/vorn/accounts/sign-in/answer\">"
      "<input type=\"hidden\" name=\"code\" value=\"" +
      escapeHtml(code) +
      "\">"
      "<label for=\"user\">User ID</label>"
      "<input id=\"user\" name=\"user\" maxlength=\"40\" autocomplete=\"username\" autofocus "
      "pattern=\"[A-Za-z0-9_.\\-]{1,40}\" value=\"" +
      escapeHtml(typed) +
      "\">"
      "<label for=\"password\">Password</label>"
      "<input id=\"password\" name=\"password\" type=\"password\" minlength=\"8\" maxlength=\"256\" "
      "autocomplete=\"current-password\" required>"
      "<button class=\"yes\" name=\"answer\" value=\"approve\">Approve</button>"
      "<button class=\"no\" name=\"answer\" value=\"refuse\" formnovalidate>Turn down</button>"
      "</form>";
  return page("Sign in to Vorn", body);
}

std::string signInFinished(bool approved, std::string_view user) {
  if (approved)
    return page("Signed in", "<h1>You are signed in</h1><p>Signed in as <b>" + escapeHtml(user) +
                                 "</b>. You can close this page and go back to Vorn.</p>");
  return page("Sign-in turned down",
              "<h1>Sign-in turned down</h1><p>Vorn was not signed in. "
              "You can close this page.</p>");
}

std::string signInGone() {
  return page("Sign-in ran out", "<h1>This sign-in has run out</h1><p>Start signing in again from Vorn.</p>");
}

std::string formField(std::string_view form, std::string_view key) {
  while (!form.empty()) {
    // Split first, decode after: in "user=a%26b&code=7" the encoded ampersand stays part of the
    // user, "a&b".
    auto amp = form.find('&');
    auto pair = form.substr(0, amp);
    auto eq = pair.find('=');
    // The first matching name wins. A name without an equals sign reads as empty, the same answer
    // as an absent field.
    if (decode(pair.substr(0, eq)) == key) return eq == std::string_view::npos ? "" : decode(pair.substr(eq + 1));
    if (amp == std::string_view::npos) break;
    form.remove_prefix(amp + 1);
  }
  return {};
}

}  // namespace vorn::server
