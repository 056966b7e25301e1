#include "OstrinSpec/Runs/FollowUp.hpp"

#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"
#include "OstrinSpec/Language/RequestWords.hpp"

#include <algorithm>
#include <array>
#include <string_view>

namespace ostrin {
namespace {

constexpr std::size_t mostChoices = 4;

// Words too common in names to tell candidates apart.
bool isCommonNameWord(std::string_view word) {
  static constexpr std::array<std::string_view, 4> common{"ltd", "inc", "the", "and"};
  return std::find(common.begin(), common.end(), word) != common.end();
}

std::vector<std::string> commaParts(const std::string& label) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= label.size()) {
    const std::size_t comma = std::min(label.find(',', start), label.size());
    const std::string_view part = trimmingSpaces(std::string_view(label).substr(start, comma - start));
    if (!part.empty()) parts.emplace_back(part);
    start = comma + 1;
  }
  return parts;
}

std::string joined(const std::vector<std::string>& items, std::size_t from, std::size_t to, std::string_view glue) {
  std::string text;
  for (std::size_t i = from; i < to; ++i) {
    if (i > from) text += glue;
    text += items[i];
  }
  return text;
}

FollowUp::Option optionFor(const std::string& label, const std::string& replacing) {
  const auto parts = commaParts(label);
  FollowUp::Option option;
  option.with = parts.empty() ? label : parts.front();
  if (parts.size() <= 1) {
    option.label = option.with;
  } else {
    option.label = parts.front() + " (" + joined(parts, 1, parts.size(), ", ") + ")";
  }
  const std::string replaced = lowercased(replacing);
  option.words.push_back(lowercased(option.with));
  for (auto& word : RequestWords::words(label)) {
    if (characterCount(word) > 2 && word != replaced && !isCommonNameWord(word))
      option.words.push_back(std::move(word));
  }
  option.replacing = replacing;
  return option;
}

}  // namespace

std::vector<FollowUp::Option> FollowUp::Option::choices(const std::vector<std::string>& labels,
                                                        const std::string& replacing) {
  std::vector<Option> options;
  const std::size_t count = std::min(labels.size(), mostChoices);
  for (std::size_t i = 0; i < count; ++i) options.push_back(optionFor(labels[i], replacing));
  return options;
}

std::string orList(const std::vector<std::string>& words) {
  if (words.size() <= 1) return joined(words, 0, words.size(), "");
  return joined(words, 0, words.size() - 1, ", ") + " or " + words.back();
}

void encode(Encoder& encoder, const FollowUp::Join& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("slot", value.slot);
    o.field("glue", value.glue);
    o.field("cues", value.cues);
    o.field("replacing", value.replacing);
  });
}

void decode(const Decoder& decoder, FollowUp::Join& value) {
  const auto o = decoder.object();
  value.slot = o.get<std::string>("slot");
  value.glue = o.get<std::string>("glue");
  value.cues = o.get<std::vector<std::string>>("cues");
  value.replacing = o.get<std::optional<std::string>>("replacing");
}

void encode(Encoder& encoder, const FollowUp::Option& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("label", value.label);
    o.field("words", value.words);
    o.field("replacing", value.replacing);
    o.field("with", value.with);
  });
}

void decode(const Decoder& decoder, FollowUp::Option& value) {
  const auto o = decoder.object();
  value.label = o.get<std::string>("label");
  value.words = o.get<std::vector<std::string>>("words");
  value.replacing = o.get<std::string>("replacing");
  value.with = o.get<std::string>("with");
}

void encode(Encoder& encoder, const FollowUp& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("question", value.question);
    o.field("request", value.request);
    o.field("joins", value.joins);
    o.field("options", value.options);
  });
}

void decode(const Decoder& decoder, FollowUp& value) {
  const auto o = decoder.object();
  value.question = o.get<std::string>("question");
  value.request = o.get<std::string>("request");
  value.joins = o.get<std::vector<FollowUp::Join>>("joins");
  value.options = o.get<std::vector<FollowUp::Option>>("options");
}

}  // namespace ostrin

std::size_t std::hash<ostrin::FollowUp::Join>::operator()(const ostrin::FollowUp::Join& value) const noexcept {
  return ostrin::hashFields(value.slot, value.glue, value.cues, value.replacing);
}

std::size_t std::hash<ostrin::FollowUp::Option>::operator()(const ostrin::FollowUp::Option& value) const noexcept {
  return ostrin::hashFields(value.label, value.words, value.replacing, value.with);
}

std::size_t std::hash<ostrin::FollowUp>::operator()(const ostrin::FollowUp& value) const noexcept {
  return ostrin::hashFields(value.question, value.request, value.joins, value.options);
}
