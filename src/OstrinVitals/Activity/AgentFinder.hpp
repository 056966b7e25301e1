#pragma once
// Recognises the AI agent programs among the processes of an activity sample
// (coding agents in a terminal or an editor, chat apps, programs that run
// models locally), groups each agent's processes into sessions, a root and
// the processes under it, and adds up what they cost the computer. A program
// is recognised by its path or name; one run by a script runtime (node,
// python, …) by its command line, which is read only for the person's own
// processes and never kept: the process-wide cache keeps only what each
// process was recognised as.

#include "OstrinSpec/Health/AgentsReading.hpp"
#include "OstrinSpec/Health/ProcessRow.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin::vitals::AgentFinder {

struct Known {
  std::string id;
  std::string name;
  std::string about;
  // Fragments of a program path that mark the agent's app bundle.
  std::vector<std::string> apps;
  // Program file names, compared whole and case-sensitively.
  std::vector<std::string> executables;
  // Fragments of a program path.
  std::vector<std::string> paths;
  // Fragments of a command-line argument, for agents run by a script runtime.
  std::vector<std::string> arguments;
};

// In the order of recognition.
const std::vector<Known>& known();
// Whether a program's file name marks a script runtime.
bool isRuntime(std::string_view baseName);

// The first known agent the process is; arguments (the program first) are
// looked at only for a process run by a script runtime.
const Known* match(std::string_view name, const std::optional<std::string>& path,
                   const std::optional<std::vector<std::string>>& arguments);

// The command line of a process from its /proc/<pid>/cmdline text: the
// NUL-ended arguments, the program first; none when empty.
std::optional<std::vector<std::string>> parseArguments(std::string_view cmdline);

using ArgumentsReader = std::function<std::optional<std::vector<std::string>>(std::int32_t pid)>;

// The agents among the rows, their sessions busiest first, the busiest
// agent first; processors is the number of active processors.
AgentsReading reading(const std::vector<ProcessRow>& rows, std::int64_t processors, std::uint64_t physicalMemory,
                      const ArgumentsReader& arguments);

}  // namespace ostrin::vitals::AgentFinder
