#include "OstrinSpec/Model/ModelError.hpp"

#include <type_traits>
#include <utility>

namespace ostrin {
namespace {

std::string describe(const ModelError::Kind& kind) {
  return std::visit(
      [](const auto& failure) -> std::string {
        using Case = std::decay_t<decltype(failure)>;
        if constexpr (std::is_same_v<Case, ModelError::ContextExceeded>) {
          return "The request takes " + std::to_string(failure.count) + " tokens, more than the model’s limit of " +
                 std::to_string(failure.limit) + ".";
        } else if constexpr (std::is_same_v<Case, ModelError::Truncated>) {
          return "The answer was cut off at " + std::to_string(failure.limit) + " tokens.";
        } else if constexpr (std::is_same_v<Case, ModelError::RateLimited>) {
          return "The model is busy with other requests. Try again in a moment.";
        } else {
          // The other cases carry their own sentence.
          return failure.text;
        }
      },
      kind);
}

}  // namespace

ModelError::ModelError(Kind kind) : kind_(std::move(kind)), description_(describe(kind_)) {}

}  // namespace ostrin
