#include "PulseServer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

#include "Program.h"

namespace vorn::testing {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr int recordRateHz = 8000;

// Runs `argv` with stdout to `out` (or /dev/null) and its environment plus `env`.
pid_t spawn(std::vector<std::string> argv, const fs::path& out, const std::vector<std::pair<std::string, std::string>>& env) {
  pid_t pid = fork();
  if (pid == 0) {
    int fd = open(out.empty() ? "/dev/null" : out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) dup2(fd, 1);
    int null = open("/dev/null", O_WRONLY);
    if (null >= 0) dup2(null, 2);
    for (const auto& [k, v] : env) setenv(k.c_str(), v.c_str(), 1);
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  return pid;
}

void end(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  for (int i = 0; i < 100; ++i) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return;
    std::this_thread::sleep_for(20ms);
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

std::vector<int16_t> readSamples(const fs::path& raw, size_t from) {
  std::ifstream in(raw, std::ios::binary);
  in.seekg(static_cast<std::streamoff>(from * 2));
  std::vector<int16_t> out;
  int16_t s = 0;
  while (in.read(reinterpret_cast<char*>(&s), 2)) out.push_back(s);
  return out;
}

}  // namespace

PulseServer::PulseServer(fs::path dir) : dir_(std::move(dir)) {
  fs::remove_all(dir_);
  fs::create_directories(dir_);
  pid_ = spawn({"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no", "--disable-shm=yes",
                "-F", "/dev/null",
                "--load=module-native-protocol-unix socket=" + (dir_ / "native").string() + " auth-anonymous=1",
                "--load=module-null-sink sink_name=vorn_sink rate=44100"},
               {}, {{"HOME", dir_.string()}, {"PULSE_RUNTIME_PATH", dir_.string()}, {"XDG_RUNTIME_DIR", dir_.string()}});
  ok_ = pid_ > 0 && eventually([&] { return fs::exists(dir_ / "native"); }, 20s);
}

PulseServer::~PulseServer() { end(pid_); }

std::string PulseServer::address() const { return "unix:" + (dir_ / "native").string(); }

SinkRecorder::SinkRecorder(const PulseServer& server, fs::path raw) : raw_(std::move(raw)) {
  pid_ = spawn({"parec", "-d", "vorn_sink.monitor", "--format=s16le", "--rate=" + std::to_string(recordRateHz),
                "--channels=1", "--raw", "--latency-msec=50"},
               raw_, {{"PULSE_SERVER", server.address()}});
}

SinkRecorder::~SinkRecorder() { end(pid_); }

size_t SinkRecorder::samples() const {
  std::error_code ec;
  auto size = fs::file_size(raw_, ec);
  return ec ? 0 : static_cast<size_t>(size / 2);
}

int SinkRecorder::peakSince(size_t from) const {
  int peak = 0;
  for (int16_t s : readSamples(raw_, from)) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

void SinkRecorder::saveWav(const fs::path& wav) const {
  auto samples = readSamples(raw_, 0);
  std::ofstream out(wav, std::ios::binary);
  auto put32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto put16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  put32(36 + bytes);
  out.write("WAVEfmt ", 8);
  put32(16);
  put16(1);
  put16(1);
  put32(recordRateHz);
  put32(recordRateHz * 2);
  put16(2);
  put16(16);
  out.write("data", 4);
  put32(bytes);
  out.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

}  // namespace vorn::testing
