#pragma once
// Objects the page refers to by a resource id (an update, a downloaded
// package) until it closes them. Thread-safe.

#include <map>
#include <memory>
#include <mutex>
#include <typeinfo>

#include "shell/services/CommandSink.h"

namespace vorn::shell::resources {

inline constexpr std::string_view serviceName = "resources";

class ResourceTable {
 public:
  // Null when no such id is open or it holds another type.
  template <typename T>
  std::shared_ptr<T> get(long long rid) const {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(rid);
    if (it == entries_.end() || it->second.type != &typeid(T)) return nullptr;
    return std::static_pointer_cast<T>(it->second.value);
  }

  // Ids start at 1 and are never reused in a run.
  template <typename T>
  long long add(std::shared_ptr<T> value) {
    std::lock_guard lock(mutex_);
    long long rid = next_++;
    entries_[rid] = Entry{std::move(value), &typeid(T)};
    return rid;
  }

  // False when no such id is open.
  bool close(long long rid);
  size_t size() const;

 private:
  struct Entry {
    std::shared_ptr<void> value;
    const std::type_info* type;
  };
  mutable std::mutex mutex_;
  long long next_ = 1;
  std::map<long long, Entry> entries_;
};

// "plugin:resources|close" {rid}: releases the resource.
void registerCommands(const std::shared_ptr<ResourceTable>& table, const services::AddCommand& add);

}  // namespace vorn::shell::resources
