#pragma once
// Takes the accounts, tokens and gift records of the older JSON files of a data folder
// into the store, once. The files stay where they are (accounts.json is renamed to
// accounts.imported.json); gift worlds stay files. Start-up only.

#include <filesystem>
#include <string>

#include "Store.h"

namespace vorn::server {

// False with a reason when a file that exists cannot be read or the store refuses.
bool importJsonOnce(Store& store, const std::filesystem::path& dataDir, std::string& problem);

}  // namespace vorn::server
