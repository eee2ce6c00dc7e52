/*
 * Runs a given function repeatedly on an io_context timer from start() until stop(), arming the
 * next wait only after a run ends, so runs do not overlap.
 */
#include "Sweeper.h"

namespace vorn::server {

Sweeper::Sweeper(boost::asio::io_context& io, std::chrono::milliseconds every, std::function<void()> sweep)
    : timer_(io), every_(every), sweep_(std::move(sweep)) {}

void Sweeper::start() {
  std::lock_guard lock(mutex_);
  running_ = true;
  arm();
}

void Sweeper::stop() {
  std::lock_guard lock(mutex_);
  running_ = false;
  timer_.cancel();
}

void Sweeper::arm() {
  timer_.expires_after(every_);
  timer_.async_wait([this](boost::system::error_code ec) {
    if (ec) return;
    {
      std::lock_guard lock(mutex_);
      if (!running_) return;
    }
    // Called without the lock, so the function may itself call stop().
    sweep_();
    std::lock_guard lock(mutex_);
    if (running_) arm();
  });
}

}  // namespace vorn::server
