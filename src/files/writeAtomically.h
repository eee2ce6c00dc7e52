#pragma once
// Replacing a file's contents all at once. Any thread; no GLib, so the server
// links it too.

#include <sys/types.h>

#include <string>
#include <string_view>
#include <system_error>

namespace vorn::files {

// Writes `bytes` to a fresh temporary file beside `path` (created exclusively,
// never through a link), syncs it and renames it over `path`. A file being
// replaced keeps its mode with `addedMode` added; a new one gets `newMode` and
// `addedMode` less the umask. On failure
// the old file is whole, no temporary file is left, and the error comes back;
// an empty error_code means success.
std::error_code writeAtomically(const std::string& path, std::string_view bytes, mode_t newMode = 0666,
                                mode_t addedMode = 0);

}  // namespace vorn::files
