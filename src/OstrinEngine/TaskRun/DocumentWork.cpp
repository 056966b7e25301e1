#include "OstrinEngine/TaskRun/DocumentWork.hpp"

namespace ostrin::engine {

DocumentWork::~DocumentWork() = default;

}  // namespace ostrin::engine
