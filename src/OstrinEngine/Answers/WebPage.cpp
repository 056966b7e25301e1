#include "OstrinEngine/Answers/WebPage.hpp"

#include "OstrinSpec/Coding/Hashing.hpp"

std::size_t std::hash<ostrin::engine::WebPage>::operator()(const ostrin::engine::WebPage& value) const noexcept {
  return ostrin::hashFields(value.title, value.address);
}
