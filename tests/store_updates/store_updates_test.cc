/*
 * Pins the behaviour outside any store: nothing is store-managed, and both the check and the
 * update step fail with the same message.
 */
#include "store_updates/StoreUpdates.h"

#include <gtest/gtest.h>

namespace vorn_lib::store_updates {
namespace {

TEST(StoreUpdates, NoStoreManagesThisInstallation) {
  StoreUpdates state;
  EXPECT_FALSE(updatesManagedByStore());
  EXPECT_EQ(checkStoreUpdates(state).error(), "This installation does not use Microsoft Store updates.");
  EXPECT_EQ(storeUpdateStep(state, "id", true).error(), "This installation does not use Microsoft Store updates.");
}

}  // namespace
}  // namespace vorn_lib::store_updates
