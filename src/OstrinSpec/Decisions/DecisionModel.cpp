#include "OstrinSpec/Decisions/DecisionModel.hpp"

namespace ostrin {

DecisionModel::~DecisionModel() = default;

}  // namespace ostrin
