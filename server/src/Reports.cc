/*
 * Takes a bug report or feature request as JSON, trims and checks its fields, and writes it to a
 * file of its own. The parsing and checks run before the lock is taken, so a malformed report
 * neither waits nor counts towards the rate. Under the lock, post drops old times from recent_,
 * tests the limit, writes the file and then notes the time. The limit is shared by all senders.
 */
#include "Reports.h"

#include "DataFiles.h"
#include "Json.h"
#include "Secrets.h"
#include "TextRules.h"

namespace vorn::server {

namespace {

Answer refuse(int status, std::string_view code, std::string_view why) {
  return {status, jsonText(Json{{"ok", false}, {"error", why}, {"code", code}})};
}

// No blanks, one "@" with text before it, and a "." with text on both sides after it.
bool looksLikeAddress(std::string_view e) {
  if (e.find_first_of(" \t\r\n\f\v") != std::string_view::npos) return false;
  auto at = e.find('@');
  if (at == std::string_view::npos || at == 0 || e.find('@', at + 1) != std::string_view::npos) return false;
  auto domain = e.substr(at + 1);
  for (std::size_t dot = domain.find('.'); dot != std::string_view::npos; dot = domain.find('.', dot + 1))
    if (dot > 0 && dot + 1 < domain.size()) return true;
  return false;
}

}  // namespace

// The limits are kept by reference, so the caller's object must outlive this one.
Reports::Reports(std::filesystem::path dataDir, const Limits& limits, std::shared_ptr<const Clock> clock)
    : dir_(std::move(dataDir) / "reports"), limits_(limits), clock_(std::move(clock)) {}

Answer Reports::post(std::string_view text) {
  auto body = parseJson(text);
  if (!body || !body->is_object()) return refuse(400, "not-an-object", "A report is sent as a JSON object.");
  Json& b = *body;
  struct Field {
    const char* key;
    std::size_t most;
  };
  for (Field f : {Field{"kind", 16}, Field{"title", 120}, Field{"description", 4000}, Field{"email", 254},
                  Field{"version", 64}, Field{"system", 200}, Field{"website", 2000}}) {
    // A missing or null field becomes an empty text, so the required ones are caught by their own
    // checks below and the rest may be left out.
    if (!b.contains(f.key) || b[f.key].is_null()) b[f.key] = "";
    if (!b[f.key].is_string())
      return refuse(400, "field-not-text", std::string("The report's ") + f.key + " is a text.");
    // A copy is needed because the trimmed view points into the string that is replaced at the end
    // of the loop.
    std::string trimmed(trimBlanks(b[f.key].get_ref<const std::string&>()));
    if (textLength(trimmed) > f.most)
      return refuse(400, "field-too-long",
                    std::string("The report's ") + f.key + " is at most " + std::to_string(f.most) + " characters.");
    b[f.key] = trimmed;
  }
  const std::string kind = b["kind"].get<std::string>();
  if (kind != "bug" && kind != "feature")
    return refuse(400, "bad-report-kind", "A report is a bug or a feature request.");
  // A form filler wrote into the field that people never see: accepted and dropped.
  if (!b["website"].get_ref<const std::string&>().empty()) return {200, jsonText(Json{{"ok", true}})};
  if (b["title"].get_ref<const std::string&>().empty())
    return refuse(400, "title-missing", "Please add a short title.");
  if (b["description"].get_ref<const std::string&>().empty())
    return refuse(400, "description-missing",
                  kind == "feature" ? "Please describe your idea." : "Please say what happened.");
  const std::string& email = b["email"].get_ref<const std::string&>();
  if (!email.empty() && !looksLikeAddress(email))
    return refuse(400, "bad-email", "That email address doesn't look right.");

  std::lock_guard lock(mutex_);
  // Times are added in order, oldest first, so the trimming can stop at the first one that is no
  // more than a minute old.
  auto now = clock_->now();
  while (!recent_.empty() && now - recent_.front() > std::chrono::minutes(1)) recent_.pop_front();
  if (recent_.size() >= limits_.reportsPerMinute)
    return refuse(429, "too-many-reports", "Many reports arrived just now. Please try again in a minute.");

  std::string received = utcText(clock_->wallNow());
  Json report{{"kind", kind},        {"title", b["title"]},     {"description", b["description"]},
              {"email", b["email"]}, {"version", b["version"]}, {"system", b["system"]},
              {"received", received}};
  // Without its separators the time fits into a file name, where some systems forbid a colon. The
  // random id added below keeps reports with the same stamp apart.
  std::string stamp;
  for (char c : received)
    if (c != ':' && c != '-' && c != '.') stamp += c;
  if (!writeFileAtomic(dir_ / (stamp + "-" + randomId(6) + ".json"), jsonText(report)))
    return refuse(500, "report-not-kept", "Your report couldn't be kept. Please try again later.");
  // Noted only after the write succeeded, so a report that could not be kept does not use up the
  // limit.
  recent_.push_back(now);
  return {200, jsonText(Json{{"ok", true}})};
}

}  // namespace vorn::server
