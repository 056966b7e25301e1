#pragma once
// The places below the home folder where Linux programs keep the same kinds
// of private data as the sealed places name: keys and certificates, password
// stores and keyrings, browser and mail profiles, shell histories. No tool
// may touch them and the index leaves them out.

#include <span>
#include <string_view>

namespace ostrin::platform {

// Paths relative to the home folder, components separated by "/", matched as
// the sealed places are. Places inside ".config" and ".local" need no entry:
// both folders are private as a whole.
std::span<const std::string_view> privateHomePlaces();

}  // namespace ostrin::platform
