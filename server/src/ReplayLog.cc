/*
 * Packs frames end to end into blocks and notes where each one ends, so reading them back needs no
 * separators.
 */
#include "ReplayLog.h"

#include <algorithm>
#include <cstring>

namespace vorn::server {

namespace {
constexpr std::size_t blockBytes = 1024 * 1024;  // large enough to be mapped and unmapped whole
}

void ReplayLog::append(std::string_view frame) {
  if (blocks_.empty() || blocks_.back().capacity - blocks_.back().used < frame.size()) {
    Block b;
    // A frame is never split over two blocks, so one above 1 MiB gets a block of its own size.
    b.capacity = std::max(blockBytes, frame.size());
    b.data = std::make_unique_for_overwrite<char[]>(b.capacity);
    blocks_.push_back(std::move(b));
  }
  Block& b = blocks_.back();
  std::memcpy(b.data.get() + b.used, frame.data(), frame.size());
  b.used += frame.size();
  b.ends.push_back(static_cast<std::uint32_t>(b.used));
  ++count_;
  bytes_ += frame.size();
}

void ReplayLog::clear() {
  // The swap frees the blocks and the vector's own storage, which clear() would keep.
  std::vector<Block>().swap(blocks_);
  count_ = 0;
  bytes_ = 0;
}

void ReplayLog::forEach(const std::function<void(std::string_view)>& visit) const {
  for (const Block& b : blocks_) {
    std::size_t start = 0;
    // Frames of 10 and 5 bytes leave the ends 10 and 15, read back as bytes 0-9 and 10-14.
    for (std::uint32_t end : b.ends) {
      visit(std::string_view(b.data.get() + start, end - start));
      start = end;
    }
  }
}

}  // namespace vorn::server
