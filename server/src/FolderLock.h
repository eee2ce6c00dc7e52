#pragma once
// Holds a data folder for one server process: an exclusive flock on a lock file inside it,
// kept for the life of the object and let go by the system when the process dies, however
// it dies. Any thread.

#include <filesystem>
#include <string>

namespace vorn::server {

class FolderLock {
 public:
  FolderLock() = default;
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Takes the folder; false with a plain reason when another process holds it or the lock
  // file cannot be made.
  bool take(const std::filesystem::path& folder, std::string& problem);

 private:
  int fd_ = -1;
};

}  // namespace vorn::server
