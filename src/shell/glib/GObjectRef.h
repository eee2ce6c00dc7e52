#pragma once
// Owners of GLib references: one reference to a GObject, or one boxed value
// (GBytes, GUri, a WebKit user script ...) freed with its own function. Each
// drops what it holds when the owner goes. Used on whatever thread may use the
// object.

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

// Takes a reference of its own to an object the caller only borrows.
template <typename T>
GObjectRef<T> retain(T* object) {
  return GObjectRef<T>(object ? static_cast<T*>(g_object_ref(object)) : nullptr);
}

template <auto Free>
struct FreeWith {
  template <typename T>
  void operator()(T* value) const {
    if (value) Free(value);
  }
};

// A boxed value or a GLib allocation, freed with `Free`.
template <typename T, auto Free>
using GOwned = std::unique_ptr<T, FreeWith<Free>>;

using GBytesRef = GOwned<GBytes, g_bytes_unref>;
using GUriRef = GOwned<GUri, g_uri_unref>;
using GCharRef = GOwned<char, g_free>;

// Takes over a boxed value the caller already holds.
template <auto Free, typename T>
GOwned<T, Free> adoptWith(T* value) {
  return GOwned<T, Free>(value);
}

}  // namespace vorn::shell
