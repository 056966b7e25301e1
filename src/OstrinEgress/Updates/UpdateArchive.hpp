#pragma once
// The update archive: a plain, uncompressed list of folders and files, so
// that unpacking it can never write more than the signed bytes hold.
//
//   OSTRIN-UPDATE-ARCHIVE 1\n
//   then per entry: "<d|f> <mode, three octal digits> <size> <path length>\n"
//                   followed by the path and, for a file, its bytes
//   end\n
//
// A folder comes before anything inside it. There are no links, devices or
// other kinds, no set-id or sticky bits, and no absolute, empty, "." or ".."
// path pieces: an archive holding any of them is refused whole.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin::egress {

struct ArchiveEntry {
  enum class Kind { folder, file };
  Kind kind = Kind::file;
  // Relative, "/"-separated.
  std::string path;
  // Permission bits only (at most 0777).
  unsigned mode = 0644;
  std::string bytes;

  bool operator==(const ArchiveEntry&) const = default;
};

// Whether the path is relative and its pieces are plain names.
bool isSafeArchivePath(std::string_view path);

// The archive's entries, in order; none when any part of it breaks a rule.
std::optional<std::vector<ArchiveEntry>> readArchive(std::string_view bytes);

// Unpacks into the folder, which must exist and be empty, creating every
// item afresh without following a link. False when the archive is refused
// or an item cannot be made; what was made is left for the caller to remove.
bool unpackArchive(std::string_view bytes, const std::string& folder);

}  // namespace ostrin::egress
