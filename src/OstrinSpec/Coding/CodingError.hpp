#pragma once
// The failure of reading or writing JSON: text that is not JSON, or JSON that
// does not have a record's form. The message is a whole sentence; where the
// problem sits at a key, the sentence names it, and path() holds it alone.

#include <stdexcept>
#include <string>

namespace ostrin {

class CodingError : public std::runtime_error {
 public:
  explicit CodingError(const std::string& message, std::string path = {})
      : std::runtime_error(message), path_(std::move(path)) {}

  // Where in the document the problem is, as keys and [indices]
  // ("steps[2].move.from"); empty for the document itself.
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace ostrin
