#include "OstrinTools/Changes/FileWork.hpp"

namespace ostrin::tools {

const char* Cancelled::what() const noexcept {
  return "cancelled";
}

}  // namespace ostrin::tools
