#pragma once
// Why no images were made, with the sentence shown to the person. Image
// makers throw it; two problems are the same when their cases are.

#include <cstddef>
#include <exception>
#include <functional>
#include <string_view>

namespace ostrin {

class ImageMakingProblem : public std::exception {
 public:
  enum class Kind {
    unavailable,
    notSupported,
    unsupportedLanguage,
    notInFront,
    unsupportedPicture,
    faceTooSmall,
    needsAPerson,
    closed,
    alreadyOpen,
    windowOnly,
    cancelled,
    failed
  };

  explicit ImageMakingProblem(Kind kind) : kind_(kind) {}

  Kind kind() const { return kind_; }
  // The sentence for the person.
  std::string_view message() const { return message(kind_); }
  static std::string_view message(Kind kind);
  const char* what() const noexcept override;

  bool operator==(const ImageMakingProblem& other) const { return kind_ == other.kind_; }

 private:
  Kind kind_;
};

}  // namespace ostrin

template <>
struct std::hash<ostrin::ImageMakingProblem> {
  std::size_t operator()(const ostrin::ImageMakingProblem& value) const noexcept {
    return std::hash<ostrin::ImageMakingProblem::Kind>{}(value.kind());
  }
};
