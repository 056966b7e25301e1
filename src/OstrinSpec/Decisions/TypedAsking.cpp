#include "OstrinSpec/Decisions/TypedAsking.hpp"

namespace ostrin {

TypedAsking::~TypedAsking() = default;

}  // namespace ostrin
