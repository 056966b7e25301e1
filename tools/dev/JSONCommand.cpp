#include "Subcommands.hpp"

#include "OstrinSpec/Coding/CodingError.hpp"
#include "OstrinSpec/Coding/JSONValue.hpp"

#include <iostream>
#include <iterator>
#include <string>

namespace ostrin::dev {

int runJSON(Arguments arguments) {
  if (!arguments.empty()) {
    std::cerr << "ostrin-dev json: takes no arguments; give the document on standard input.\n";
    return 2;
  }
  const std::string input{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
  try {
    std::cout << JSONValue::parse(input).jsonText() << "\n";
    return 0;
  } catch (const CodingError& error) {
    std::cerr << "ostrin-dev json: " << error.what() << "\n";
    return 2;
  }
}

}  // namespace ostrin::dev
