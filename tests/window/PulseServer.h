#pragma once
// A private PulseAudio server with one null sink, and a recorder of that
// sink's monitor, for tests that listen to what a program plays. Test thread only.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace vorn::testing {

class PulseServer {
 public:
  // Starts the server with its socket and state in `dir`.
  explicit PulseServer(std::filesystem::path dir);
  ~PulseServer();
  bool ok() const { return ok_; }
  // The value for PULSE_SERVER.
  std::string address() const;
  const std::filesystem::path& dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
  pid_t pid_ = -1;
  bool ok_ = false;
};

// Records the null sink's monitor as 8 kHz mono 16-bit samples into a file.
class SinkRecorder {
 public:
  SinkRecorder(const PulseServer& server, std::filesystem::path raw);
  ~SinkRecorder();
  bool ok() const { return pid_ > 0; }
  // Samples recorded so far.
  size_t samples() const;
  // The largest absolute sample from sample `from` on, 0 to 32768.
  int peakSince(size_t from) const;
  // Copies the recording so far into a WAV file.
  void saveWav(const std::filesystem::path& wav) const;

 private:
  std::filesystem::path raw_;
  pid_t pid_ = -1;
};

}  // namespace vorn::testing
