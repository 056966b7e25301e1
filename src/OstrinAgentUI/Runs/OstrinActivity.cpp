#include "OstrinAgentUI/Runs/OstrinActivity.hpp"

namespace ostrin {

OstrinActivity& OstrinActivity::shared() {
  static OstrinActivity* const activity = new OstrinActivity();
  return *activity;
}

void OstrinActivity::report(const void* model, bool working) {
  const bool before = isWorking();
  if (working) {
    working_.insert(model);
  } else {
    working_.erase(model);
  }
  if (isWorking() != before) emit isWorkingChanged();
}

}  // namespace ostrin
