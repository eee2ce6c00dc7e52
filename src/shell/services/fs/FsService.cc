/*
 * Registers the file commands and does their disk work. A command passes through two stages: its
 * arguments are read when the call arrives, which yields a job or a rejection, and the job then
 * runs on the serial worker. There the job asks the shared FileScope for the real path and hands
 * only that path to the disk operations. The scope check sits inside the job, so it sees the disk
 * as earlier jobs in the queue left it. Failures travel back as Result values and reach the page
 * through the responder.
 */
#include "shell/services/fs/FsService.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include <sodium.h>

#include "files/writeAtomically.h"
#include "shell/core/Args.h"
#include "shell/core/Utf8.h"

namespace vorn::shell::fs {
namespace {

// The default argument reads errno at the moment of the call, so call this straight after the
// failed system call. Pass err where the failure did not come from errno.
Error osError(std::string_view what, const std::string& path, int err = errno) {
  return Error{std::string(what) + " " + path + ": " + std::strerror(err)};
}

struct Fd {
  int fd = -1;
  explicit Fd(int f) : fd(f) {}
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int release() {
    int f = fd;
    fd = -1;
    return f;
  }
};

std::string toBase64(std::string_view bytes) {
  // The length macro counts the terminating NUL. Four bytes need a buffer of 9 for 8 characters,
  // and the resize below cuts the string back to those 8.
  std::string out(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                    sodium_base64_VARIANT_ORIGINAL);
  out.resize(std::strlen(out.c_str()));
  return out;
}

Result<std::string> fromBase64(std::string_view text) {
  // Four characters carry at most three bytes, and the extra 3 leaves room for an incomplete
  // group: 8 characters get a buffer of 9 and decode to at most 6 bytes. The true length arrives
  // in len.
  std::string out(text.size() / 4 * 3 + 3, '\0');
  size_t len = 0;
  // The first nullptr means no character may be skipped, not even a line break; the last one asks
  // for no end position, which makes sodium fail on trailing characters it did not decode.
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), text.data(), text.size(), nullptr,
                        &len, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0) {
    return Error{"the file data is not valid base64"};
  }
  out.resize(len);
  return out;
}

Result<Unit> removeTree(const std::string& path) {
  struct stat st {};
  // lstat does not follow links, so a link inside the tree is itself unlinked and the folder it
  // points to stays untouched.
  if (lstat(path.c_str(), &st) != 0) return osError("cannot remove", path);
  if (S_ISDIR(st.st_mode)) {
    DIR* dir = opendir(path.c_str());
    if (!dir) return osError("cannot remove", path);
    // The names are collected and the folder closed before anything is deleted. Deleting does not
    // disturb the listing, and a deep tree does not pile up open descriptors.
    std::vector<std::string> names;
    while (auto* entry = readdir(dir)) {
      std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    closedir(dir);
    for (const auto& name : names) {
      auto removed = removeTree(path + "/" + name);
      // The first failure ends the whole removal; what was deleted before it stays deleted.
      if (!removed.ok()) return removed;
    }
    if (rmdir(path.c_str()) != 0) return osError("cannot remove", path);
    return okStatus();
  }
  if (unlink(path.c_str()) != 0) return osError("cannot remove", path);
  return okStatus();
}

// A file job that runs this long is stuck (a hung mount, say): far past any
// read or write of a world file on a working disk, short enough that a save
// queued behind it still goes through while the user waits.
constexpr std::chrono::milliseconds stuckFileJob{2000};

// Milliseconds since the epoch, cut to whole ones: 12 s and 345678900 ns give 12345.
double mtimeMs(const struct stat& st) {
  return static_cast<double>(st.st_mtim.tv_sec) * 1000.0 + static_cast<double>(st.st_mtim.tv_nsec / 1000000);
}

}  // namespace

namespace ops {

Result<std::string> readBytes(const std::string& path, uint64_t maxBytes) {
  // Without O_NONBLOCK opening a named pipe waits for a writer that may never come.
  Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.fd < 0) return osError("cannot read", path);
  struct stat st {};
  // The status comes from the open descriptor, so the type and size checked belong to the very
  // file that is read, even if the name is replaced meanwhile.
  if (fstat(fd.fd, &st) != 0) return osError("cannot read", path);
  // Opening a folder for reading succeeds, so errno holds nothing useful here and EISDIR is given
  // by hand.
  if (S_ISDIR(st.st_mode)) return osError("cannot read", path, EISDIR);
  if (!S_ISREG(st.st_mode)) return Error{"cannot read " + path + ": it is not a regular file"};
  auto tooLarge = [&] {
    return Error{"cannot read " + path + ": the file is larger than " + std::to_string(maxBytes / (1024 * 1024)) +
                 " MiB"};
  };
  // A file of exactly maxBytes is still accepted.
  if (static_cast<uint64_t>(st.st_size) > maxBytes) return tooLarge();
  std::string out;
  // The size only saves reallocations; the loop reads until the end of the file, whatever length
  // was reported.
  out.reserve(static_cast<size_t>(st.st_size));
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd.fd, buffer, sizeof buffer);
    if (n < 0) {
      // A signal interrupted the read before any data came, so it is simply repeated.
      if (errno == EINTR) continue;
      return osError("cannot read", path);
    }
    if (n == 0) break;
    out.append(buffer, static_cast<size_t>(n));
    if (out.size() > maxBytes) return tooLarge();  // grew while being read
  }
  return out;
}

Result<Unit> writeBytesAtomically(const std::string& path, std::string_view bytes) {
  if (auto err = files::writeAtomically(path, bytes)) return osError("cannot write", path, err.value());
  return okStatus();
}

Result<Json> stat(const std::string& path) {
  struct stat st {};
  // Describes the name itself: for a link, isSymlink is true, isFile and isDirectory are false,
  // and size and mtime are the link's own.
  if (lstat(path.c_str(), &st) != 0) return osError("cannot read the status of", path);
  return Json{{"isFile", S_ISREG(st.st_mode)},
              {"isDirectory", S_ISDIR(st.st_mode)},
              {"isSymlink", S_ISLNK(st.st_mode)},
              {"size", static_cast<long long>(st.st_size)},
              {"mtime", mtimeMs(st)}};
}

Result<Json> readDir(const std::string& path) {
  DIR* dir = opendir(path.c_str());
  if (!dir) return osError("cannot list", path);
  Json entries = Json::array();
  while (auto* entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat st {};
    // An entry can vanish between the listing and this call. It is still listed then, with all
    // three flags false.
    bool known = fstatat(dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0;
    entries.push_back({{"name", validUtf8(name)},
                       {"isFile", known && S_ISREG(st.st_mode)},
                       {"isDirectory", known && S_ISDIR(st.st_mode)},
                       {"isSymlink", known && S_ISLNK(st.st_mode)}});
  }
  closedir(dir);
  return entries;
}

Result<Unit> makeDir(const std::string& path, bool recursive) {
  if (!recursive) {
    // Without recursive an existing folder is an error, and so is a missing parent.
    if (mkdir(path.c_str(), 0777) != 0) return osError("cannot create the folder", path);
    return okStatus();
  }
  // Creates each level from the top: "/a/b/c" makes "/a", "/a/b" and then "/a/b/c". The search
  // starts at 1 to pass over the leading slash, and npos makes substr return the whole path for
  // the last round.
  for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    std::string part = path.substr(0, slash);
    if (mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) return osError("cannot create the folder", part);
    if (slash == std::string::npos) break;
  }
  struct stat st {};
  // EEXIST was accepted above even where a plain file holds the name, so the end result is checked
  // here. The global stat follows links, which lets a link to a folder count; the bare name would
  // find ops::stat.
  if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return osError("cannot create the folder", path, ENOTDIR);
  return okStatus();
}

Result<Unit> remove(const std::string& path, bool recursive) {
  if (recursive) return removeTree(path);
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) return osError("cannot remove", path);
  // rmdir refuses a folder that is not empty, so without recursive no contents are lost.
  if ((S_ISDIR(st.st_mode) ? rmdir(path.c_str()) : unlink(path.c_str())) != 0) return osError("cannot remove", path);
  return okStatus();
}

}  // namespace ops

FsService::FsService(std::shared_ptr<FileScope> scope)
    : scope_(std::move(scope)), worker_(std::make_shared<services::SerialWorker>(stuckFileJob)) {
  // sodium_init returns 1 when the library is already set up, so only a negative value is a
  // failure.
  if (sodium_init() < 0) std::abort();
}

using Job = std::function<Result<Json>(const FileScope&, const std::string&)>;

// The handlers capture the scope and the worker as shared pointers and use nothing of the service
// object itself, so they keep working if it is destroyed first.
void FsService::registerCommands(const services::AddCommand& add) {
  // Each command reads its arguments at once and queues the disk work. A command that
  // changes the disk is never left behind when stuck: a save must not land after a later one.
  using Stuck = services::SerialWorker::Stuck;
  auto queued = [&](std::string_view name, auto work, Stuck stuck = Stuck::leave) {
    add(name, [scope = scope_, worker = worker_, work, stuck, cmd = std::string(name)](const Invocation& call,
                                                                                       Responder responder) {
      // Runs on the calling thread. Bad arguments are rejected right here and never enter the
      // queue.
      auto job = work(call);
      if (!job.ok()) return responder.reject(job.error());
      // The command's registered name goes along with the job because it is the key
      // FileScope::check looks up in the scope table.
      worker->post([scope, cmd, job = std::move(job.value()), responder] { responder.answer(job(*scope, cmd)); },
                   stuck);
    });
  };

  queued("read_text_file", [](const Invocation& call) -> Result<Job> {
    auto path = args::string(call, "path");
    if (!path.ok()) return Error{path.error()};
    return Job([path = path.value()](const FileScope& scope, const std::string& cmd) -> Result<Json> {
      auto real = scope.check(cmd, path);
      if (!real.ok()) return Error{real.error()};
      auto bytes = ops::readBytes(real.value());
      if (!bytes.ok()) return Error{bytes.error()};
      // The text is answered as a JSON string, which must be UTF-8. The message names the path the
      // page asked for, not the resolved one.
      if (!isValidUtf8(bytes.value())) return Error{"the file is not valid UTF-8 text: " + path};
      return Json(std::move(bytes.value()));
    });
  });

  queued("read_file", [](const Invocation& call) -> Result<Job> {
    auto path = args::string(call, "path");
    if (!path.ok()) return Error{path.error()};
    // Only the presence of a body counts, not its content. It is noted now so that the job need
    // not hold the call.
    bool raw = call.body != nullptr;
    return Job([path = path.value(), raw](const FileScope& scope, const std::string& cmd) -> Result<Json> {
      auto real = scope.check(cmd, path);
      if (!real.ok()) return Error{real.error()};
      auto bytes = ops::readBytes(real.value());
      if (!bytes.ok()) return Error{bytes.error()};
      if (raw) return Json::binary(Json::binary_t::container_type(bytes.value().begin(), bytes.value().end()));
      return Json(toBase64(bytes.value()));
    });
  });

  queued(
      "write_file",
      [](const Invocation& call) -> Result<Job> {
        auto path = args::string(call, "path");
        if (!path.ok()) return Error{path.error()};
        // Over the byte path the body is the file; otherwise `data` carries it as base64.
        std::shared_ptr<const std::string> body = call.body;
        std::string data;
        if (!body) {
          auto text = args::string(call, "data");
          if (!text.ok()) return Error{text.error()};
          data = std::move(text.value());
        }
        return Job([path = path.value(), data = std::move(data), body](const FileScope& scope,
                                                                       const std::string& cmd) -> Result<Json> {
          auto real = scope.check(cmd, path);
          if (!real.ok()) return Error{real.error()};
          // Decoding waits until the scope has agreed and happens on the worker, so a large save
          // does not hold up the main thread.
          auto bytes = body ? Result<std::string>(*body) : fromBase64(data);
          if (!bytes.ok()) return Error{bytes.error()};
          auto written = ops::writeBytesAtomically(real.value(), bytes.value());
          if (!written.ok()) return Error{written.error()};
          return Json(nullptr);
        });
      },
      Stuck::wait);

  queued(
      "mkdir",
      [](const Invocation& call) -> Result<Job> {
        auto path = args::string(call, "path");
        if (!path.ok()) return Error{path.error()};
        auto recursive = args::optionalBoolean(call, "recursive");
        if (!recursive.ok()) return Error{recursive.error()};
        // A missing recursive counts as false; a value of the wrong type was already rejected
        // above.
        return Job([path = path.value(), rec = recursive.value().value_or(false)](
                       const FileScope& scope, const std::string& cmd) -> Result<Json> {
          auto real = scope.check(cmd, path);
          if (!real.ok()) return Error{real.error()};
          auto made = ops::makeDir(real.value(), rec);
          if (!made.ok()) return Error{made.error()};
          return Json(nullptr);
        });
      },
      Stuck::wait);

  // A command on one path: "path" is checked against the scope on the worker, then
  // `op` runs on the real path. A link in the last place is followed or kept as `last` says.
  auto onePath = [&](std::string_view name, LastName last, auto op) {
    queued(name, [op, last](const Invocation& call) -> Result<Job> {
      auto path = args::string(call, "path");
      if (!path.ok()) return Error{path.error()};
      return Job([path = path.value(), op, last](const FileScope& scope, const std::string& cmd) -> Result<Json> {
        auto real = scope.check(cmd, path, last);
        if (!real.ok()) return Error{real.error()};
        return op(real.value());
      });
    });
  };

  onePath("read_dir", LastName::follow, [](const std::string& real) -> Result<Json> { return ops::readDir(real); });
  // stat, rename, remove and exists act on a link itself, not on what it points to.
  onePath("stat", LastName::keep, [](const std::string& real) -> Result<Json> { return ops::stat(real); });

  queued(
      "rename",
      [](const Invocation& call) -> Result<Job> {
        auto from = args::string(call, "oldPath");
        if (!from.ok()) return Error{from.error()};
        auto to = args::string(call, "newPath");
        if (!to.ok()) return Error{to.error()};
        return Job(
            [from = from.value(), to = to.value()](const FileScope& scope, const std::string& cmd) -> Result<Json> {
              // Both names must lie in the scope of "rename", otherwise a file could be moved out
              // of it or into it. The source is checked first, so its error is the one reported
              // when both fail.
              auto realFrom = scope.check(cmd, from, LastName::keep);
              if (!realFrom.ok()) return Error{realFrom.error()};
              auto realTo = scope.check(cmd, to, LastName::keep);
              if (!realTo.ok()) return Error{realTo.error()};
              // The system call replaces an existing file at the new name and fails across file
              // systems; that failure is passed on, with no copy tried instead.
              if (::rename(realFrom.value().c_str(), realTo.value().c_str()) != 0)
                return osError("cannot rename", from);
              return Json(nullptr);
            });
      },
      Stuck::wait);

  queued(
      "remove",
      [](const Invocation& call) -> Result<Job> {
        auto path = args::string(call, "path");
        if (!path.ok()) return Error{path.error()};
        auto recursive = args::optionalBoolean(call, "recursive");
        if (!recursive.ok()) return Error{recursive.error()};
        return Job([path = path.value(), rec = recursive.value().value_or(false)](
                       const FileScope& scope, const std::string& cmd) -> Result<Json> {
          // With the last link kept, the link's own place must be in scope, and removing it leaves
          // its target alone.
          auto real = scope.check(cmd, path, LastName::keep);
          if (!real.ok()) return Error{real.error()};
          auto removed = ops::remove(real.value(), rec);
          if (!removed.ok()) return Error{removed.error()};
          return Json(nullptr);
        });
      },
      Stuck::wait);

  // A path outside the scope is answered with an error, not with false. A dangling link counts as
  // existing.
  onePath("exists", LastName::keep, [](const std::string& real) -> Result<Json> {
    struct stat st {};
    return Json(lstat(real.c_str(), &st) == 0);
  });
}

}  // namespace vorn::shell::fs
