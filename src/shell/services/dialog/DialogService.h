#pragma once
// The native open and save dialogs ("plugin:dialog|open" and "|save", each
// {options: {title?, defaultPath?, filters?: [{name, extensions}], multiple?,
// directory?}}). Open answers a path, a list of paths with `multiple`, or null;
// save a path or null. Every picked path is granted to the file commands for
// the rest of the run, that path only. Main thread.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/services/CommandSink.h"
#include "shell/services/fs/FileScope.h"

typedef struct _GtkWindow GtkWindow;

namespace vorn::shell::dialog {

inline constexpr std::string_view serviceName = "dialog";

struct Filter {
  std::string name;
  std::vector<std::string> extensions;  // without the dot
};

struct Request {
  bool save = false;
  std::string title;
  std::string defaultPath;  // a file name, or an absolute path
  std::vector<Filter> filters;
  bool multiple = false;
  bool directory = false;
};

// Shows a dialog and reports the chosen paths (none when cancelled). Main thread.
class FileChooser {
 public:
  virtual ~FileChooser() = default;
  virtual void choose(const Request& request, std::function<void(std::vector<std::string>)> done) = 0;
};

// A save path typed without an extension gets the first filter's, unless a
// file of that name exists already (the dialog confirmed only the typed name).
std::string withFilterExtension(const std::string& path, const std::vector<Filter>& filters);

// GTK's native file chooser, modal over the window that `parent` answers.
std::unique_ptr<FileChooser> makeGtkFileChooser(std::function<GtkWindow*()> parent);

class DialogService {
 public:
  DialogService(std::shared_ptr<FileChooser> chooser, std::shared_ptr<fs::FileScope> scope);
  void registerCommands(const services::AddCommand& add);

 private:
  std::shared_ptr<FileChooser> chooser_;
  std::shared_ptr<fs::FileScope> scope_;
};

}  // namespace vorn::shell::dialog
