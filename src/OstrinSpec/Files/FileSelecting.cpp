#include "OstrinSpec/Files/FileSelecting.hpp"

namespace ostrin {

FileSelecting::~FileSelecting() = default;

}  // namespace ostrin
