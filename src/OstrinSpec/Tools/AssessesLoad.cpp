#include "OstrinSpec/Tools/AssessesLoad.hpp"

namespace ostrin {

AssessesLoad::~AssessesLoad() = default;

}  // namespace ostrin
