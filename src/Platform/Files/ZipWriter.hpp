#pragma once
// Writing ZIP archives: folders, files and symbolic links, each with its Unix
// mode and modification time, files packed with DEFLATE. A link is stored as
// a link (its target as the entry's data), never followed. A file is opened
// only when the archive is written, through the opener its caller gives, so
// the caller decides how it is reached and thousands of entries never hold
// thousands of descriptors at once.

#include "Platform/Files/FileDescriptor.hpp"

#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace ostrin::platform {

class ZipWriter {
 public:
  using Opener = std::function<FileDescriptor()>;

  // Starts an archive at path, which must not exist yet.
  explicit ZipWriter(const std::string& path);
  ~ZipWriter();
  ZipWriter(const ZipWriter&) = delete;
  ZipWriter& operator=(const ZipWriter&) = delete;

  // Names are relative, with "/" between components; a folder's name is
  // given without a trailing "/".
  void addFolder(const std::string& name, unsigned mode, std::time_t modified);
  // open gives the file's descriptor, or a closed one when it cannot be
  // opened (the archive then fails).
  void addFile(const std::string& name, Opener open, unsigned mode, std::time_t modified);
  void addLink(const std::string& name, const std::string& target, std::time_t modified);

  // Writes the archive. None on success; otherwise what went wrong, in words,
  // and nothing is left at the path.
  std::optional<std::string> finish();

 private:
  struct Archive;
  std::unique_ptr<Archive> archive_;
};

}  // namespace ostrin::platform
