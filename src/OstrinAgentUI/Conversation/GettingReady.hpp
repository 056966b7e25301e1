#pragma once
// Since when the on-device model has been getting ready, kept in the
// program's settings store (the sandbox's own in a sandbox) so the progress
// line counts from the download's start, and forgotten once the model is
// ready so the next download counts afresh.

#include "OstrinSpec/Coding/Date.hpp"

#include <string>

namespace ostrin {

class SettingsStore;

namespace GettingReady {

inline const std::string key = "agentGettingReadySince";

// The stored start when it is a time not after now and less than 48 hours
// old; otherwise now, which is stored.
Date gettingReadySince(Date now, SettingsStore& settings);
void forgetGettingReadySince(SettingsStore& settings);

}  // namespace GettingReady

}  // namespace ostrin
