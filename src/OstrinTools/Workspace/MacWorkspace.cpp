#include "OstrinTools/Workspace/MacWorkspace.hpp"

#include <utility>

namespace ostrin::tools {

WorkspaceRefusal::WorkspaceRefusal(Code code, std::optional<std::string> reason)
    : code(code), reason(std::move(reason)) {
  switch (code) {
    case Code::unsupportedScheme: text_ = this->reason.value_or("This kind of link is not opened here."); break;
    case Code::featureUnsupported: text_ = this->reason.value_or("This computer does not offer that."); break;
  }
}

WorkspaceRefusal::~WorkspaceRefusal() = default;

const char* WorkspaceRefusal::what() const noexcept {
  return text_.c_str();
}

MacWorkspace::~MacWorkspace() = default;

std::vector<std::string> MacWorkspace::appsForFile(const std::string&) {
  return {};
}

bool MacWorkspace::quitsPolitely() const {
  return true;
}

std::vector<MacApp> MacWorkspace::findApps(std::string_view) {
  return {};
}

void MacWorkspace::openAppInBackground(const std::string& location) {
  openApp(location);
}

void MacWorkspace::openMapsLink(const std::string&) {
  throw WorkspaceRefusal(WorkspaceRefusal::Code::unsupportedScheme, std::nullopt);
}

void MacWorkspace::openWebPage(const std::string&) {
  throw WorkspaceRefusal(WorkspaceRefusal::Code::unsupportedScheme, std::nullopt);
}

void MacWorkspace::openWebSearch(const std::string&) {
  throw WorkspaceRefusal(WorkspaceRefusal::Code::unsupportedScheme, std::nullopt);
}

void MacWorkspace::openSupportMail(const std::string&) {
  throw WorkspaceRefusal(WorkspaceRefusal::Code::unsupportedScheme, std::nullopt);
}

std::optional<std::string> MacWorkspace::desktopPictureURL() {
  return std::nullopt;
}

void MacWorkspace::setDesktopPicture(const std::string&) {
  throw WorkspaceRefusal(WorkspaceRefusal::Code::featureUnsupported, std::nullopt);
}

void MacWorkspace::setDefaultBrowser(const std::string&) {
  throw WorkspaceRefusal(WorkspaceRefusal::Code::featureUnsupported, std::nullopt);
}

}  // namespace ostrin::tools
