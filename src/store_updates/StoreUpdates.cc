/*
 * Answers both update commands at once with the same fixed error, whatever state, id or install
 * flag they are given.
 */
#include "store_updates/StoreUpdates.h"

namespace vorn_lib::store_updates {

using vorn::shell::Error;

vorn::shell::Result<std::string> checkStoreUpdates(const StoreUpdates&) { return Error{std::string(notStoreManaged)}; }

vorn::shell::Result<std::string> storeUpdateStep(const StoreUpdates&, std::string_view, bool) {
  return Error{std::string(notStoreManaged)};
}

}  // namespace vorn_lib::store_updates
