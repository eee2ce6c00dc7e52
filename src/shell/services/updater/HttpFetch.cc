/*
 * Fetches one address into memory, blocking the calling thread, with a private main context and
 * session for each call. A loop sends the request and follows redirects until a final answer
 * arrives; then status and announced length are checked, and the body is read in chunks with the
 * size limit applied as it grows. The event callbacks run on the calling thread, `started` before
 * the first `progress`.
 */
#include "shell/services/updater/HttpFetch.h"

#include <libsoup/soup.h>

#include "shell/glib/GObjectRef.h"
#include "shell/services/updater/Manifest.h"

namespace vorn::shell::updater {
namespace {

constexpr size_t chunkBytes = 64 * 1024;
constexpr int maxRedirects = 5;

// Takes ownership of the error and frees it, so callers must return without touching their pointer
// again.
Error fetchError(const std::string& url, GError* error) {
  std::string text = "cannot fetch " + url + ": " + (error ? error->message : "unknown error");
  g_clear_error(&error);
  return Error{text};
}

}  // namespace

Result<std::string> httpGet(const std::string& url, const FetchLimits& limits, const FetchEvents& events) {
  // The worker's own context keeps libsoup's sources off the main loop.
  GMainContext* context = g_main_context_new();
  g_main_context_push_thread_default(context);
  // Declared before the session, message and stream, so it is destroyed after them: they are
  // released while their context still exists and is still the thread's default.
  struct PopContext {
    GMainContext* c;
    ~PopContext() {
      g_main_context_pop_thread_default(c);
      g_main_context_unref(c);
    }
  } pop{context};

  GObjectRef<SoupSession> session(soup_session_new_with_options(
      "timeout", limits.timeoutSeconds, "idle-timeout", limits.timeoutSeconds, "user-agent", "Vorn updater", nullptr));
  // Redirects are followed by hand, each checked before it is fetched, so the
  // transfer never leaves https (or loopback).
  std::string current = url;
  GObjectRef<SoupMessage> message;
  GObjectRef<GInputStream> body;
  GError* error = nullptr;
  // Hops count from 0, so five redirects are followed and a sixth, seen at hop 5, fails.
  for (int hop = 0;; ++hop) {
    if (auto ok = checkTransport(current); !ok) return Error{ok.error()};
    message.reset(soup_message_new("GET", current.c_str()));
    if (!message) return Error{"the update address is not valid: " + current};
    soup_message_add_flags(message.get(), SOUP_MESSAGE_NO_REDIRECT);
    body.reset(soup_session_send(session.get(), message.get(), nullptr, &error));
    if (!body) return fetchError(url, error);
    guint code = soup_message_get_status(message.get());
    // 304 lies in the 3xx range but names no new address; it leaves the loop and fails the 2xx
    // test below.
    if (!SOUP_STATUS_IS_REDIRECTION(code) || code == SOUP_STATUS_NOT_MODIFIED) break;
    const char* location = soup_message_headers_get_one(soup_message_get_response_headers(message.get()), "Location");
    if (!location || hop >= maxRedirects) return Error{"the update server redirected too often: " + url};
    auto next = adoptWith<g_uri_unref>(
        g_uri_parse_relative(soup_message_get_uri(message.get()), location, G_URI_FLAGS_NONE, nullptr));
    if (!next) return Error{"the update server redirected to an invalid address: " + url};
    current = adoptWith<g_free>(g_uri_to_string(next.get())).get();
    g_input_stream_close(body.get(), nullptr, nullptr);
  }

  guint status = soup_message_get_status(message.get());
  if (status < 200 || status >= 300) {
    return Error{"the update server answered " + std::to_string(status) + " for " + url};
  }
  goffset length = soup_message_headers_get_content_length(soup_message_get_response_headers(message.get()));
  std::optional<uint64_t> contentLength;
  // libsoup returns 0 when no length was declared, so 0 is passed on as unknown.
  if (length > 0) contentLength = static_cast<uint64_t>(length);
  if (limits.maxBytes && contentLength && *contentLength > limits.maxBytes) {
    return Error{"the download is larger than " + std::to_string(limits.maxBytes) + " bytes: " + url};
  }
  if (events.started) events.started(contentLength);

  std::string out;
  std::string chunk(chunkBytes, '\0');
  for (;;) {
    gssize n = g_input_stream_read(body.get(), chunk.data(), chunk.size(), nullptr, &error);
    if (n < 0) return fetchError(url, error);
    if (n == 0) break;
    out.append(chunk.data(), static_cast<size_t>(n));
    // Needed besides the header check, since the length may be absent. The chunk is already
    // appended, so `out` can pass the limit by up to one chunk before the fetch fails. A limit of
    // 0 turns both checks off.
    if (limits.maxBytes && out.size() > limits.maxBytes) {
      return Error{"the download is larger than " + std::to_string(limits.maxBytes) + " bytes: " + url};
    }
    if (events.progress) events.progress(static_cast<size_t>(n));
  }
  g_input_stream_close(body.get(), nullptr, nullptr);
  if (contentLength && out.size() != *contentLength) return Error{"the download was cut short: " + url};
  return out;
}

}  // namespace vorn::shell::updater
