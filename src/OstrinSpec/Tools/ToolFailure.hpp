#pragma once
// The failure a tool throws: a kind that tells the engine how to treat it
// (a transient one is tried once more) and whole sentences, written for the
// model, that name the item, say what is wrong and what to do next.

#include "OstrinSpec/Coding/RawValues.hpp"

#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <utility>

namespace ostrin {

class ToolFailure : public std::exception {
 public:
  enum class Kind { notFound, precondition, refused, permission, invalid, transient, unavailable, declined };

  ToolFailure(Kind kind, std::string message) : kind(kind), message(std::move(message)) {}
  ~ToolFailure() override;

  const char* what() const noexcept override;

  bool operator==(const ToolFailure& other) const { return kind == other.kind && message == other.message; }

  Kind kind;
  std::string message;
};

template <>
struct RawValues<ToolFailure::Kind> {
  static constexpr std::array<std::string_view, 8> texts{"notFound", "precondition", "refused",     "permission",
                                                         "invalid",  "transient",    "unavailable", "declined"};
};

}  // namespace ostrin

template <>
struct std::hash<ostrin::ToolFailure> {
  std::size_t operator()(const ostrin::ToolFailure& value) const noexcept;
};
