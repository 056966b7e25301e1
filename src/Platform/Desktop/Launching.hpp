#pragma once
// Starting a desktop app the safe way and leaving it to run: the program by
// its absolute path (looked up in PATH when the entry names it bare), its
// arguments as a vector that no shell reads, in a session of its own so that
// it outlives this process and nothing of ours waits on it. Only the
// environment a desktop app needs to find its session is passed on.

#include <string>
#include <vector>

namespace ostrin::platform {

// The absolute path of a program named bare or by path: a name with "/" as
// it stands when it may be run, a bare name from the PATH folders given
// (colon-separated); empty when none may be run.
std::string programPath(const std::string& program, const std::string& searchPath);

// Starts arguments[0] (resolved with programPath against this process's PATH)
// with the arguments. 0 when it was started; otherwise the error number of
// the failure (ENOENT when there is no such program).
int launchDetached(const std::vector<std::string>& arguments);

}  // namespace ostrin::platform
