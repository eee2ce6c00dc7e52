/*
 * Serves the open and save commands: options from the page become a Request, a FileChooser shows
 * the dialog, and the chosen paths are granted to the file scope before they go back to the page.
 * The dialog is asynchronous, so the command handler returns while it is still open and the reply
 * is sent from the response callback. A cancelled dialog takes the same route as an empty list and
 * resolves to null.
 */
#include "shell/services/dialog/DialogService.h"

#include <gtk/gtk.h>

#include <filesystem>

#include "shell/core/ShellErrors.h"
#include "shell/core/Utf8.h"
#include "shell/glib/GObjectRef.h"

namespace vorn::shell::dialog {
namespace {

// Absent or null options give a default request; a value of the wrong type fails with its key in
// the error. For a save, multiple and directory are not read, so they keep their defaults whatever
// the page sent.
Result<Request> readRequest(const Invocation& call, bool save) {
  Request req;
  req.save = save;
  auto bad = [&](std::string_view key, std::string_view why) {
    return Error{errors::invalidArgument(call.command, key, why)};
  };
  auto it = call.args.find("options");
  if (it == call.args.end() || it->is_null()) return req;
  if (!it->is_object()) return bad("options", "expected an object");
  const Json& o = *it;
  // False means the wrong type only; an absent or null key leaves the default in place and
  // succeeds.
  auto text = [&](const char* key, std::string& out) -> bool {
    auto f = o.find(key);
    if (f == o.end() || f->is_null()) return true;
    if (!f->is_string()) return false;
    out = f->get<std::string>();
    return true;
  };
  auto flag = [&](const char* key, bool& out) -> bool {
    auto f = o.find(key);
    if (f == o.end() || f->is_null()) return true;
    if (!f->is_boolean()) return false;
    out = f->get<bool>();
    return true;
  };
  if (!text("title", req.title)) return bad("options.title", "expected a string");
  if (!text("defaultPath", req.defaultPath)) return bad("options.defaultPath", "expected a string");
  if (!save && !flag("multiple", req.multiple)) return bad("options.multiple", "expected a boolean");
  if (!save && !flag("directory", req.directory)) return bad("options.directory", "expected a boolean");
  if (auto f = o.find("filters"); f != o.end() && !f->is_null()) {
    if (!f->is_array()) return bad("options.filters", "expected a list of filters");
    for (const auto& entry : *f) {
      Filter filter;
      if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
          !entry.contains("extensions") || !entry["extensions"].is_array()) {
        return bad("options.filters", "expected {name, extensions}");
      }
      filter.name = entry["name"].get<std::string>();
      for (const auto& ext : entry["extensions"]) {
        // Extensions end up in a glob pattern and in a file name, so wildcard characters and
        // slashes are refused. An inner dot passes, as in "tar.gz".
        if (!ext.is_string() || ext.get<std::string>().empty() ||
            ext.get<std::string>().find_first_of("/*?[") != std::string::npos) {
          return bad("options.filters", "an extension is not a plain name");
        }
        filter.extensions.push_back(ext.get<std::string>());
      }
      req.filters.push_back(std::move(filter));
    }
  }
  return req;
}

// "png" -> "*.[pP][nN][gG]": GTK's patterns are case-sensitive.
std::string anyCasePattern(const std::string& ext) {
  std::string out = "*.";
  for (char c : ext) {
    // Only ASCII letters are paired; digits and the bytes of other characters are copied, so "mp3"
    // gives "*.[mM][pP]3".
    if (g_ascii_isalpha(c)) {
      out += '[';
      out += g_ascii_tolower(c);
      out += g_ascii_toupper(c);
      out += ']';
    } else {
      out += c;
    }
  }
  return out;
}

// GTK hands over both the list and the strings in it, so both are freed.
void freeFileNames(GSList* names) { g_slist_free_full(names, g_free); }
using FileNames = GOwned<GSList, freeFileNames>;

class NativeFileChooser final : public FileChooser {
 public:
  explicit NativeFileChooser(std::function<GtkWindow*()> parent) : parent_(std::move(parent)) {}

  // Returns once the dialog is shown; done runs later, from the response. The request is read only
  // during this call and need not outlive it.
  void choose(const Request& req, std::function<void(std::vector<std::string>)> done) override {
    GtkFileChooserAction action = req.save        ? GTK_FILE_CHOOSER_ACTION_SAVE
                                  : req.directory ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER
                                                  : GTK_FILE_CHOOSER_ACTION_OPEN;
    const char* title = req.title.empty() ? (req.save ? "Save" : "Open") : req.title.c_str();
    // The parent is looked up at each call because the window may not exist yet when the chooser
    // is made; null gives a dialog without a parent.
    GtkFileChooserNative* native = gtk_file_chooser_native_new(title, parent_ ? parent_() : nullptr, action,
                                                               req.save ? "_Save" : "_Open", "_Cancel");
    auto* chooser = GTK_FILE_CHOOSER(native);
    gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(native), TRUE);
    gtk_file_chooser_set_select_multiple(chooser, req.multiple && !req.save);
    if (req.save) gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
    for (const auto& f : req.filters) {
      GtkFileFilter* filter = gtk_file_filter_new();
      gtk_file_filter_set_name(filter, f.name.c_str());
      for (const auto& ext : f.extensions) gtk_file_filter_add_pattern(filter, anyCasePattern(ext).c_str());
      gtk_file_chooser_add_filter(chooser, filter);
    }
    // A dialog starts where its default path says; a bare name, or no path, starts
    // in the user's home (GTK would start in the process's working folder).
    const std::string home = g_get_home_dir();
    if (req.defaultPath.empty()) {
      gtk_file_chooser_set_current_folder(chooser, home.c_str());
    } else {
      std::string path = req.defaultPath.front() == '/' ? req.defaultPath : home + "/" + req.defaultPath;
      // Choosing by full file name is meant for files that exist, so a save sets the folder and
      // the suggested name separately: "/home/u/a.txt" gives "/home/u" and "a.txt".
      if (req.save) {
        GCharRef dir(g_path_get_dirname(path.c_str()));
        GCharRef base(g_path_get_basename(path.c_str()));
        gtk_file_chooser_set_current_folder(chooser, dir.get());
        gtk_file_chooser_set_current_name(chooser, base.get());
      } else {
        gtk_file_chooser_set_filename(chooser, path.c_str());
      }
    }
    using Done = std::function<void(std::vector<std::string>)>;
    // The dialog's reference and the callback belong to its one response.
    g_signal_connect(native, "response", G_CALLBACK(+[](GtkNativeDialog* dialog, gint response, gpointer data) {
                       auto owned = adopt(dialog);  // the signal holds its own while it runs
                       std::unique_ptr<Done> cb(static_cast<Done*>(data));
                       std::vector<std::string> paths;
                       // Any other response, such as cancelling or closing the dialog, leaves the
                       // list empty.
                       if (response == GTK_RESPONSE_ACCEPT) {
                         FileNames files(gtk_file_chooser_get_filenames(GTK_FILE_CHOOSER(dialog)));
                         for (GSList* l = files.get(); l; l = l->next) {
                           paths.emplace_back(static_cast<char*>(l->data));
                         }
                       }
                       (*cb)(std::move(paths));
                     }),
                     new Done(std::move(done)));
    gtk_native_dialog_show(GTK_NATIVE_DIALOG(native));
  }

 private:
  std::function<GtkWindow*()> parent_;
};

}  // namespace

// Adds the first filter's first extension to a name that has none. Only the part after the last
// slash is examined, so "/tmp/v1.2/notes" with "txt" gives "/tmp/v1.2/notes.txt". A leading dot
// does not count as an extension: ".env" becomes ".env.txt", while "a.md" stays as it is.
std::string withFilterExtension(const std::string& path, const std::vector<Filter>& filters) {
  if (filters.empty() || filters.front().extensions.empty()) return path;
  auto slash = path.find_last_of('/');
  std::string_view name = std::string_view(path).substr(slash == std::string::npos ? 0 : slash + 1);
  auto dot = name.find_last_of('.');
  if (name.empty() || (dot != std::string_view::npos && dot > 0)) return path;
  std::string named = path + "." + filters.front().extensions.front();
  // The dialog confirmed overwriting only the name as typed: never replace another file silently.
  std::error_code ec;
  // A check that fails counts as an existing file, so the path as typed is kept.
  if (std::filesystem::exists(named, ec) || ec) return path;
  return named;
}

std::unique_ptr<FileChooser> makeGtkFileChooser(std::function<GtkWindow*()> parent) {
  return std::make_unique<NativeFileChooser>(std::move(parent));
}

DialogService::DialogService(std::shared_ptr<FileChooser> chooser, std::shared_ptr<fs::FileScope> scope)
    : chooser_(std::move(chooser)), scope_(std::move(scope)) {}

void DialogService::registerCommands(const services::AddCommand& add) {
  for (bool save : {false, true}) {
    // The handlers share ownership of the chooser and the scope instead of capturing this, so they
    // do not depend on the DialogService staying alive.
    add(save ? "save" : "open", [chooser = chooser_, scope = scope_, save](const Invocation& call, Responder r) {
      auto req = readRequest(call, save);
      if (!req.ok()) return r.reject(req.error());
      bool multiple = req.value().multiple;
      auto filters = req.value().filters;
      // The request ends with this handler, so the callback takes its own copies of what it needs,
      // including the responder.
      chooser->choose(req.value(), [scope, multiple, save, filters, r](std::vector<std::string> paths) {
        // Every path is checked before the first grant, so one bad name rejects the whole choice
        // and grants nothing.
        for (const auto& p : paths) {
          if (!isValidUtf8(p)) return r.reject("the chosen path is not UTF-8 text");
        }
        // This comes before the grant so that the scope covers the very name the page receives.
        if (save && paths.size() == 1) paths.front() = withFilterExtension(paths.front(), filters);
        for (const auto& p : paths) scope->grant(p);
        // The reply's shape follows the request, not the number of paths: with multiple, a single
        // file still arrives as a list of one.
        if (multiple) {
          r.resolve(paths.empty() ? Json(nullptr) : Json(paths));
        } else {
          r.resolve(paths.empty() ? Json(nullptr) : Json(paths.front()));
        }
      });
    });
  }
}

}  // namespace vorn::shell::dialog
