/*
 * Makes a uniquely named folder under /tmp for a test and deletes it with its contents when the
 * object goes.
 */
#pragma once
// A throw-away home folder for file tests.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace vorn::shell::testing {

class TempHome {
 public:
  TempHome() {
    char pattern[] = "/tmp/vorn-home-XXXXXX";
    root_ = mkdtemp(pattern);
    // Links are resolved, so paths built from here match resolved ones even where /tmp is a link.
    root_ = std::filesystem::canonical(root_).string();
  }
  ~TempHome() {
    // The overload with an error code keeps the destructor from throwing.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  const std::string& path() const { return root_; }
  std::string operator/(const std::string& rel) const { return root_ + "/" + rel; }

  void write(const std::string& rel, const std::string& text) const {
    auto full = std::filesystem::path(root_) / rel;
    std::filesystem::create_directories(full.parent_path());
    std::ofstream(full, std::ios::binary) << text;
  }

 private:
  std::string root_;
};

}  // namespace vorn::shell::testing
