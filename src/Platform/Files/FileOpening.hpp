#pragma once
// Opening files without being tricked by what already lies at a path: a new
// file is created only where nothing at all exists (not even a dangling
// symbolic link), and a file is read only when its own name is not a link.

#include "Platform/Files/FileDescriptor.hpp"

#include <cerrno>
#include <cstddef>
#include <span>
#include <string>

namespace ostrin::platform {

struct Opened {
  FileDescriptor descriptor;
  // 0 when the descriptor is open; otherwise the system's error number.
  int error = 0;
};

// Creates the file for writing (O_CREAT | O_EXCL | O_NOFOLLOW): fails with
// EEXIST when any item, a symbolic link included, is at the path, so an
// existing file can never be opened, truncated or changed through it.
Opened createNewFile(const std::string& path, unsigned mode = 0644);

// Opens an existing file for reading; fails with ELOOP when the path's last
// component is a symbolic link, so a link put in place after a path was
// judged is not followed.
Opened openToRead(const std::string& path);

// Opens an existing regular file for reading without following a link at
// its last component and without waiting: a FIFO or a device is opened
// non-blocking, found not to be a regular file and closed again, so reading
// can never hang on it. Fails with ELOOP for a link and with notRegularFile
// for anything but a regular file. The descriptor reads blocking as usual.
Opened openRegularFileToRead(const std::string& path);
// The same, for the entry `name` of an open folder.
Opened openRegularFileToRead(int folder, const std::string& name);

// The error openRegularFileToRead gives for a folder, FIFO, socket or device.
inline constexpr int notRegularFile = EINVAL;

// Writes every byte, going on after short writes and interruptions. Returns 0
// or the error number of the failed write.
int writeAll(const FileDescriptor& file, std::span<const std::byte> bytes);

}  // namespace ostrin::platform
