#include "OstrinLive/Web/WebConsentFile.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace ostrin::live {
namespace {

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n\v\f");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n\v\f") - first + 1);
}

}  // namespace

WebConsentFile::WebConsentFile(std::string file) : file_(std::move(file)) {}

WebAccess WebConsentFile::access() {
  const std::scoped_lock guard(lock_);
  const int descriptor = ::open(file_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (descriptor < 0) return WebAccess::ask;
  std::string text;
  char buffer[64];
  for (ssize_t got; (got = ::read(descriptor, buffer, sizeof buffer)) > 0 && text.size() < 4096;) {
    text.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(descriptor);
  const std::string word = trimmed(text);
  if (word == "allowed") return WebAccess::allowed;
  if (word == "off") return WebAccess::off;
  return WebAccess::ask;
}

void WebConsentFile::setAccess(WebAccess access) {
  const std::scoped_lock guard(lock_);
  std::error_code failed;
  const std::filesystem::path file(file_);
  std::filesystem::create_directories(file.parent_path(), failed);
  if (failed) return;
  if (access == WebAccess::ask) {
    std::filesystem::remove(file, failed);
    return;
  }
  // Written beside the file and renamed over it, so a reader never sees half
  // a word and a link in its place is replaced, not followed.
  const std::string temporary = file_ + ".new";
  const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (descriptor < 0) return;
  const std::string text = access == WebAccess::allowed ? "allowed\n" : "off\n";
  const bool written = ::write(descriptor, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ::close(descriptor);
  if (!written || std::rename(temporary.c_str(), file_.c_str()) != 0) std::remove(temporary.c_str());
}

}  // namespace ostrin::live
