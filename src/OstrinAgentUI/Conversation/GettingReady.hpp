#pragma once
// Since when the on-device model has been getting ready, kept in the
// program's settings so the progress line counts from the download's start,
// and forgotten once the model is ready so the next download counts afresh.

#include "OstrinSpec/Coding/Date.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace ostrin {

// The settings the program writes: the sandbox's own in a sandbox, the
// person's otherwise. Values are texts under keys.
class SettingsValues {
 public:
  virtual ~SettingsValues();
  virtual std::optional<std::string> value(std::string_view key) const = 0;
  virtual void setValue(std::string_view key, const std::string& value) = 0;
  virtual void removeValue(std::string_view key) = 0;
};

namespace GettingReady {

inline constexpr std::string_view key = "agentGettingReadySince";

// The stored start when it is a time not after now and less than 48 hours
// old; otherwise now, which is stored.
Date gettingReadySince(Date now, SettingsValues& settings);
void forgetGettingReadySince(SettingsValues& settings);

}  // namespace GettingReady

}  // namespace ostrin
