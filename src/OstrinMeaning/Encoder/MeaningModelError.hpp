#pragma once
// The one failure of the passage encoder and its tokenizer: the encoder is
// not available here, for a reason. Shown to a person it reads "The index's
// encoder is not available: <reason>.", and the index then searches by words.

#include <exception>
#include <string>

namespace ostrin::meaning {

class MeaningModelError final : public std::exception {
 public:
  // A lower-case phrase: "the vocabulary has no [UNK], [CLS], [SEP] or [PAD]".
  static MeaningModelError unavailable(std::string reason);
  ~MeaningModelError() override;

  const std::string& reason() const { return reason_; }
  const char* what() const noexcept override { return description_.c_str(); }

  bool operator==(const MeaningModelError& other) const { return reason_ == other.reason_; }

 private:
  explicit MeaningModelError(std::string reason);

  std::string reason_;
  std::string description_;
};

}  // namespace ostrin::meaning
