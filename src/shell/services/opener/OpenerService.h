#pragma once
// The opener ("plugin:opener|open_url" {url}): hands an http, https, mailto or
// tel address to the desktop's default handler. Nothing is run through a shell
// command line. Main thread.

#include <memory>
#include <string>
#include <string_view>

#include "shell/services/CommandSink.h"

namespace vorn::shell::opener {

inline constexpr std::string_view serviceName = "opener";

// Empty when the address may be opened, else why not.
std::string refusal(std::string_view url);

// Opens an address outside the program. Main thread.
class UriLauncher {
 public:
  virtual ~UriLauncher() = default;
  virtual Status launch(const std::string& url) = 0;
};

// The desktop's default handler for the address's scheme (GIO).
std::unique_ptr<UriLauncher> makeDesktopLauncher();

class OpenerService {
 public:
  explicit OpenerService(std::shared_ptr<UriLauncher> launcher);
  void registerCommands(const services::AddCommand& add);

 private:
  std::shared_ptr<UriLauncher> launcher_;
};

}  // namespace vorn::shell::opener
