#include "OstrinMeaning/Encoder/PassageEncoder.hpp"

#include "OstrinMeaning/Encoder/MeaningModelError.hpp"
#include "OstrinMeaning/Encoder/MeaningResources.hpp"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <system_error>

namespace ostrin::meaning {
namespace {

// The key of the model's metadata entry that names the encoder.
constexpr const char* encoderNameKey = "encoderName";

const FeatureDescription* feature(const std::vector<FeatureDescription>& features, std::string_view name) {
  const auto found =
      std::find_if(features.begin(), features.end(), [&](const FeatureDescription& f) { return f.name == name; });
  return found == features.end() ? nullptr : &*found;
}

const MultiArray* embeddingOf(const Features& outputs) {
  const auto found = outputs.find("embedding");
  return found == outputs.end() ? nullptr : &found->second;
}

// The text without white space (line ends included) at either end.
std::string_view trimmed(std::string_view text) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  const auto length = static_cast<std::int32_t>(text.size());
  std::optional<std::int32_t> first;
  std::int32_t last = 0;
  for (std::int32_t at = 0; at < length;) {
    const std::int32_t begin = at;
    UChar32 c = 0;
    U8_NEXT(bytes, at, length, c);
    if (c >= 0 && u_hasBinaryProperty(c, UCHAR_WHITE_SPACE)) continue;
    if (!first) first = begin;
    last = at;
  }
  if (!first) return {};
  return text.substr(static_cast<std::size_t>(*first), static_cast<std::size_t>(last - *first));
}

// The vocabulary's tokenizer, once a model is known to be at its path.
WordPieceTokenizer tokenizerBeside(const std::filesystem::path& model, const std::filesystem::path& vocabulary) {
  std::error_code error;
  if (!std::filesystem::exists(model, error)) {
    throw MeaningModelError::unavailable("the encoder model is missing at " + model.filename().string());
  }
  return WordPieceTokenizer::contentsOf(vocabulary);
}

}  // namespace

bool PassageEncoder::isAvailable(const EncoderRuntime& runtime, const std::vector<std::filesystem::path>& folders) {
  if (!runtime.isPresent()) return false;
  try {
    MeaningResources::url(MeaningResources::encoderName, MeaningResources::encoderExtension, folders);
    return true;
  } catch (const MeaningModelError&) {
    return false;
  }
}

std::unique_ptr<PassageEncoder> PassageEncoder::load(ComputeUnits units, const EncoderRuntime& runtime,
                                                     const std::vector<std::filesystem::path>& folders) {
  const auto model = MeaningResources::url(MeaningResources::encoderName, MeaningResources::encoderExtension, folders);
  const auto vocabulary =
      MeaningResources::url(MeaningResources::vocabularyName, MeaningResources::vocabularyExtension, folders);
  return std::make_unique<PassageEncoder>(model, vocabulary, units, runtime);
}

PassageEncoder::PassageEncoder(const std::filesystem::path& model, const std::filesystem::path& vocabulary,
                               ComputeUnits units, const EncoderRuntime& runtime)
    : computeUnits_(units), tokenizer_(tokenizerBeside(model, vocabulary)) {
  try {
    model_ = runtime.load(model, units);
  } catch (const std::exception& failure) {
    throw MeaningModelError::unavailable("the encoder model cannot be loaded (" + std::string(failure.what()) + ")");
  }

  const ModelDescription description = model_->description();
  const auto* ids = feature(description.inputs, "input_ids");
  const auto* embedding = feature(description.outputs, "embedding");
  if (ids == nullptr || !ids->multiArray || feature(description.inputs, "attention_mask") == nullptr ||
      embedding == nullptr || !embedding->multiArray) {
    throw MeaningModelError::unavailable("the encoder model does not have the inputs and output the index expects");
  }

  for (const auto& shape : ids->multiArray->enumeratedShapes) {
    if (!shape.empty()) lengths_.push_back(shape.back());
  }
  if (lengths_.empty() && !ids->multiArray->shape.empty()) lengths_.push_back(ids->multiArray->shape.back());
  std::erase_if(lengths_, [](std::int64_t length) { return length < 3; });
  std::sort(lengths_.begin(), lengths_.end());
  if (lengths_.empty()) throw MeaningModelError::unavailable("the encoder model accepts no usable input length");

  const auto& shape = embedding->multiArray->shape;
  if (!shape.empty() && shape.back() > 0) {
    dimension_ = shape.back();
  } else {
    // The model does not say: one trial shows how wide its vector is.
    try {
      const auto outputs =
          model_->predict(features({tokenizer_.classify, tokenizer_.separator}, lengths_.front(), tokenizer_.padding));
      if (const auto* vector = embeddingOf(outputs)) dimension_ = static_cast<std::int64_t>(vector->count());
    } catch (const std::exception&) {
      dimension_ = 0;
    }
    if (dimension_ <= 0) {
      throw MeaningModelError::unavailable("the encoder model does not say how wide its vector is");
    }
  }

  const auto named = description.metadata.find(encoderNameKey);
  const std::string name = named != description.metadata.end() ? named->second : model.stem().string();
  identifier_ = "coreml;" + name + ";d" + std::to_string(dimension_) + ";wordpiece-uncased-" +
                std::to_string(tokenizer_.vocabulary.size());
}

std::optional<std::vector<float>> PassageEncoder::encode(std::string_view text) {
  const auto words = trimmed(text);
  if (words.empty()) return std::nullopt;
  const auto ids = tokenizer_.encode(words, lengths_.back());
  const auto fits = std::find_if(lengths_.begin(), lengths_.end(),
                                 [&](std::int64_t length) { return length >= static_cast<std::int64_t>(ids.size()); });
  const std::int64_t length = fits != lengths_.end() ? *fits : lengths_.back();
  const Features inputs = features(ids, length, tokenizer_.padding);

  Features outputs;
  {
    const std::lock_guard one(predicting_);
    outputs = model_->predict(inputs);
  }
  const MultiArray* embedding = embeddingOf(outputs);
  if (embedding == nullptr || static_cast<std::int64_t>(embedding->count()) != dimension_) return std::nullopt;
  std::vector<float> vector;
  if (const auto* floats = std::get_if<std::vector<float>>(&embedding->values)) {
    vector = *floats;
  } else {
    vector.reserve(embedding->count());
    for (std::size_t i = 0; i < embedding->count(); ++i) vector.push_back(embedding->floatAt(i));
  }
  if (!std::all_of(vector.begin(), vector.end(), [](float value) { return std::isfinite(value); })) {
    return std::nullopt;
  }
  return vector;
}

std::vector<std::int32_t> PassageEncoder::tokenIDs(std::string_view text) const {
  return tokenizer_.encode(text, lengths_.back());
}

Features PassageEncoder::features(const std::vector<std::int32_t>& ids, std::int64_t length, std::int32_t padding) {
  const auto size = static_cast<std::size_t>(length);
  std::vector<std::int32_t> padded(size, padding);
  std::vector<std::int32_t> mask(size, 0);
  for (std::size_t i = 0; i < std::min(size, ids.size()); ++i) {
    padded[i] = ids[i];
    mask[i] = 1;
  }
  return Features{{"input_ids", MultiArray{{1, length}, std::move(padded)}},
                  {"attention_mask", MultiArray{{1, length}, std::move(mask)}}};
}

}  // namespace ostrin::meaning
