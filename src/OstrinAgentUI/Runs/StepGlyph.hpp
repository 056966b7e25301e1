#pragma once
// The small glyph at the start of every step line: its number while it waits,
// a hand while the run waits for the person, a turning mark while it works,
// and how it ended. The symbol names are the design's; mark is the character
// a Linux desktop draws for them with its own fonts.

#include <cstdint>
#include <string>

namespace ostrin {

struct StepGlyph {
  enum class Case { number, asking, running, done, failed, skipped, putBack, howItWasDone };
  enum class Style { primary, secondary, orange, green, red };

  struct Kind {
    Case value = Case::running;
    // For number: the step's place in the plan, and whether it is drawn quiet.
    std::int64_t number = 0;
    bool quiet = false;

    static Kind numbered(std::int64_t number, bool quiet) { return Kind{Case::number, number, quiet}; }

    bool operator==(const Kind&) const = default;
  };

  static std::string symbol(const Kind& kind);
  static std::string mark(const Kind& kind);
  static Style style(const Kind& kind);
  static std::string label(const Kind& kind);
};

}  // namespace ostrin
