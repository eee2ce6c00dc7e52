#pragma once
// Owns one reference to a GObject and drops it when the owner goes. Used on
// whatever thread may use the object.

#include <glib-object.h>

#include <memory>

namespace vorn::shell {

struct GObjectUnref {
  void operator()(gpointer object) const {
    if (object) g_object_unref(object);
  }
};

template <typename T>
using GObjectRef = std::unique_ptr<T, GObjectUnref>;

// Takes over a reference the caller already holds (a "transfer full" result).
template <typename T>
GObjectRef<T> adopt(T* object) {
  return GObjectRef<T>(object);
}

}  // namespace vorn::shell
