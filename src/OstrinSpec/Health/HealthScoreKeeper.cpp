#include "OstrinSpec/Health/HealthScoreKeeper.hpp"

#include <chrono>
#include <cmath>

namespace ostrin {

std::optional<HealthScore> HealthScoreKeeper::update(const VitalsSnapshot& snapshot) {
  const Date moment = snapshot.at;
  // A reading from before the history (a clock set back) starts it anew.
  if (!samples.empty() && samples.back().at > moment) samples.clear();
  samples.push_back(VitalsSample::fromSnapshot(snapshot));
  const Date oldest = moment - std::chrono::seconds(60);
  std::erase_if(samples, [&](const VitalsSample& sample) { return sample.at < oldest; });
  if (shown && looked && *looked <= moment) {
    if (std::chrono::duration<double>(moment - *looked).count() < interval - 0.05) return std::nullopt;
    looked = moment;
    auto score = HealthScore::fromSnapshot(snapshot, samples);
    const auto difference = std::llabs(score.value - shown->value);
    if (difference == 1 && std::fabs(score.exact - static_cast<double>(shown->value)) < step) return std::nullopt;
    if (difference == 0 && score.penalties == shown->penalties) return std::nullopt;
    shown = std::move(score);
    return shown;
  }
  shown = HealthScore::fromSnapshot(snapshot, samples);
  looked = moment;
  return shown;
}

HealthScore HealthScoreKeeper::settle(std::int64_t value, const VitalsSnapshot& snapshot) {
  const Date moment = snapshot.at;
  std::erase_if(samples, [&](const VitalsSample& sample) { return sample.at < moment; });
  if (samples.empty() || samples.back().at != moment) samples.push_back(VitalsSample::fromSnapshot(snapshot));
  auto worked = HealthScore::fromSnapshot(snapshot, samples);
  HealthScore settled;
  settled.value = value;
  if (value < 100) settled.penalties = std::move(worked.penalties);
  settled.exact = static_cast<double>(value);
  shown = settled;
  looked = moment;
  return settled;
}

}  // namespace ostrin
