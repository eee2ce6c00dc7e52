/*
 * Compresses each file with Brotli and builds a table whose rows refer to paths and packed bytes
 * kept in static storage.
 */
#include "PackedAssets.h"

#include <brotli/encode.h>

#include <deque>
#include <vector>

namespace vorn::testing {
namespace {

std::string compress(const std::string& raw) {
  size_t size = BrotliEncoderMaxCompressedSize(raw.size());
  std::string out(size, '\0');
  BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, raw.size(),
                        reinterpret_cast<const uint8_t*>(raw.data()), &size, reinterpret_cast<uint8_t*>(out.data()));
  // The size went in as the buffer's capacity and came back as the bytes written, so the unused
  // tail is cut off.
  out.resize(size);
  return out;
}

}  // namespace

const shell::AssetTable& packAssets(const std::map<std::string, std::string>& files) {
  // Kept for the process's life: the table points into them.
  static std::deque<std::string> store;
  // Appending to a deque leaves existing elements in place, so tables from earlier calls stay
  // valid; a vector could move them.
  static std::deque<std::vector<shell::Asset>> rows;
  static std::deque<shell::AssetTable> tables;
  auto& table = rows.emplace_back();
  for (const auto& [path, raw] : files) {
    const std::string& key = store.emplace_back(path);
    const std::string& packed = store.emplace_back(compress(raw));
    // The original length is stored beside the packed one.
    table.push_back({key, reinterpret_cast<const unsigned char*>(packed.data()), packed.size(), raw.size()});
  }
  return tables.emplace_back(std::span<const shell::Asset>(table));
}

}  // namespace vorn::testing
