#pragma once
// What an earlier step of a run (or the engine itself) produced, with where it
// came from. The engine keeps these in the order produced and hands the list
// to every later tool call, which looks records up by kind or by step.

#include "OstrinSpec/Coding/Provenance.hpp"
#include "OstrinSpec/Runs/Records.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ostrin {

struct EarlierResult {
  // The producer of records the engine made itself, such as a compiled
  // request's records.
  static constexpr std::string_view kernelProducer = "kernel";

  // The index of the step that produced it; none for the engine's own records.
  std::optional<std::int64_t> step;
  // The tool's name, or kernelProducer.
  std::string producer;
  Provenance provenance = Provenance::userTyped;
  std::vector<Records> records;

  // Every batch of the given kind, each paired with the result it came from,
  // in the order of the list and of each result's batches. Kinds match as
  // exact text.
  static std::vector<std::pair<Records, EarlierResult>> recordsOfKind(std::string_view kind,
                                                                      const std::vector<EarlierResult>& earlier);
  // The last entry produced by the given step; entries without a step never match.
  static std::optional<EarlierResult> latest(std::int64_t step, const std::vector<EarlierResult>& earlier);

  bool operator==(const EarlierResult&) const = default;
};

}  // namespace ostrin

template <>
struct std::hash<ostrin::EarlierResult> {
  std::size_t operator()(const ostrin::EarlierResult& value) const noexcept;
};
