#include "Subcommands.hpp"

#include "OstrinSpec/Coding/CodingError.hpp"
#include "OstrinSpec/Coding/JSONValue.hpp"

#include <array>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

namespace ostrin::dev {
namespace {

// All of standard input, read in large blocks: through a stream synced with
// C's input it would come one character at a time.
std::optional<std::string> standardInput() {
  std::string input;
  std::array<char, 1 << 16> block{};
  while (const std::size_t length = std::fread(block.data(), 1, block.size(), stdin)) input.append(block.data(), length);
  if (std::ferror(stdin)) return std::nullopt;
  return input;
}

}  // namespace

int runJSON(Arguments arguments) {
  if (!arguments.empty()) {
    std::cerr << "ostrin-dev json: takes no arguments; give the document on standard input.\n";
    return 2;
  }
  const auto input = standardInput();
  if (!input) {
    std::cerr << "ostrin-dev json: standard input could not be read.\n";
    return 2;
  }
  try {
    std::cout << JSONValue::parse(*input).jsonText() << "\n";
    return 0;
  } catch (const CodingError& error) {
    std::cerr << "ostrin-dev json: " << error.what() << "\n";
    return 2;
  }
}

}  // namespace ostrin::dev
