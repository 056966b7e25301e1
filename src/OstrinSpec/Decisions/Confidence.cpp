#include "OstrinSpec/Decisions/Confidence.hpp"

#include <algorithm>
#include <cmath>

namespace ostrin::Confidence {

std::vector<double> normalised(const std::vector<double>& probabilities) {
  double sum = 0;
  for (const double p : probabilities) sum += p;
  std::vector<double> out;
  out.reserve(probabilities.size());
  for (const double p : probabilities) {
    out.push_back(sum > 0 ? p / sum : 1.0 / static_cast<double>(probabilities.size()));
  }
  return out;
}

std::size_t mostLikely(const std::vector<double>& probabilities) {
  std::size_t top = 0;
  for (std::size_t i = 1; i < probabilities.size(); ++i) {
    if (probabilities[i] > probabilities[top]) top = i;
  }
  return top;
}

double choice(double top, std::size_t options) {
  if (options < 2) return 1;
  const double uniform = 1.0 / static_cast<double>(options);
  const double confidence = (top - uniform) / (1 - uniform);
  if (std::isnan(confidence)) return 0;
  return std::clamp(confidence, 0.0, 1.0);
}

double score(const std::vector<double>& probabilities) {
  const std::size_t n = probabilities.size();
  if (n <= 1) return 1;
  const auto m = static_cast<double>(mostLikely(probabilities));
  double spread = 0;
  for (std::size_t i = 0; i < n; ++i) spread += probabilities[i] * std::abs(static_cast<double>(i) - m);
  const double middle = static_cast<double>(n - 1) * 0.5;
  double distances = 0;
  for (std::size_t i = 0; i < n; ++i) distances += std::abs(static_cast<double>(i) - middle);
  const double baseline = distances / static_cast<double>(n);
  if (!(baseline > 0)) return 1;
  return std::max(0.0, 1 - spread / baseline);
}

double noul(double probability) {
  return std::abs(2 * probability - 1);
}

}  // namespace ostrin::Confidence
