#pragma once
// Reaching a folder from a trusted place without being led astray. A path is
// judged (inside the allowed folders, not a link) at one moment and acted on
// at another; a folder on the way that is swapped for a symbolic link in
// between must not send the act elsewhere. So the act starts from an anchor,
// a folder trusted as it is (an allowed folder, the holding folder, a trash
// folder), and every name below it is walked without following any link:
// openat2 with RESOLVE_BENEATH and RESOLVE_NO_SYMLINKS where the kernel has
// it, one O_NOFOLLOW step at a time where it does not. The caller then acts
// with the *at calls on the folder it got.

#include "Platform/Files/FileDescriptor.hpp"

#include <string>
#include <vector>

namespace ostrin::platform {

struct AnchoredFolder {
  // An O_PATH descriptor of the folder; closed when the error is not 0.
  FileDescriptor folder;
  // For openParent: the last component of the path, to act on with *at calls.
  std::string name;
  // 0, or the error number: ELOOP when a link lies on the way, EACCES when
  // no anchor holds the path.
  int error = 0;
};

// Opens the folder at path (absolute, without ".", ".." or empty
// components), walked from the longest anchor that holds it. With no anchors
// at all the folder is opened by its path as it stands.
AnchoredFolder openFolder(const std::vector<std::string>& anchors, const std::string& path);

// Opens the folder that holds path, in the same way, and names the last
// component. The root "/" has no parent: EINVAL.
AnchoredFolder openParent(const std::vector<std::string>& anchors, const std::string& path);

// Whether path equals folder or lies below it ("/" holds every path).
bool liesWithin(const std::string& path, const std::string& folder);

}  // namespace ostrin::platform
