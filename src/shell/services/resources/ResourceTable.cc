/*
 * Drops table entries by id, also on the page's request; the command handler shares ownership of
 * the table.
 */
#include "shell/services/resources/ResourceTable.h"

#include "shell/core/Args.h"

namespace vorn::shell::resources {

bool ResourceTable::close(long long rid) {
  std::lock_guard lock(mutex_);
  // Releases only the table's reference. If it is the last, the destructor runs under mutex_ and
  // must not call the table.
  return entries_.erase(rid) > 0;
}

size_t ResourceTable::size() const {
  std::lock_guard lock(mutex_);
  return entries_.size();
}

void registerCommands(const std::shared_ptr<ResourceTable>& table, const services::AddCommand& add) {
  add("close", [table](const Invocation& call, Responder r) {
    auto rid = args::integer(call, "rid");
    if (!rid.ok()) return r.reject(rid.error());
    if (!table->close(rid.value())) return r.reject("no resource with id " + std::to_string(rid.value()));
    r.resolve(nullptr);
  });
}

}  // namespace vorn::shell::resources
