#include "OstrinAgentUI/Runs/StepGlyph.hpp"

namespace ostrin {

std::string StepGlyph::symbol(const Kind& kind) {
  switch (kind.value) {
    case Case::number:
      return kind.number <= 50 ? std::to_string(kind.number) + ".circle" : "circle";
    case Case::asking:
      return "hand.raised.circle.fill";
    case Case::running:
      return "circle.dotted";
    case Case::done:
      return "checkmark.circle.fill";
    case Case::failed:
      return "xmark.circle.fill";
    case Case::skipped:
      return "minus.circle";
    case Case::putBack:
      return "arrow.uturn.backward.circle.fill";
    case Case::howItWasDone:
      return "checklist";
  }
  return "circle";
}

std::string StepGlyph::mark(const Kind& kind) {
  switch (kind.value) {
    case Case::number:
      return kind.number <= 50 ? std::to_string(kind.number) : "○";
    case Case::asking:
      return "?";
    case Case::running:
      return "◌";
    case Case::done:
      return "✓";
    case Case::failed:
      return "✕";
    case Case::skipped:
      return "–";
    case Case::putBack:
      return "↩";
    case Case::howItWasDone:
      return "☰";
  }
  return "○";
}

StepGlyph::Style StepGlyph::style(const Kind& kind) {
  switch (kind.value) {
    case Case::number:
      return kind.quiet ? Style::secondary : Style::primary;
    case Case::asking:
      return Style::orange;
    case Case::done:
      return Style::green;
    case Case::failed:
      return Style::red;
    case Case::running:
    case Case::skipped:
    case Case::putBack:
    case Case::howItWasDone:
      return Style::secondary;
  }
  return Style::secondary;
}

std::string StepGlyph::label(const Kind& kind) {
  switch (kind.value) {
    case Case::number:
      return "Not started";
    case Case::asking:
      return "Waiting for your answer";
    case Case::running:
      return "Working";
    case Case::done:
      return "Done";
    case Case::failed:
      return "Did not work";
    case Case::skipped:
      return "Skipped";
    case Case::putBack:
      return "Undone";
    case Case::howItWasDone:
      return "Finished";
  }
  return "";
}

}  // namespace ostrin
