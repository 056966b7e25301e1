#include "OstrinMeaning/Encoder/EncoderRuntime.hpp"

#include <stdexcept>

namespace ostrin::meaning {

EncoderModel::~EncoderModel() = default;

EncoderRuntime::~EncoderRuntime() = default;

AbsentEncoderRuntime::~AbsentEncoderRuntime() = default;

bool AbsentEncoderRuntime::isPresent() const {
  return false;
}

std::shared_ptr<EncoderModel> AbsentEncoderRuntime::load(const std::filesystem::path&, ComputeUnits) const {
  throw std::runtime_error("this copy of Ostrin has no runtime for encoder models");
}

}  // namespace ostrin::meaning
