/*
 * Looks up compiled-in assets by URL path, unpacks them and names their MIME type. The table
 * copies no asset: its index holds views and pointers into the caller's asset array, which must
 * outlive it. decompress and contentTypeFor work on their own, without a table.
 */
#include "shell/assets/AssetTable.h"

#include <brotli/decode.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace vorn::shell {

AssetTable::AssetTable(std::span<const Asset> assets) : assets_(assets) {
  for (const auto& a : assets_) {
    // An asset without a path stays in all() but cannot be found; of two with the same path the
    // first wins.
    if (!a.path.empty()) index_.emplace(a.path, &a);
  }
}

const Asset* AssetTable::find(std::string_view path) const {
  auto it = index_.find(path);
  return it == index_.end() ? nullptr : it->second;
}

Result<std::string> decompress(const Asset& asset) {
  std::string out(asset.rawSize, '\0');
  size_t size = out.size();
  auto rc = BrotliDecoderDecompress(asset.size, asset.data, &size, reinterpret_cast<uint8_t*>(out.data()));
  // size goes in as the room in out and comes back as the bytes written, so a stream shorter than
  // rawSize is caught too.
  if (rc != BROTLI_DECODER_RESULT_SUCCESS || size != asset.rawSize) {
    return Error{"asset " + std::string(asset.path) + " is damaged"};
  }
  return out;
}

std::string_view contentTypeFor(std::string_view path) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 20> types{{
      {".html", "text/html"},  {".js", "text/javascript"},    {".mjs", "text/javascript"},
      {".css", "text/css"},    {".json", "application/json"}, {".svg", "image/svg+xml"},
      {".png", "image/png"},   {".jpg", "image/jpeg"},        {".jpeg", "image/jpeg"},
      {".webp", "image/webp"}, {".ico", "image/x-icon"},      {".ttf", "font/ttf"},
      {".otf", "font/otf"},    {".woff", "font/woff"},        {".woff2", "font/woff2"},
      {".txt", "text/plain"},  {".wasm", "application/wasm"}, {".mp3", "audio/mpeg"},
      {".ogg", "audio/ogg"},   {".map", "application/json"},
  }};
  auto slash = path.rfind('/');
  auto dot = path.rfind('.');
  // A dot before the last slash belongs to a directory: "/v1.2/readme" has no extension.
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) {
    return "application/octet-stream";
  }
  std::string ext(path.substr(dot));
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const auto& [e, type] : types) {
    if (e == ext) return type;
  }
  return "application/octet-stream";
}

}  // namespace vorn::shell
