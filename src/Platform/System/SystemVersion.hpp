#pragma once
// The running operating system's name, version and build, for the answer to
// "which version am I running". On Linux the name and version come from
// os-release and the build is the kernel's release.

#include <string>
#include <string_view>

namespace ostrin::platform {

struct SystemVersion {
  // "Debian GNU/Linux".
  std::string name;
  // "12"; empty when the system gives none.
  std::string version;
  // "6.1.0-18-amd64"; empty when it cannot be read.
  std::string build;

  bool operator==(const SystemVersion&) const = default;
};

// From the text of an os-release file (NAME and VERSION_ID, quoted or not)
// and a kernel release; "Linux" when the text names no system.
SystemVersion systemVersion(std::string_view osRelease, std::string_view kernelRelease);

// Reads /etc/os-release (or /usr/lib/os-release) and the kernel's release.
SystemVersion runningSystemVersion();

}  // namespace ostrin::platform
