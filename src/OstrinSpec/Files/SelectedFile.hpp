#pragma once
// The files and folders a selection found, and the answer of a selection: the
// items taken, how many matched before the pick, whether the search was
// complete, and how many candidates could not be read.

#include "OstrinSpec/Coding/Date.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ostrin {

struct SelectedFile {
  // Absolute path.
  std::string path;
  std::string name;
  bool isFolder = false;
  // 0 when the size cannot be read.
  std::uint64_t bytes = 0;
  // Last change of its contents.
  std::optional<Date> changed;
  // When it was added to its folder.
  std::optional<Date> added;
  // When it was last opened.
  std::optional<Date> opened;
  // Words for what it is: "folder", the description of its content type,
  // its extension in capitals and " file", or "file".
  std::string kind;
  // Its text, when the caller asked for it and it could be read.
  std::optional<std::string> contents;
  // The passage around what the selection's mentions found in it.
  std::optional<std::string> excerpt;

  bool operator==(const SelectedFile&) const = default;
};

struct FilesSelected {
  // The items taken, in the order the pick left them.
  std::vector<SelectedFile> files;
  // How many items matched before the pick chose among them.
  std::int64_t matched = 0;
  // False when the search stopped at the selector's limit.
  bool isComplete = true;
  // Candidates that could not be read to look inside for mentions.
  std::int64_t unread = 0;

  bool operator==(const FilesSelected&) const = default;
};

class Encoder;
class Decoder;
void encode(Encoder& encoder, const SelectedFile& value);
void decode(const Decoder& decoder, SelectedFile& value);
void encode(Encoder& encoder, const FilesSelected& value);
void decode(const Decoder& decoder, FilesSelected& value);

}  // namespace ostrin

template <>
struct std::hash<ostrin::SelectedFile> {
  std::size_t operator()(const ostrin::SelectedFile& value) const noexcept;
};
template <>
struct std::hash<ostrin::FilesSelected> {
  std::size_t operator()(const ostrin::FilesSelected& value) const noexcept;
};
