#pragma once
// The code that tells the web search relay which installation is searching:
// 32 lower-case hexadecimal digits from the secure random source, made once
// and kept, readable by the owner only, in one file. Every read goes to the
// file; racing first uses, in this process or others, settle on one code.

#include <string>

namespace ostrin::egress {

struct InstallCode {
  std::string file;

  bool operator==(const InstallCode&) const = default;

  // The code, made and kept first when the file holds none. Throws
  // std::runtime_error when the code cannot be kept; its text is a sentence.
  std::string value() const;
};

}  // namespace ostrin::egress
