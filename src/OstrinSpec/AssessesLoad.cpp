#include "OstrinSpec/AssessesLoad.hpp"

namespace ostrin {

AssessesLoad::~AssessesLoad() = default;

}  // namespace ostrin
