#pragma once
// Files whose contents are not on this computer (cloud placeholders that
// reading would download). Linux file systems keep no such files, so the live
// answer is always no; tests install a probe of their own to reach the code
// that refuses them.

#include <functional>
#include <memory>
#include <string>

namespace ostrin::platform {

using DatalessProbe = std::function<bool(const std::string& path)>;

// Whether the item at path is such a placeholder.
bool isDataless(const std::string& path);

// Puts a probe in place for its own lifetime and restores the previous one
// when it ends. Meant for tests; probes nest.
class ScopedDatalessProbe {
 public:
  explicit ScopedDatalessProbe(DatalessProbe probe);
  ~ScopedDatalessProbe();
  ScopedDatalessProbe(const ScopedDatalessProbe&) = delete;
  ScopedDatalessProbe& operator=(const ScopedDatalessProbe&) = delete;

 private:
  std::shared_ptr<const DatalessProbe> previous_;
};

}  // namespace ostrin::platform
