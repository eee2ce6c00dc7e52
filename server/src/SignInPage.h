#pragma once
// The small pages a browser sees while signing in to Vorn. Any thread.

#include <string>
#include <string_view>

namespace vorn::server {

// The form: user name and password fields, "Approve" and "Turn down". `problem` is shown
// above it; the password is never filled back in.
std::string signInForm(std::string_view code, std::string_view problem = {}, std::string_view typed = {});
// The page after the answer.
std::string signInFinished(bool approved, std::string_view user = {});
// The page for a link that has run out or was never handed out.
std::string signInGone();

// One field of an application/x-www-form-urlencoded body (or query), decoded; empty when absent.
std::string formField(std::string_view form, std::string_view key);

}  // namespace vorn::server
