#pragma once
// Text into a fixed-width vector of floats, so that the index can find
// passages and queries by meaning. It owns the compiled text-embedding model,
// run by the encoder's runtime, and the word-piece tokenizer that prepares
// the model's input. Everything is fixed when it is made; one prediction runs
// at a time, and the fixed facts are read from any thread.

#include "OstrinMeaning/Encoder/EncoderRuntime.hpp"
#include "OstrinMeaning/Tokenizer/WordPieceTokenizer.hpp"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin::meaning {

class PassageEncoder {
 public:
  // Whether an encoder can be made here: the runtime is present and the
  // bundle in the folders holds the model. Loads nothing.
  static bool isAvailable(const EncoderRuntime& runtime, const std::vector<std::filesystem::path>& folders);
  // An encoder from the bundle's model and vocabulary. Throws MeaningModelError.
  static std::unique_ptr<PassageEncoder> load(ComputeUnits units, const EncoderRuntime& runtime,
                                              const std::vector<std::filesystem::path>& folders);

  // Throws MeaningModelError, each with its reason: no model at the path,
  // the vocabulary's own, a model that cannot be loaded, one without the
  // inputs "input_ids" and "attention_mask" and the output "embedding", one
  // that accepts no input length of 3 or more, one whose width is unknown.
  PassageEncoder(const std::filesystem::path& model, const std::filesystem::path& vocabulary, ComputeUnits units,
                 const EncoderRuntime& runtime);
  PassageEncoder(const PassageEncoder&) = delete;
  PassageEncoder& operator=(const PassageEncoder&) = delete;

  // "coreml;", the encoder's name, ";d", the width, ";wordpiece-uncased-" and
  // the vocabulary's size: the signature of the vectors it makes.
  const std::string& identifier() const { return identifier_; }
  std::int64_t dimension() const { return dimension_; }
  ComputeUnits computeUnits() const { return computeUnits_; }
  // The input lengths the model accepts, ascending.
  const std::vector<std::int64_t>& lengths() const { return lengths_; }

  // The model's vector of the text, trimmed of white space; none for a text
  // with nothing else, and none when the model's output is missing, of
  // another width or not finite. Throws what the runtime throws.
  std::optional<std::vector<float>> encode(std::string_view text);
  // The ids encode would give the model before padding, for the untrimmed text.
  std::vector<std::int32_t> tokenIDs(std::string_view text) const;
  // The model's input: the ids padded to length, and a mask of ones under
  // the ids and zeros under the padding.
  static Features features(const std::vector<std::int32_t>& ids, std::int64_t length, std::int32_t padding);

 private:
  std::string identifier_;
  std::int64_t dimension_ = 0;
  ComputeUnits computeUnits_;
  std::vector<std::int64_t> lengths_;
  WordPieceTokenizer tokenizer_;
  std::shared_ptr<EncoderModel> model_;
  std::mutex predicting_;
};

}  // namespace ostrin::meaning
