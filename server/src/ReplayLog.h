#pragma once
// A session's paint history as the replay frames a joiner is sent, packed into large
// blocks so that a long session costs few allocations and gives its memory back to the
// system when it is cleared. Not thread-safe: the owner serialises its use.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace vorn::server {

class ReplayLog {
 public:
  void append(std::string_view frame);
  void clear();
  // Each frame in the order appended.
  void forEach(const std::function<void(std::string_view)>& visit) const;
  std::size_t count() const { return count_; }
  std::size_t bytes() const { return bytes_; }

 private:
  struct Block {
    std::unique_ptr<char[]> data;
    std::size_t capacity = 0;
    std::size_t used = 0;
    std::vector<std::uint32_t> ends;  // where each frame in the block ends
  };
  std::vector<Block> blocks_;
  std::size_t count_ = 0;
  std::size_t bytes_ = 0;
};

}  // namespace vorn::server
