#include "Platform/Files/DatalessFiles.hpp"

#include <mutex>
#include <utility>

namespace ostrin::platform {
namespace {

struct ProbeSlot {
  std::mutex lock;
  // None: the live probe, which knows no placeholders.
  std::shared_ptr<const DatalessProbe> probe;
};

ProbeSlot& slot() {
  static ProbeSlot instance;
  return instance;
}

std::shared_ptr<const DatalessProbe> exchangeProbe(std::shared_ptr<const DatalessProbe> probe) {
  auto& s = slot();
  std::lock_guard guard(s.lock);
  return std::exchange(s.probe, std::move(probe));
}

}  // namespace

bool isDataless(const std::string& path) {
  std::shared_ptr<const DatalessProbe> probe;
  {
    auto& s = slot();
    std::lock_guard guard(s.lock);
    probe = s.probe;
  }
  return probe && (*probe)(path);
}

ScopedDatalessProbe::ScopedDatalessProbe(DatalessProbe probe)
    : previous_(exchangeProbe(std::make_shared<const DatalessProbe>(std::move(probe)))) {}

ScopedDatalessProbe::~ScopedDatalessProbe() {
  exchangeProbe(std::move(previous_));
}

}  // namespace ostrin::platform
