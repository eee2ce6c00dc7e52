/*
 * Checks that the owning wrappers for GLib objects and boxed values give back their references.
 * Both tests watch the release itself, one through a weak pointer and one through a counting free
 * function.
 */
#include "shell/glib/GObjectRef.h"

#include <gio/gio.h>
#include <gtest/gtest.h>

namespace vorn::shell {
namespace {

TEST(GObjectRef, DropsItsReferenceWhenTheOwnerGoes) {
  GObject* object = G_OBJECT(g_memory_input_stream_new());
  // GLib sets `object` to null once the last reference is dropped, so a leaked one leaves it set.
  g_object_add_weak_pointer(object, reinterpret_cast<gpointer*>(&object));
  {
    auto borrowed = retain(object);  // a second reference
    auto owned = adopt(object);      // takes over the first
  }
  EXPECT_EQ(object, nullptr) << "an owner kept its reference";
}

TEST(GObjectRef, FreesABoxedValueOnceWithItsOwnFunction) {
  int freed = 0;
  {
    GBytesRef bytes(g_bytes_new_with_free_func(
        "abc", 3, [](gpointer n) { ++*static_cast<int*>(n); }, &freed));
    auto stream = adopt(g_memory_input_stream_new_from_bytes(bytes.get()));
    bytes.reset();
    EXPECT_EQ(freed, 0) << "freed while the stream still held the bytes";
  }
  EXPECT_EQ(freed, 1);
}

}  // namespace
}  // namespace vorn::shell
