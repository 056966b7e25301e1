#include "Platform/System/ChildProcess.hpp"
#include "Platform/Documents/DocumentText.hpp"
#include "Platform/Documents/TextDecoding.hpp"

#include <unistd.h>

#include <cerrno>

namespace ostrin::platform {
namespace {

// Debian's antiword, with the mapping files it ships.
constexpr const char* program = "/usr/bin/antiword";
constexpr const char* mappings = "ANTIWORDHOME=/usr/share/antiword";

}  // namespace

DocumentText wordBinaryText(int file, std::chrono::milliseconds timeLimit, std::size_t outputLimit) {
  // The program reads the descriptor where it stands; the document starts at 0.
  if (::lseek(file, 0, SEEK_SET) != 0) return DocumentText::failed("It could not be read from its start.");
  ChildOptions options;
  options.standardInput = file;
  options.environment = {mappings};
  options.timeLimit = timeLimit;
  options.outputLimit = outputLimit;
  // UTF-8 out, each paragraph on one line, the document read from standard
  // input so that the program gets the very file that was checked.
  ChildRun run = runChild(program, {program, "-m", "UTF-8.txt", "-w", "0", "-"}, options);
  if (run.startError == ENOENT) {
    return DocumentText::failed("This computer has no reader of the older Word format (the antiword program).");
  }
  if (run.startError != 0) return DocumentText::failed("Its reader could not be started.");
  if (run.timedOut) return DocumentText::failed("Reading it took too long, so it was stopped.");
  if (!run.outputCut && run.exitCode != 0) return DocumentText::failed("It is not a Word document that can be read.");
  std::string& text = run.output;
  if (run.outputCut) {
    // The cut may have split a character; whole characters only.
    for (int drop = 0; drop < 4 && !text.empty() && !isValidUTF8(text); ++drop) text.pop_back();
  }
  if (!isValidUTF8(text)) return DocumentText::failed("Its text could not be decoded.");
  return DocumentText::read(std::move(text), !run.outputCut);
}

}  // namespace ostrin::platform
