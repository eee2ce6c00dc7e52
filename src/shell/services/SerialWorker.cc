#include "shell/services/SerialWorker.h"

#include <condition_variable>
#include <deque>
#include <mutex>

namespace vorn::shell::services {

using Clock = std::chrono::steady_clock;

struct SerialWorker::State {
  std::mutex mutex;
  std::condition_variable wake;  // the runner, the watcher and the destructor wait on it
  std::deque<std::pair<std::function<void()>, Stuck>> jobs;
  bool stopping = false;
  unsigned long long active = 1;          // the runner that takes the next job
  std::optional<Clock::time_point> busy;  // when the active runner's job started, if it may be left
  bool activeGone = false;                // the active runner has ended
  unsigned leftBehind = 0;                // runners still inside a job they were left with
};

SerialWorker::SerialWorker() : state_(std::make_shared<State>()) {
  std::thread(runJobs, state_, state_->active).detach();
}

SerialWorker::SerialWorker(std::chrono::milliseconds stuckAfter) : SerialWorker() {
  watcher_ = std::thread(watch, state_, stuckAfter);
}

SerialWorker::~SerialWorker() {
  {
    std::lock_guard lock(state_->mutex);
    state_->stopping = true;
  }
  state_->wake.notify_all();
  if (watcher_.joinable()) {
    watcher_.join();
  } else {
    std::unique_lock lock(state_->mutex);
    state_->wake.wait(lock, [this] { return state_->activeGone; });
  }
}

void SerialWorker::post(std::function<void()> job, Stuck stuck) {
  {
    std::lock_guard lock(state_->mutex);
    state_->jobs.emplace_back(std::move(job), stuck);
  }
  state_->wake.notify_all();
}

void SerialWorker::runJobs(std::shared_ptr<State> s, unsigned long long runner) {
  std::unique_lock lock(s->mutex);
  for (;;) {
    s->wake.wait(lock, [&] { return s->stopping || !s->jobs.empty(); });
    if (s->jobs.empty()) break;  // stopping, and nothing is left
    auto [job, stuck] = std::move(s->jobs.front());
    s->jobs.pop_front();
    if (stuck == Stuck::leave) s->busy = Clock::now();
    s->wake.notify_all();
    lock.unlock();
    job();
    job = nullptr;  // what the job held goes before the lock is taken again
    lock.lock();
    if (s->active != runner) {  // left behind: another runner took over meanwhile
      --s->leftBehind;
      s->wake.notify_all();
      return;
    }
    s->busy.reset();
  }
  s->activeGone = true;
  s->wake.notify_all();
}

void SerialWorker::watch(std::shared_ptr<State> s, std::chrono::milliseconds stuckAfter) {
  std::unique_lock lock(s->mutex);
  while (!(s->stopping && s->activeGone)) {
    if (s->busy && !s->jobs.empty() && s->leftBehind < maxLeftBehind) {
      auto due = *s->busy + stuckAfter;
      if (Clock::now() < due) {
        s->wake.wait_until(lock, due);
        continue;
      }
      ++s->leftBehind;
      s->busy.reset();
      s->active += 1;
      std::thread(runJobs, s, s->active).detach();
      continue;
    }
    s->wake.wait(lock);
  }
}

}  // namespace vorn::shell::services
