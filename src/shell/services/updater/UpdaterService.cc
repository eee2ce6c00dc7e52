/*
 * Registers the three updater commands, which hand resource ids to the page and take them back:
 * check stores an offer, download stores the package of an offer, and install joins the two. Each
 * handler validates its arguments and looks up its resources first, then leaves the slow work to a
 * thread of its own. Workers capture shared pointers and copies, not `this`, so a running job does
 * not depend on the service object. Downloaded bytes are stored as received; the signature and the
 * key come into play at install.
 */
#include "shell/services/updater/UpdaterService.h"

#include <algorithm>
#include <thread>

#include "shell/core/Args.h"
#include "shell/services/updater/HttpFetch.h"
#include "shell/services/updater/Installer.h"
#include "shell/services/updater/Minisign.h"

namespace vorn::shell::updater {
namespace {

constexpr long long defaultCheckTimeoutMs = 30000;

// Nothing joins the thread, so `work` must own everything it uses. It must also report failure
// through its Result, since an exception leaving a thread function ends the process.
template <typename Fn>
void onWorker(Responder responder, Fn work) {
  std::thread([responder, work = std::move(work)] { responder.answer(work()); }).detach();
}

// The key is checked first: with neither key nor endpoint set, the page hears that updates are
// off, not that a server is missing.
Status usable(const UpdaterSettings& s) {
  if (s.publicKey.empty()) return Error{"no update public key is configured: updates are off in this build"};
  if (auto key = checkMinisignPublicKey(s.publicKey); !key) return key;
  if (s.endpoint.empty()) return Error{"no update server is configured"};
  return checkTransport(s.endpoint);
}

Json updateRecord(long long rid, const Manifest& m, const std::string& current) {
  return Json{{"rid", rid},        {"currentVersion", current}, {"version", m.version},
              {"date", m.pubDate}, {"body", m.notes},           {"rawJson", m.raw}};
}

}  // namespace

// The settings become shared and const, so several workers can read them at once without a lock.
UpdaterService::UpdaterService(UpdaterSettings settings, std::shared_ptr<resources::ResourceTable> resources,
                               ChannelSender send)
    : settings_(std::make_shared<const UpdaterSettings>(std::move(settings))),
      resources_(std::move(resources)),
      send_(std::move(send)) {}

void UpdaterService::registerCommands(const services::AddCommand& add) {
  add("check", [settings = settings_, table = resources_](const Invocation& call, Responder r) {
    // A failed read is an error only if the page sent a non-null timeout; an absent or null one
    // leaves the default.
    auto timeout = args::integer(call, "timeout");
    long long timeoutMs = defaultCheckTimeoutMs;
    if (timeout.ok()) {
      timeoutMs = timeout.value();
    } else if (call.args.contains("timeout") && !call.args["timeout"].is_null()) {
      return r.reject(timeout.error());
    }
    if (auto ok = usable(*settings); !ok) return r.reject(ok.error());
    // Rounds up to whole seconds: 1500 ms gives 2499 / 1000 = 2. Zero and -5000 are raised to 1,
    // and 4000000 ms is cut to 3600.
    unsigned seconds = static_cast<unsigned>(std::clamp<long long>((timeoutMs + 999) / 1000, 1, 3600));
    onWorker(r, [settings, table, seconds]() -> Result<Json> {
      auto text = httpGet(settings->endpoint, FetchLimits{seconds, maxManifestBytes});
      if (!text.ok()) return Error{text.error()};
      auto newer = newerManifest(text.value(), settings->currentVersion);
      if (!newer.ok()) return Error{newer.error()};
      // An empty inner value is a success with nothing newer: the answer is null and no resource
      // is made.
      if (!newer.value()) return Json(nullptr);
      const Manifest& m = *newer.value();
      // The package address comes out of the fetched manifest, so it must pass the endpoint's
      // check before an id is given out; download relies on that.
      if (auto ok = checkTransport(m.url); !ok) return Error{ok.error()};
      long long rid = table->add(std::make_shared<PendingUpdate>(PendingUpdate{m}));
      return updateRecord(rid, m, settings->currentVersion);
    });
  });

  add("download", [table = resources_, send = send_](const Invocation& call, Responder r) {
    auto rid = args::integer(call, "rid");
    if (!rid.ok()) return r.reject(rid.error());
    auto channel = args::channel(call, "onEvent");
    if (!channel.ok()) return r.reject(channel.error());
    auto update = table->get<PendingUpdate>(rid.value());
    if (!update) return r.reject("no update with id " + std::to_string(rid.value()));
    onWorker(r, [table, send, update, ch = channel.value()]() -> Result<Json> {
      FetchEvents events;
      // The callbacks refer to this stack frame, so they may be called only while httpGet is
      // running.
      events.started = [&](std::optional<uint64_t> length) {
        Json data = Json::object();
        if (length) data["contentLength"] = *length;
        send(ch, Json{{"event", "Started"}, {"data", data}});
      };
      events.progress = [&](size_t n) { send(ch, Json{{"event", "Progress"}, {"data", {{"chunkLength", n}}}}); };
      auto bytes = httpGet(update->manifest.url, FetchLimits{downloadIdleSeconds, maxPackageBytes}, events);
      if (!bytes.ok()) return Error{bytes.error()};
      // Sent before the package has an id, which the page gets from the command's answer. A failed
      // fetch returns earlier, without this event.
      send(ch, Json{{"event", "Finished"}});
      return Json(table->add(std::make_shared<DownloadedPackage>(DownloadedPackage{std::move(bytes.value())})));
    });
  });

  add("install", [settings = settings_, table = resources_](const Invocation& call, Responder r) {
    auto updateRid = args::integer(call, "updateRid");
    if (!updateRid.ok()) return r.reject(updateRid.error());
    auto bytesRid = args::integer(call, "bytesRid");
    if (!bytesRid.ok()) return r.reject(bytesRid.error());
    auto update = table->get<PendingUpdate>(updateRid.value());
    if (!update) return r.reject("no update with id " + std::to_string(updateRid.value()));
    auto package = table->get<DownloadedPackage>(bytesRid.value());
    if (!package) return r.reject("no downloaded package with id " + std::to_string(bytesRid.value()));
    onWorker(r, [settings, update, package]() -> Result<Json> {
      // Bytes come from one resource, signature and version from the other; the captured pointers
      // keep both alive until the install ends.
      auto installed = installPackage(package->bytes, update->manifest.signature, settings->publicKey,
                                      settings->executablePath, update->manifest.version, settings->currentVersion);
      if (!installed.ok()) return Error{installed.error()};
      return Json(nullptr);
    });
  });
}

}  // namespace vorn::shell::updater
