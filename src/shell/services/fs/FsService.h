#pragma once
// The file commands ("plugin:fs|..."), each limited to its scope. Arguments
// are read on the main thread; the disk work runs on a serial worker, in the
// order the page asked, and answers through the responder. A job stuck on the
// disk is left behind rather than holding back the ones after it.
//
//   read_text_file {path}              -> text (UTF-8); a regular file of at most maxReadBytes
//   read_file      {path}              -> base64 of the bytes; the same limits
//   write_file     {path, data}        -> null; data is base64; replaces atomically
//   mkdir          {path, recursive?}  -> null
//   read_dir       {path}              -> [{name, isFile, isDirectory, isSymlink}]
//   stat           {path}              -> {isFile, isDirectory, isSymlink, size, mtime}
//   rename         {oldPath, newPath}  -> null
//   remove         {path, recursive?}  -> null
//   exists         {path}              -> boolean
//
// Over the byte path (Invocation::body set), write_file takes the body as the
// file and read_file answers the raw bytes; the scope checks are the same.

#include <cstdint>
#include <memory>

#include "shell/services/CommandSink.h"
#include "shell/services/SerialWorker.h"
#include "shell/services/fs/FileScope.h"

namespace vorn::shell::fs {

inline constexpr std::string_view serviceName = "fs";

// The largest file read_file and read_text_file read, bytes (32 MiB): the
// world-file limit of the page's library readers.
inline constexpr uint64_t maxReadBytes = 32ull * 1024 * 1024;

class FsService {
 public:
  explicit FsService(std::shared_ptr<FileScope> scope);

  // Main thread.
  void registerCommands(const services::AddCommand& add);

  FileScope& scope() { return *scope_; }

 private:
  std::shared_ptr<FileScope> scope_;
  std::shared_ptr<services::SerialWorker> worker_;
};

// The file operations themselves, on resolved paths. Any thread.
namespace ops {
// Regular files only (never a pipe, device or socket), refused past `maxBytes`
// before anything is read.
Result<std::string> readBytes(const std::string& path, uint64_t maxBytes = maxReadBytes);
Result<Unit> writeBytesAtomically(const std::string& path, std::string_view bytes);
Result<Json> stat(const std::string& path);
Result<Json> readDir(const std::string& path);
Result<Unit> makeDir(const std::string& path, bool recursive);
Result<Unit> remove(const std::string& path, bool recursive);
}  // namespace ops

}  // namespace vorn::shell::fs
