#pragma once
// The shared corner radii and the colours of the drawn surfaces every card,
// tile, panel and button face sits on, so that the whole window has one look.

#include <array>

namespace ostrin {

namespace CornerRadius {
inline constexpr double small = 8;
inline constexpr double medium = 12;
inline constexpr double row = 14;
inline constexpr double tile = 16;
inline constexpr double large = 18;
inline constexpr double card = 20;
}  // namespace CornerRadius

// A grey or white with an opacity, as the views draw it.
struct SurfaceTint {
  double white = 1;    // 0 black, 1 white
  double opacity = 1;
  bool operator==(const SurfaceTint&) const = default;
};

// The raised surface drawn without any system material, for each scheme:
// its fill, the shadow under it and the hairline border over it.
struct CapturedGlassLook {
  SurfaceTint fill;
  SurfaceTint shadow;
  double shadowRadius = 0;
  double shadowOffset = 0;
  SurfaceTint border;
  double borderWidth = 0.75;
  bool operator==(const CapturedGlassLook&) const = default;
};

CapturedGlassLook capturedGlass(bool dark);

// The recessed surface inside cards fills at this opacity, with a border only
// at increased contrast.
inline constexpr double insetSurfaceOpacity = 0.7;
// A disabled surface button is drawn at half opacity.
double surfaceButtonOpacity(bool enabled);

}  // namespace ostrin
