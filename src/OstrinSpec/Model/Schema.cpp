#include "OstrinSpec/Model/Schema.hpp"

#include "OstrinSpec/Coding/Hashing.hpp"

namespace ostrin {
namespace {

struct CaseHash {
  std::size_t operator()(const Schema::Choice& c) const { return hashOf(c.options); }
  std::size_t operator()(const Schema::Array& a) const { return hashFields(*a.element, a.min, a.max); }
  std::size_t operator()(const Schema::Object& o) const { return hashFields(o.name, o.fields); }
  std::size_t operator()(const Schema::String&) const { return 0; }
  std::size_t operator()(const Schema::Integer&) const { return 0; }
  std::size_t operator()(const Schema::Number&) const { return 0; }
  std::size_t operator()(const Schema::Boolean&) const { return 0; }
};

}  // namespace
}  // namespace ostrin

std::size_t std::hash<ostrin::Schema>::operator()(const ostrin::Schema& schema) const noexcept {
  std::size_t seed = schema.value.index();
  ostrin::hashCombine(seed, std::visit(ostrin::CaseHash{}, schema.value));
  return seed;
}

std::size_t std::hash<ostrin::Schema::Field>::operator()(const ostrin::Schema::Field& field) const noexcept {
  return ostrin::hashFields(field.name, field.description, field.schema, field.isOptional);
}
