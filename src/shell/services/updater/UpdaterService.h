#pragma once
// The updater ("plugin:updater|..."). Network and disk work runs on worker
// threads; answers and channel messages are posted back by the responder and
// the channel sender.
//
//   check    {timeout?: ms}            -> null, or {rid, currentVersion, version, date, body, rawJson}
//   download {rid, onEvent: channel}   -> the rid of the downloaded package; events
//            {event: "Started", data: {contentLength?}}, {event: "Progress", data: {chunkLength}},
//            {event: "Finished"}
//   install  {updateRid, bytesRid}     -> null, once the verified package is in place; its signed
//            trusted comment must be "vorn " + the offered version, newer than the running one

#include <memory>
#include <string>

#include "shell/services/CommandSink.h"
#include "shell/services/resources/ResourceTable.h"
#include "shell/services/updater/Manifest.h"

namespace vorn::shell::updater {

inline constexpr std::string_view serviceName = "updater";
inline constexpr uint64_t maxPackageBytes = 512ull * 1024 * 1024;  // far above the program's size
inline constexpr uint64_t maxManifestBytes = 1024 * 1024;
inline constexpr unsigned downloadIdleSeconds = 60;

struct UpdaterSettings {
  std::string endpoint;        // the manifest's address
  std::string publicKey;       // base64 of the minisign public-key file; empty: no updates
  std::string currentVersion;  // the running program's version
  std::string executablePath;  // the installed executable that an update replaces
};

// An update found by check, held as a resource.
struct PendingUpdate {
  Manifest manifest;
};

// A downloaded package, held as a resource until installed or closed.
struct DownloadedPackage {
  std::string bytes;
};

class UpdaterService {
 public:
  UpdaterService(UpdaterSettings settings, std::shared_ptr<resources::ResourceTable> resources, ChannelSender send);
  void registerCommands(const services::AddCommand& add);

 private:
  std::shared_ptr<const UpdaterSettings> settings_;
  std::shared_ptr<resources::ResourceTable> resources_;
  ChannelSender send_;
};

}  // namespace vorn::shell::updater
