#include "OstrinDesign/Style/Surface.hpp"

namespace ostrin {

CapturedGlassLook capturedGlass(bool dark) {
  if (dark) return {{1, 0.075}, {0, 0.35}, 10, 2, {1, 0.14}, 0.75};
  return {{1, 0.72}, {0, 0.10}, 8, 2, {1, 0.90}, 0.75};
}

double surfaceButtonOpacity(bool enabled) {
  return enabled ? 1.0 : 0.5;
}

}  // namespace ostrin
