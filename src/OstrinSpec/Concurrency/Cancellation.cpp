#include "OstrinSpec/Concurrency/Cancellation.hpp"

namespace ostrin {

Cancellation::~Cancellation() = default;

const char* Cancellation::what() const noexcept {
  return "The work was stopped before it finished.";
}

}  // namespace ostrin
