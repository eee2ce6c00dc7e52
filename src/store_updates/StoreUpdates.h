#pragma once
// The store-managed update channel, which this platform does not have: every
// query answers that no store manages the installation. Any thread.

#include <string_view>

#include "shell/core/Result.h"

namespace vorn_lib::store_updates {

inline constexpr std::string_view notStoreManaged = "This installation does not use Microsoft Store updates.";

// Managed state registered with the shell; on this platform it holds nothing.
struct StoreUpdates {};

inline bool updatesManagedByStore() { return false; }

// Both asynchronous commands fail at once with the sentence above.
vorn::shell::Result<std::string> checkStoreUpdates(const StoreUpdates& state);
vorn::shell::Result<std::string> storeUpdateStep(const StoreUpdates& state, std::string_view id, bool install);

// Forgets an offered update; with no store there is none, and nothing happens.
inline void dismissStoreUpdate(const StoreUpdates&, std::string_view) {}

}  // namespace vorn_lib::store_updates
