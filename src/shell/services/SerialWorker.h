#pragma once
// Runs blocking jobs one after another in the order they were queued. Any
// thread may queue; jobs must not touch GTK or WebKit.
//
// Made with `stuckAfter`, a job that has run that long while others wait is
// left to finish on its own thread, and the jobs after it go on on a fresh
// one: a file that never answers cannot hold back a save. Jobs then keep their
// order among themselves, but one left behind may finish after later ones, so
// a job whose effect must not overtake or be overtaken (a write) is posted as
// `Stuck::wait` and is never left behind.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

namespace vorn::shell::services {

class SerialWorker {
 public:
  SerialWorker();
  explicit SerialWorker(std::chrono::milliseconds stuckAfter);
  ~SerialWorker();  // finishes the queued jobs (leaving a stuck one behind), then returns
  SerialWorker(const SerialWorker&) = delete;
  SerialWorker& operator=(const SerialWorker&) = delete;

  enum class Stuck { leave, wait };
  void post(std::function<void()> job, Stuck stuck = Stuck::leave);

  // At most this many jobs are left behind at once; past it the queue waits.
  static constexpr unsigned maxLeftBehind = 16;

 private:
  struct State;
  static void runJobs(std::shared_ptr<State> state, unsigned long long runner);
  static void watch(std::shared_ptr<State> state, std::chrono::milliseconds stuckAfter);

  std::shared_ptr<State> state_;
  std::thread watcher_;
};

}  // namespace vorn::shell::services
