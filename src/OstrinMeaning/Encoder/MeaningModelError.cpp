#include "OstrinMeaning/Encoder/MeaningModelError.hpp"

#include <utility>

namespace ostrin::meaning {

MeaningModelError MeaningModelError::unavailable(std::string reason) {
  return MeaningModelError(std::move(reason));
}

MeaningModelError::MeaningModelError(std::string reason)
    : reason_(std::move(reason)), description_("The index's encoder is not available: " + reason_ + ".") {}

MeaningModelError::~MeaningModelError() = default;

}  // namespace ostrin::meaning
