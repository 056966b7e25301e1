#include "OstrinSpec/Images/ImageRequest.hpp"

#include "OstrinSpec/Coding/Hashing.hpp"

std::size_t std::hash<ostrin::ImageRequest>::operator()(const ostrin::ImageRequest& value) const noexcept {
  return ostrin::hashFields(value.subject, value.style, value.count, value.picture);
}
