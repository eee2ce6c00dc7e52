#pragma once
// The frontend files compiled into the program, Brotli-compressed, keyed by
// URL path ("/index.html", "/assets/index-<hash>.js"). Immutable; any thread.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "shell/core/Result.h"

namespace vorn::shell {

struct Asset {
  std::string_view path;      // URL path with its leading "/"
  const unsigned char* data;  // Brotli stream
  std::size_t size;           // compressed bytes
  std::size_t rawSize;        // bytes once decompressed
};

class AssetTable {
 public:
  explicit AssetTable(std::span<const Asset> assets);

  // Null for an unknown path. Constant time.
  const Asset* find(std::string_view path) const;
  std::span<const Asset> all() const { return assets_; }

 private:
  std::span<const Asset> assets_;
  std::unordered_map<std::string_view, const Asset*> index_;
};

// The decompressed bytes of an asset.
Result<std::string> decompress(const Asset& asset);

// The MIME type served for a path, from its extension.
std::string_view contentTypeFor(std::string_view path);

// The table built from dist/ at build time (empty in a development build).
const AssetTable& embeddedAssets();

}  // namespace vorn::shell
