#pragma once
// The opener ("plugin:opener|open_url" {url}): hands an address that one of
// the configured URL patterns allows (http, https, mailto and tel in this
// program) to the desktop's default handler. Nothing is run through a shell
// command line. Main thread.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "shell/services/CommandSink.h"

namespace vorn::shell::opener {

inline constexpr std::string_view serviceName = "opener";

// Empty when the address may be opened, else why not. A pattern's "*" matches
// any run of characters; the address's scheme is compared in lower case.
std::string refusal(std::string_view url, const std::vector<std::string>& allowed);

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
  OpenerService(std::shared_ptr<UriLauncher> launcher, std::vector<std::string> allowed);
  void registerCommands(const services::AddCommand& add);

 private:
  std::shared_ptr<UriLauncher> launcher_;
  std::shared_ptr<const std::vector<std::string>> allowed_;
};

}  // namespace vorn::shell::opener
