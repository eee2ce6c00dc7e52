/*
 * Replaces files whole and reads them back, checking the size before memory is set aside for the
 * content.
 */
#include "DataFiles.h"

#include <fstream>
#include <system_error>

#include "files/writeAtomically.h"

namespace vorn::server {

bool writeFileAtomic(const std::filesystem::path& path, std::string_view text) {
  std::error_code ec;
  // The error is dropped here: if the folder is still missing, the write below fails and reports
  // it.
  std::filesystem::create_directories(path.parent_path(), ec);
  return !files::writeAtomically(path.string(), text, 0644);
}

std::optional<std::string> readFileCapped(const std::filesystem::path& path, std::size_t maxBytes) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  auto size = std::filesystem::file_size(path, ec);
  if (ec || size > maxBytes) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text(size, '\0');
  in.read(text.data(), static_cast<std::streamsize>(size));
  // A file that shrank since its size was taken gives nothing, not a text padded with zeros.
  if (static_cast<std::size_t>(in.gcount()) != size) return std::nullopt;
  return text;
}

}  // namespace vorn::server
