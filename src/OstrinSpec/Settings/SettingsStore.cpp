#include "OstrinSpec/Settings/SettingsStore.hpp"

namespace ostrin {

SettingsStore::~SettingsStore() = default;

}  // namespace ostrin
