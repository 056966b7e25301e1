#pragma once
// How many characters of model context a run's prompts may give to a listing
// of files or apps, to the payload of tool results and to the ledger of steps
// so far, and how long a request may be. Set from the model's context size
// once it has described itself.

#include <cstddef>
#include <cstdint>
#include <functional>

namespace ostrin::engine {

struct Budget {
  // The budget of a context of 4096 tokens: a run starts with it.
  std::int64_t listing = 2211;
  std::int64_t payload = 3684;
  std::int64_t ledger = 1842;

  // 18, 30 and 15 per cent of a context of n tokens (taken as at least 2048)
  // at three characters a token.
  static Budget forContext(std::int64_t tokens);
  // Each part halved, for the one retry after a prompt did not fit.
  Budget halved() const;
  // The most characters a request may have: every prompt carries it whole,
  // beside the listing, the payload and the ledger, so it gets the ledger's
  // share. A longer request cannot be sent to the model at all.
  std::int64_t requestCharacters() const;

  bool operator==(const Budget&) const = default;
};

}  // namespace ostrin::engine

template <>
struct std::hash<ostrin::engine::Budget> {
  std::size_t operator()(const ostrin::engine::Budget& value) const noexcept;
};
