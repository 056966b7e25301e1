#pragma once
// A settings store in memory, for the tests of what the agent page keeps.

#include "OstrinSpec/Settings/SettingsStore.hpp"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ostrin::fixtures {

class MemorySettings final : public SettingsStore {
 public:
  std::optional<bool> boolValue(const std::string& key) const override {
    const auto found = bools.find(key);
    return found == bools.end() ? std::nullopt : std::optional(found->second);
  }
  void setBool(bool value, const std::string& key) override { bools[key] = value; }
  std::optional<std::vector<std::string>> strings(const std::string& key) const override {
    const auto found = lists.find(key);
    return found == lists.end() ? std::nullopt : std::optional(found->second);
  }
  void setStrings(const std::vector<std::string>& values, const std::string& key) override { lists[key] = values; }

  std::map<std::string, bool> bools;
  std::map<std::string, std::vector<std::string>> lists;
};

}  // namespace ostrin::fixtures
