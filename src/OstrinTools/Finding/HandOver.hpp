#pragma once
// What handing a file to an app would do: a program, script or installer
// runs code when opened; a web page, web archive, SVG, internet location or
// alias makes an app load a web address that no network ledger shows. Judged
// by the file's name and content type, never by reading its contents; on
// this computer a file that may be run (its executable bit) and the endings
// that run code on Linux desktops count as running code too.

#include "Platform/Files/ContentType.hpp"

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace ostrin::tools::HandOver {

enum class Risk { runsCode, loadsWeb };

// Lower-case endings of files that run code when opened.
const std::set<std::string, std::less<>>& codeExtensions();
// Lower-case endings of web pages and link files.
const std::set<std::string, std::less<>>& webExtensions();

std::optional<Risk> riskOfType(const platform::ContentType& type);
// By the ending of a name or path.
std::optional<Risk> riskByName(std::string_view name);
// Whether opening the file at the path, or at the end of a link, would run
// code or load the web.
bool isRiskyToOpen(const std::string& path);
// The two endings name one kind of file: equal ignoring case, or one
// declared type.
bool sameKind(std::string_view first, std::string_view second);
// No declared type claims the ending (Markdown's endings are known).
bool isUnknownExtension(std::string_view extension);

}  // namespace ostrin::tools::HandOver
