#include "Platform/Desktop/DefaultApplications.hpp"

#include "Platform/Files/FileDescriptor.hpp"
#include "Platform/Files/FileText.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

namespace ostrin::platform {
namespace {

std::vector<std::string_view> linesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const auto end = std::min(text.find('\n', start), text.size());
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::string_view keyOf(std::string_view line) {
  const auto equals = line.find('=');
  if (equals == std::string_view::npos) return {};
  std::string_view key = line.substr(0, equals);
  while (!key.empty() && key.back() == ' ') key.remove_suffix(1);
  return key;
}

}  // namespace

std::string withDefaultApplication(std::string_view text, const std::vector<std::string>& types, std::string_view id) {
  constexpr std::string_view group = "[Default Applications]";
  std::string added;
  for (const auto& type : types) added += type + "=" + std::string(id) + ";\n";
  std::string result;
  bool inGroup = false;
  bool placed = false;
  for (const auto line : linesOf(text)) {
    if (line.starts_with('[')) {
      if (inGroup && !placed) {
        result += added;
        placed = true;
      }
      inGroup = line == group;
    } else if (inGroup && std::find(types.begin(), types.end(), keyOf(line)) != types.end()) {
      continue;
    }
    result += std::string(line) + "\n";
    if (inGroup && line == group && !placed) {
      result += added;
      placed = true;
    }
  }
  if (!placed) result += (result.empty() || result.ends_with("\n\n") ? "" : "\n") + std::string(group) + "\n" + added;
  return result;
}

bool writeDefaultApplication(const std::string& file, const std::vector<std::string>& types, std::string_view id) {
  const auto text = fileText(file);
  if (!text && errno != ENOENT) return false;
  const std::string rewritten = withDefaultApplication(text.value_or(""), types, id);
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ignored);
  std::string temporary = file + ".XXXXXX";
  const FileDescriptor written(::mkstemp(temporary.data()));
  if (!written.isOpen()) return false;
  std::size_t done = 0;
  while (done < rewritten.size()) {
    const auto count = ::write(written.get(), rewritten.data() + done, rewritten.size() - done);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) break;
    done += static_cast<std::size_t>(count);
  }
  if (done != rewritten.size() || ::fchmod(written.get(), 0644) != 0 || ::rename(temporary.c_str(), file.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace ostrin::platform
