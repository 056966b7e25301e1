#include "OstrinEgress/Search/InstallCode.hpp"

#include "OstrinSpec/Coding/UUID.hpp"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace ostrin::egress {

namespace {

std::runtime_error failure(int code) { return std::runtime_error(std::string(std::strerror(code)) + "."); }

bool isValidCode(std::string_view text) {
  if (text.size() != 32) return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// The code the file holds, or none when it is missing, unreadable or damaged.
std::optional<std::string> storedCode(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  std::string_view code = text.view();
  const auto white = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
  while (!code.empty() && white(code.front())) code.remove_prefix(1);
  while (!code.empty() && white(code.back())) code.remove_suffix(1);
  if (!isValidCode(code)) return std::nullopt;
  return std::string(code);
}

std::string newCode() {
  std::array<unsigned char, 16> bytes{};
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    const ssize_t got = ::getrandom(bytes.data() + filled, bytes.size() - filled, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      throw failure(errno);
    }
    filled += static_cast<std::size_t>(got);
  }
  static constexpr char digits[] = "0123456789abcdef";
  std::string code;
  for (unsigned char byte : bytes) {
    code += digits[byte >> 4];
    code += digits[byte & 0x0F];
  }
  return code;
}

// Writes the code to a new file that only its owner can read, from the
// moment it exists.
void writePrivately(const std::string& path, const std::string& code) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) throw failure(errno);
  std::size_t written = 0;
  int error = 0;
  while (written < code.size()) {
    const ssize_t n = ::write(fd, code.data() + written, code.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
      break;
    }
    written += static_cast<std::size_t>(n);
  }
  if (error == 0 && ::fchmod(fd, 0600) != 0) error = errno;
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) {
    ::unlink(path.c_str());
    throw failure(error);
  }
}

}  // namespace

std::string InstallCode::value() const {
  if (auto code = storedCode(file)) return *code;
  const std::filesystem::path path(file);
  std::error_code made;
  std::filesystem::create_directories(path.parent_path(), made);
  if (made) throw failure(made.value());

  const std::string code = newCode();
  const std::string temporary =
      (path.parent_path() / ("." + path.filename().string() + "." + UUID::random().text())).string();
  writePrivately(temporary, code);
  if (::link(temporary.c_str(), file.c_str()) == 0) {
    ::unlink(temporary.c_str());
    return code;
  }
  const int linkError = errno;
  if (linkError == EEXIST) {
    // Another writer won the race; or the name holds a damaged code, which
    // the new one replaces.
    if (auto winner = storedCode(file)) {
      ::unlink(temporary.c_str());
      return *winner;
    }
    if (::rename(temporary.c_str(), file.c_str()) == 0) return code;
  }
  ::unlink(temporary.c_str());
  throw std::runtime_error("The file could not be saved.");
}

}  // namespace ostrin::egress
