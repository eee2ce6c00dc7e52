#pragma once
// A private PulseAudio server with one null sink, and a recorder of that
// sink's monitor, for tests that listen to what a program plays. Test thread only.

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace vorn::testing {

class PulseServer {
 public:
  // Starts the server with its socket, state and client settings in `dir`, and
  // points this process's later children at it (PULSE_SERVER, PULSE_CLIENTCONFIG).
  explicit PulseServer(std::filesystem::path dir);
  ~PulseServer();
  PulseServer(const PulseServer&) = delete;
  PulseServer& operator=(const PulseServer&) = delete;

  // The server answers and has its null sink.
  bool ok() const { return ok_; }
  const std::filesystem::path& dir() const { return dir_; }
  // Streams playing into the sink (sink inputs that are not corked), or -1 when
  // the server cannot be asked.
  int playingStreams() const;
  // What `pactl list sink-inputs` says, for failure messages.
  std::string streams() const;

 private:
  std::filesystem::path dir_;
  pid_t pid_ = -1;
  bool ok_ = false;
};

// Records the null sink's monitor as 8 kHz mono 16-bit samples into a file.
class SinkRecorder {
 public:
  static constexpr int rateHz = 8000;
  SinkRecorder(const PulseServer& server, std::filesystem::path raw);
  ~SinkRecorder();
  SinkRecorder(const SinkRecorder&) = delete;
  SinkRecorder& operator=(const SinkRecorder&) = delete;

  // Samples are arriving.
  bool ok() const { return ok_; }
  // Samples recorded so far.
  size_t samples() const;
  // The largest absolute sample from sample `from` to sample `to`, 0 to 32768.
  int peak(size_t from, size_t to = SIZE_MAX) const;
  // Copies the recording so far into a WAV file.
  void saveWav(const std::filesystem::path& wav) const;

 private:
  std::filesystem::path raw_;
  pid_t pid_ = -1;
  bool ok_ = false;
};

}  // namespace vorn::testing
