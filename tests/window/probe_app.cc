// The shell around a probe page instead of the program's frontend: the page
// exercises the bridge, the scheme and web storage, reports through a command
// of its own and closes the window. Prints "probe: <json>".

#include <cstdio>
#include <cstdlib>
#include <thread>

#include "PackedAssets.h"
#include "shell/core/Args.h"
#include "shell/host/ShellBuilder.h"
#include "shell/service/HostContext.h"
#include "shell/services/stockServices.h"

namespace {

using namespace vorn::shell;

// Each step stores its result in `out`, which goes to probe_report at the end. `settle` turns a
// promise into {value} or {error}, so a refused command is recorded instead of stopping the
// script; an uncaught error would stop it before the report and leave the window open. Both
// storages are read before 'kept' is written, so a first run reports null and a later one on the
// same home reports 'kept'. The navigation near the end has 300 ms to take effect, and the report
// is sent only if this page is still there.
const char* const page = R"HTML(<!doctype html>
<html><head><meta charset="utf-8"><title>probe</title></head><body><script type="module">
const shell = window.__VORN_SHELL__;
const out = { shell: Boolean(shell), origin: location.origin, label: shell && shell.label };
const settle = (p) => p.then((value) => ({ value }), (error) => ({ error }));
out.previousLocal = localStorage.getItem('probe');
localStorage.setItem('probe', 'kept');
out.previousIndexed = await new Promise((resolve) => {
  const open = indexedDB.open('probe-db', 1);
  open.onupgradeneeded = () => open.result.createObjectStore('kv');
  open.onerror = () => resolve('open failed: ' + open.error);
  open.onsuccess = () => {
    const db = open.result;
    const tx = db.transaction('kv', 'readwrite');
    const store = tx.objectStore('kv');
    const get = store.get('k');
    let previous = null;
    get.onsuccess = () => { previous = get.result ?? null; store.put('kept', 'k'); };
    tx.oncomplete = () => resolve(previous);
    tx.onerror = () => resolve('tx failed: ' + tx.error);
  };
});
out.echo = await settle(shell.invoke('probe_echo', { text: 'h\u00e9llo \u2028 "quoted"' }));
out.missingArg = await settle(shell.invoke('probe_echo', {}));
out.notFound = await settle(shell.invoke('no_such_command'));
out.notAllowed = await settle(shell.invoke('plugin:probe|ungranted'));
out.badArgs = await settle(shell.invoke('probe_echo', [1, 2]));
const messages = [];
const channel = shell.channel((m) => messages.push(m));
out.channelAnswer = await settle(shell.invoke('probe_channel', { onMessage: channel }));
for (let i = 0; i < 100 && messages.length < 3; i++) await new Promise((r) => setTimeout(r, 20));
out.messages = messages;
out.fetchMissing = (await fetch('/missing.txt')).status;
const data = await fetch('/data.json');
out.fetchType = data.headers.get('content-type');
out.fetchBody = await data.json();
out.frozen = (() => { try { window.__VORN_SHELL__ = null; } catch (e) {} return window.__VORN_SHELL__ === shell; })();
const loopback = await shell.invoke('probe_loopback');
if (loopback) {
  out.loopbackFetch = await settle(fetch(`http://127.0.0.1:${loopback}/ping`).then((r) => r.text()));
  out.loopbackSocket = await new Promise((resolve) => {
    const socket = new WebSocket(`ws://127.0.0.1:${loopback}/ws`);
    socket.onmessage = (e) => { resolve(String(e.data)); socket.close(); };
    socket.onerror = () => resolve('error');
    setTimeout(() => resolve('timeout'), 5000);
  });
}
location.href = 'https://example.invalid/';
await new Promise((r) => setTimeout(r, 300));
out.stayed = location.origin;
await shell.invoke('probe_report', { report: out });
</script></body></html>)HTML";

// Registers a command that the page calls as `plugin:probe|ungranted` and that must be refused. It
// has to exist, so that the refusal is about permission and not about an unknown name; if it ran,
// its text would appear as a value in the report.
class ProbeService final : public Service {
 public:
  std::string_view name() const override { return "probe"; }
  void install(Dispatcher& d) override {
    d.addServiceCommand(name(), "ungranted", [](const Invocation&, Responder r) { r.resolve("should not run"); });
  }
};

// Returns true once it has taken a command, even if the answer comes later through a copy of `r`,
// and false for names it does not know.
bool probeCommands(const Invocation& call, Responder& r, HostContext& host) {
  if (call.command == "probe_echo") {
    auto text = args::string(call, "text");
    if (!text)
      r.reject(text.error());
    else
      r.resolve(text.value());
    return true;
  }
  if (call.command == "probe_channel") {
    auto channel = args::channel(call, "onMessage");
    if (!channel) {
      r.reject(channel.error());
      return true;
    }
    // Messages and the answer from a worker, as slow commands send them.
    std::thread([send = host.channelSender(), id = channel.value(), r] {
      // The thread is detached and can outlive this call, so it holds the sender, the channel id
      // and the responder by value. The page allows up to 100 waits of 20 ms for the three
      // messages after the answer.
      for (int i = 1; i <= 3; ++i) send(id, Json{{"step", i}});
      r.resolve("sent");
    }).detach();
    return true;
  }
  if (call.command == "probe_loopback") {
    const char* port = std::getenv("VORN_PROBE_LOOPBACK_PORT");
    // Without the variable the page gets null and skips its loopback checks.
    r.resolve(port ? Json(std::atoi(port)) : Json(nullptr));
    return true;
  }
  if (call.command == "probe_report") {
    // dump() without an indent keeps the report on one line, as newlines inside strings are
    // escaped; the test reads up to the first newline.
    std::printf("probe: %s\n", call.args.value("report", Json()).dump().c_str());
    // Standard output to a pipe is buffered in blocks, so the line would otherwise wait there.
    std::fflush(stdout);
    r.resolve(nullptr);
    // Closing is posted to the main thread, so this handler is not the one tearing down the
    // window. `host` is captured by reference and must live until the task runs.
    host.postToMain([&host] { host.destroyWindow(); });
    return true;
  }
  return false;
}

}  // namespace

int main() {
  // Holds just these two paths, so the page's fetch of /missing.txt has to answer 404. `table`
  // stays alive until run() has returned.
  const auto& table = vorn::testing::packAssets({{"/index.html", page}, {"/data.json", R"({"probe": true})"}});

  auto context = vorn::config::generateContext();
  // Its own identifier gives the probe a data folder of its own, which the test looks for under
  // the home folder.
  context.identity.identifier = "com.kelditch.vorn.probe";
  ShellBuilder builder;
  for (auto& builtin : services::builtinServices()) builder.service(std::move(builtin));
  builder.service([](HostContext&) -> Result<std::unique_ptr<Service>> {
    return std::unique_ptr<Service>(std::make_unique<ProbeService>());
  });
  builder.commandHandler(probeCommands).assets(table);
  auto status = builder.run(std::move(context));
  if (!status) {
    std::fprintf(stderr, "probe: %s\n", status.error().c_str());
    return 1;
  }
  return 0;
}
