#pragma once
// Calls a function every so often on the server's threads until stopped. Any thread.

#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>

#include <chrono>
#include <functional>
#include <mutex>

namespace vorn::server {

class Sweeper {
 public:
  Sweeper(boost::asio::io_context& io, std::chrono::milliseconds every, std::function<void()> sweep);
  void start();
  void stop();

 private:
  void arm();  // with mutex_ held

  boost::asio::steady_timer timer_;
  std::chrono::milliseconds every_;
  std::function<void()> sweep_;
  std::mutex mutex_;
  bool running_ = false;
};

}  // namespace vorn::server
