/*
 * Runs pulseaudio and parec as child processes and judges what a program plays from the raw file
 * parec writes. The server's constructor puts its socket into this process's environment, and
 * pactl, parec and programs started later inherit it, so the server has to exist before the
 * recorder and the program under test. Both constructors wait up to 30 s for proof of work and
 * keep the outcome for ok(). Sample positions are indexes into a growing file, so a count taken
 * earlier marks where a later peak search begins.
 */
#include "PulseServer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <utility>
#include <vector>

#include "Program.h"

namespace vorn::testing {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

using Env = std::vector<std::pair<std::string, std::string>>;

// Runs `argv` with stdout and stderr to /dev/null and its environment plus `env`.
pid_t spawn(std::vector<std::string> argv, const Env& env) {
  pid_t pid = fork();
  if (pid == 0) {
    int null = open("/dev/null", O_RDWR);
    if (null >= 0) {
      dup2(null, 0);
      dup2(null, 1);
      dup2(null, 2);
    }
    // Set after the fork, so HOME and the runtime folders change for the child alone.
    for (const auto& [k, v] : env) setenv(k.c_str(), v.c_str(), 1);
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    execvp(args[0], args.data());
    // _exit skips the exit handlers and stdio buffers copied from the parent. A program that
    // cannot be run therefore still yields a valid pid, and the failure shows as a time-out in the
    // caller's wait.
    _exit(127);
  }
  return pid;
}

void end(pid_t pid) {
  // kill() with -1 or 0 would signal whole groups of processes instead of one child.
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  // Once waitpid has reaped the child its pid may be reused, so SIGKILL must not follow.
  if (eventually([&] { return waitpid(pid, nullptr, WNOHANG) == pid; }, 2s)) return;
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

// The standard output of a pactl command against the server in the environment.
std::string pactl(const std::string& args, bool& ok) {
  std::string out;
  FILE* p = popen(("pactl " + args + " 2>/dev/null").c_str(), "r");
  if (!p) {
    ok = false;
    return out;
  }
  char buf[4096];
  size_t n = 0;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  ok = pclose(p) == 0;
  return out;
}

// Reads samples [from, to), two bytes each: `from` 8000 starts at byte 16000. A range past the end
// gives fewer samples or none, and a half-written last sample is dropped.
std::vector<int16_t> readSamples(const fs::path& raw, size_t from, size_t to) {
  std::ifstream in(raw, std::ios::binary);
  in.seekg(static_cast<std::streamoff>(from * 2));
  std::vector<int16_t> out;
  int16_t s = 0;
  for (size_t i = from; i < to && in.read(reinterpret_cast<char*>(&s), 2); ++i) out.push_back(s);
  return out;
}

}  // namespace

PulseServer::PulseServer(fs::path dir) : dir_(std::move(dir)) {
  fs::remove_all(dir_);
  fs::create_directories(dir_);
  fs::path socket = dir_ / "native";
  // Clients never start a server of their own: one that cannot reach this one fails.
  std::ofstream(dir_ / "client.conf") << "autospawn = no\ndefault-server = unix:" << socket.string() << "\n";
  setenv("PULSE_SERVER", ("unix:" + socket.string()).c_str(), 1);
  setenv("PULSE_CLIENTCONFIG", (dir_ / "client.conf").c_str(), 1);
  pid_ = spawn({"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no", "--disable-shm=yes",
                "--system=no", "-F", "/dev/null",
                "--load=module-native-protocol-unix socket=" + socket.string() + " auth-anonymous=1",
                "--load=module-null-sink sink_name=vorn_sink rate=44100"},
               {{"HOME", dir_.string()},
                {"PULSE_RUNTIME_PATH", dir_.string()},
                {"XDG_RUNTIME_DIR", dir_.string()},
                {"PULSE_STATE_PATH", dir_.string()}});
  // Waits for the sink by name, since the recorder needs its monitor. `answered` is read after
  // pactl() has set it, which the order of && guarantees.
  ok_ = pid_ > 0 && eventually(
                        [&] {
                          bool answered = false;
                          return pactl("list short sinks", answered).find("vorn_sink") != std::string::npos && answered;
                        },
                        30s);
}

PulseServer::~PulseServer() {
  end(pid_);
  unsetenv("PULSE_SERVER");
  unsetenv("PULSE_CLIENTCONFIG");
  std::error_code ec;
  fs::remove_all(dir_, ec);
}

int PulseServer::playingStreams() const {
  bool answered = false;
  std::string list = pactl("list sink-inputs", answered);
  if (!answered) return -1;
  int playing = 0;
  for (auto at = list.find("Corked: no"); at != std::string::npos; at = list.find("Corked: no", at + 1)) ++playing;
  return playing;
}

std::string PulseServer::streams() const {
  bool answered = false;
  std::string list = pactl("list sink-inputs", answered);
  return answered ? list : "(the server did not answer)";
}

SinkRecorder::SinkRecorder(const PulseServer& server, fs::path raw) : raw_(std::move(raw)) {
  pid_ = spawn({"parec", "-d", "vorn_sink.monitor", "--format=s16le", "--rate=" + std::to_string(rateHz),
                "--channels=1", "--raw", "--latency-msec=50", raw_.string()},
               {});
  ok_ = pid_ > 0 && server.ok() && eventually([&] { return samples() > 0; }, 30s);
}

SinkRecorder::~SinkRecorder() { end(pid_); }

size_t SinkRecorder::samples() const {
  std::error_code ec;
  auto size = fs::file_size(raw_, ec);
  // A missing file counts as 0, and an odd byte is rounded away: 5 bytes are 2 samples.
  return ec ? 0 : static_cast<size_t>(size / 2);
}

int SinkRecorder::peak(size_t from, size_t to) const {
  int peak = 0;
  // As int, -32768 becomes 32768, which int16_t cannot hold. An empty range gives 0, the same as
  // silence.
  for (int16_t s : readSamples(raw_, from, to)) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

void SinkRecorder::saveWav(const fs::path& wav) const {
  auto samples = readSamples(raw_, 0, SIZE_MAX);
  fs::create_directories(wav.parent_path());
  std::ofstream out(wav, std::ios::binary);
  auto put32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto put16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 8000 samples give 16000 data bytes, 16036 here
  // and a file of 16044.
  put32(36 + bytes);
  out.write("WAVEfmt ", 8);
  put32(16);
  put16(1);  // PCM
  put16(1);  // mono
  put32(rateHz);
  put32(rateHz * 2);
  put16(2);
  put16(16);
  out.write("data", 4);
  put32(bytes);
  out.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

}  // namespace vorn::testing
