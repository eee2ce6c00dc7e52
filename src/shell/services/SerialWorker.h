#pragma once
// Runs blocking jobs one after another on one background thread, in the order
// they were queued. Any thread may queue; jobs must not touch GTK or WebKit.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace vorn::shell::services {

class SerialWorker {
 public:
  SerialWorker();
  ~SerialWorker();  // finishes the queued jobs, then joins
  SerialWorker(const SerialWorker&) = delete;
  SerialWorker& operator=(const SerialWorker&) = delete;

  void post(std::function<void()> job);

 private:
  void loop();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace vorn::shell::services
