#include "Platform/Files/ContentType.hpp"

#include <cstddef>
#include <stdexcept>
#include <unordered_map>

namespace ostrin::platform {
namespace {

struct Declaration {
  std::string_view identifier;
  // The types it descends from directly.
  std::vector<std::string_view> parents;
  // Lower case, preferred first.
  std::vector<std::string_view> extensions;
  // What the person reads for the type ("JPEG image"); empty for the abstract
  // types, which name no kind of file.
  std::string_view description;
};

// Every declared type. A new type is one more row; its parents must be rows
// too. An ending claimed by two rows belongs to the first.
const std::vector<Declaration>& declarations() {
  static const std::vector<Declaration> table{
      // The abstract types every other type descends from.
      {"public.item", {}, {}, {}},
      {"public.content", {}, {}, {}},
      {"public.data", {"public.item"}, {}, {}},
      {"public.composite-content", {"public.content"}, {}, {}},
      {"public.audiovisual-content", {"public.data", "public.content"}, {}, {}},
      {"public.executable", {"public.item"}, {}, "executable"},
      // Items that are not files.
      {"public.directory", {"public.item"}, {}, "folder"},
      {"public.folder", {"public.directory"}, {}, "folder"},
      {"public.symlink", {"public.item"}, {}, "symbolic link"},
      {"com.apple.package", {"public.directory"}, {}, "package"},
      {"com.apple.bundle", {"public.directory"}, {"bundle"}, "bundle"},
      {"com.apple.application", {"public.executable"}, {}, "application"},
      {"com.apple.application-bundle",
       {"com.apple.application", "com.apple.bundle", "com.apple.package"},
       {"app"},
       "application"},
      {"com.apple.alias-file", {"public.data"}, {}, "alias"},
      // Text.
      {"public.text", {"public.data", "public.content"}, {}, "text"},
      {"public.plain-text", {"public.text"}, {"txt", "text"}, "plain text document"},
      {"public.utf8-plain-text", {"public.plain-text"}, {}, "plain text document"},
      {"public.utf16-plain-text", {"public.plain-text"}, {}, "plain text document"},
      {"net.daringfireball.markdown", {"public.plain-text"}, {"md", "markdown"}, "Markdown document"},
      {"public.log", {"public.plain-text"}, {"log"}, "log file"},
      {"public.delimited-values-text", {"public.text"}, {}, "delimited text"},
      {"public.comma-separated-values-text", {"public.delimited-values-text"}, {"csv"}, "CSV document"},
      {"public.tab-separated-values-text", {"public.delimited-values-text"}, {"tsv"}, "TSV document"},
      {"public.json", {"public.text"}, {"json"}, "JSON document"},
      {"public.xml", {"public.text"}, {"xml"}, "XML document"},
      {"public.yaml", {"public.text"}, {"yaml", "yml"}, "YAML document"},
      {"public.html", {"public.text"}, {"html", "htm", "shtml"}, "HTML document"},
      {"public.xhtml", {"public.html", "public.xml"}, {"xhtml", "xht"}, "XHTML document"},
      {"public.css", {"public.text"}, {"css"}, "CSS style sheet"},
      {"public.vcard", {"public.text"}, {"vcf", "vcard"}, "vCard"},
      {"public.calendar-event", {"public.text"}, {"ics"}, "calendar event"},
      {"org.freedesktop.desktop-entry", {"public.plain-text"}, {"desktop"}, "desktop entry"},
      // Source code and scripts.
      {"public.source-code", {"public.plain-text"}, {}, "source code"},
      {"public.c-source", {"public.source-code"}, {"c"}, "C source"},
      {"public.c-header", {"public.source-code"}, {"h"}, "C header"},
      {"public.c-plus-plus-source", {"public.source-code"}, {"cpp", "cc", "cxx"}, "C++ source"},
      {"public.c-plus-plus-header", {"public.source-code"}, {"hpp", "hh", "hxx"}, "C++ header"},
      {"public.objective-c-source", {"public.source-code"}, {"m"}, "Objective-C source"},
      {"public.swift-source", {"public.source-code"}, {"swift"}, "Swift source"},
      {"com.sun.java-source", {"public.source-code"}, {"java"}, "Java source"},
      {"public.script", {"public.source-code"}, {}, "script"},
      {"public.shell-script", {"public.script"}, {"sh", "command", "bash", "zsh", "csh", "ksh"}, "shell script"},
      {"public.python-script", {"public.script"}, {"py"}, "Python script"},
      {"public.ruby-script", {"public.script"}, {"rb"}, "Ruby script"},
      {"public.perl-script", {"public.script"}, {"pl", "pm"}, "Perl script"},
      {"public.php-script", {"public.script"}, {"php"}, "PHP script"},
      {"com.netscape.javascript-source",
       {"public.source-code", "public.executable"},
       {"js", "mjs"},
       "JavaScript source"},
      {"com.apple.applescript.text", {"public.script"}, {"applescript"}, "AppleScript"},
      {"com.apple.applescript.script", {"public.data", "public.script"}, {"scpt"}, "compiled AppleScript"},
      // Programs.
      {"public.unix-executable", {"public.data", "public.executable"}, {}, "Unix executable"},
      {"com.microsoft.windows-executable", {"public.data", "public.executable"}, {"exe"}, "Windows program"},
      {"org.appimage.appimage", {"public.data", "public.executable"}, {"appimage"}, "AppImage application"},
      {"com.sun.java-archive", {"public.data", "public.executable"}, {"jar"}, "Java archive"},
      // Documents.
      {"com.adobe.pdf", {"public.data", "public.composite-content"}, {"pdf"}, "PDF document"},
      {"public.rtf", {"public.text"}, {"rtf"}, "rich text document"},
      {"com.apple.rtfd", {"com.apple.package", "public.composite-content"}, {"rtfd"}, "rich text document with attachments"},
      {"com.apple.flat-rtfd", {"public.data", "public.composite-content"}, {}, "rich text document with attachments"},
      {"org.openxmlformats.wordprocessingml.document",
       {"public.data", "public.composite-content"},
       {"docx"},
       "Word document"},
      {"com.microsoft.word.doc", {"public.data", "public.composite-content"}, {"doc"}, "Word 97-2004 document"},
      {"org.oasis-open.opendocument.text", {"public.data", "public.composite-content"}, {"odt"}, "OpenDocument text"},
      {"com.apple.iwork.pages.sffpages", {"public.data", "public.composite-content"}, {"pages"}, "Pages document"},
      {"public.spreadsheet", {"public.content"}, {}, "spreadsheet"},
      {"org.openxmlformats.spreadsheetml.sheet", {"public.data", "public.spreadsheet"}, {"xlsx"}, "Excel workbook"},
      {"com.microsoft.excel.xls", {"public.data", "public.spreadsheet"}, {"xls"}, "Excel 97-2004 workbook"},
      {"org.oasis-open.opendocument.spreadsheet",
       {"public.data", "public.spreadsheet"},
       {"ods"},
       "OpenDocument spreadsheet"},
      {"com.apple.iwork.numbers.sffnumbers", {"public.data", "public.spreadsheet"}, {"numbers"}, "Numbers spreadsheet"},
      {"public.presentation", {"public.composite-content"}, {}, "presentation"},
      {"org.openxmlformats.presentationml.presentation",
       {"public.data", "public.presentation"},
       {"pptx"},
       "PowerPoint presentation"},
      {"com.microsoft.powerpoint.ppt", {"public.data", "public.presentation"}, {"ppt"}, "PowerPoint 97-2004 presentation"},
      {"org.oasis-open.opendocument.presentation",
       {"public.data", "public.presentation"},
       {"odp"},
       "OpenDocument presentation"},
      {"com.apple.iwork.keynote.sffkey", {"public.data", "public.presentation"}, {"key"}, "Keynote presentation"},
      // Pictures.
      {"public.image", {"public.data", "public.content"}, {}, "image"},
      {"public.jpeg", {"public.image"}, {"jpg", "jpeg", "jpe"}, "JPEG image"},
      {"public.png", {"public.image"}, {"png"}, "PNG image"},
      {"com.compuserve.gif", {"public.image"}, {"gif"}, "GIF image"},
      {"public.tiff", {"public.image"}, {"tiff", "tif"}, "TIFF image"},
      {"public.heic", {"public.image"}, {"heic"}, "HEIC image"},
      {"public.heif", {"public.image"}, {"heif"}, "HEIF image"},
      {"org.webmproject.webp", {"public.image"}, {"webp"}, "WebP image"},
      {"com.microsoft.bmp", {"public.image"}, {"bmp"}, "BMP image"},
      {"com.microsoft.ico", {"public.image"}, {"ico"}, "Windows icon image"},
      {"public.svg-image", {"public.image"}, {"svg"}, "SVG image"},
      {"com.adobe.photoshop-image", {"public.image"}, {"psd"}, "Photoshop image"},
      {"public.avif", {"public.image"}, {"avif"}, "AVIF image"},
      // Films and sound.
      {"public.movie", {"public.audiovisual-content"}, {}, "movie"},
      {"public.mpeg-4", {"public.movie"}, {"mp4", "mpeg4"}, "MPEG-4 movie"},
      {"com.apple.quicktime-movie", {"public.movie"}, {"mov", "qt"}, "QuickTime movie"},
      {"com.apple.m4v-video", {"public.movie"}, {"m4v"}, "MPEG-4 video"},
      {"public.avi", {"public.movie"}, {"avi"}, "AVI movie"},
      {"public.mpeg", {"public.movie"}, {"mpg", "mpeg"}, "MPEG movie"},
      {"org.matroska.mkv", {"public.movie"}, {"mkv"}, "Matroska video"},
      {"org.webmproject.webm", {"public.movie"}, {"webm"}, "WebM video"},
      {"public.audio", {"public.audiovisual-content"}, {}, "audio"},
      {"public.mp3", {"public.audio"}, {"mp3"}, "MP3 audio"},
      {"public.mpeg-4-audio", {"public.audio"}, {"m4a"}, "MPEG-4 audio"},
      {"public.aac-audio", {"public.audio"}, {"aac"}, "AAC audio"},
      {"com.microsoft.waveform-audio", {"public.audio"}, {"wav", "wave"}, "Waveform audio"},
      {"public.aiff-audio", {"public.audio"}, {"aiff", "aif"}, "AIFF audio"},
      {"org.xiph.flac", {"public.audio"}, {"flac"}, "FLAC audio"},
      {"org.xiph.ogg-audio", {"public.audio"}, {"ogg", "oga"}, "Ogg audio"},
      {"org.xiph.opus", {"public.audio"}, {"opus"}, "Opus audio"},
      // Archives, disk images and installers.
      {"public.archive", {"public.data"}, {}, "archive"},
      {"com.pkware.zip-archive", {"public.archive"}, {"zip"}, "ZIP archive"},
      {"public.tar-archive", {"public.archive"}, {"tar"}, "tar archive"},
      {"org.gnu.gnu-zip-archive", {"public.archive"}, {"gz", "gzip"}, "gzip archive"},
      {"org.gnu.gnu-zip-tar-archive", {"public.archive"}, {"tgz"}, "gzip tar archive"},
      {"public.bzip2-archive", {"public.archive"}, {"bz2", "bzip2"}, "bzip2 archive"},
      {"org.tukaani.xz-archive", {"public.archive"}, {"xz"}, "xz archive"},
      {"org.7-zip.7-zip-archive", {"public.archive"}, {"7z"}, "7-Zip archive"},
      {"com.rarlab.rar-archive", {"public.archive"}, {"rar"}, "RAR archive"},
      {"org.debian.deb-archive", {"public.archive"}, {"deb"}, "Debian package"},
      {"com.redhat.rpm-archive", {"public.archive"}, {"rpm"}, "RPM package"},
      {"public.disk-image", {"public.archive"}, {}, "disk image"},
      {"com.apple.disk-image-udif", {"public.disk-image"}, {"dmg"}, "disk image"},
      {"public.iso-image", {"public.disk-image"}, {"iso"}, "ISO disk image"},
      {"com.apple.installer-package-archive", {"public.archive"}, {"pkg", "mpkg"}, "installer package"},
      // Web pages and links.
      {"com.apple.webarchive", {"public.data", "public.composite-content"}, {"webarchive"}, "web archive"},
      {"com.apple.internet-location", {"public.data"}, {}, "internet location"},
      {"com.apple.web-internet-location", {"com.apple.internet-location"}, {"webloc"}, "web location"},
      {"com.microsoft.internet-shortcut", {"com.apple.internet-location"}, {"url"}, "internet shortcut"},
      {"com.apple.inetloc", {"com.apple.internet-location"}, {"inetloc"}, "internet location"},
      {"com.apple.mail.email", {"public.data", "public.content"}, {"eml"}, "email message"},
  };
  return table;
}

struct Index {
  std::unordered_map<std::string_view, const Declaration*> byIdentifier;
  std::unordered_map<std::string_view, const Declaration*> byExtension;
};

const Index& index() {
  static const Index built = [] {
    Index index;
    for (const auto& declaration : declarations()) {
      index.byIdentifier.emplace(declaration.identifier, &declaration);
      // The first type to claim an ending keeps it.
      for (const auto extension : declaration.extensions) index.byExtension.emplace(extension, &declaration);
    }
    return index;
  }();
  return built;
}

const Declaration* declarationOf(std::string_view identifier) {
  const auto& byIdentifier = index().byIdentifier;
  const auto found = byIdentifier.find(identifier);
  return found == byIdentifier.end() ? nullptr : found->second;
}

// Dynamic identifiers spell the ending's bytes in lower-case hexadecimal, so
// that any ending fits the letters an identifier allows and reads back whole.
constexpr std::string_view dynamicPrefix = "dyn.ext.";
// The parent the platform gives a type made for an unknown file ending.
constexpr std::string_view dynamicParent = "public.data";
constexpr std::string_view hexDigits = "0123456789abcdef";

std::string dynamicIdentifier(std::string_view extension) {
  std::string identifier(dynamicPrefix);
  for (const char c : extension) {
    const auto byte = static_cast<unsigned char>(c);
    identifier += hexDigits[byte >> 4];
    identifier += hexDigits[byte & 0xF];
  }
  return identifier;
}

std::optional<std::string> extensionOfDynamic(std::string_view identifier) {
  if (!identifier.starts_with(dynamicPrefix)) return std::nullopt;
  const std::string_view hex = identifier.substr(dynamicPrefix.size());
  if (hex.empty() || hex.size() % 2 != 0) return std::nullopt;
  std::string extension;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const auto high = hexDigits.find(hex[i]);
    const auto low = hexDigits.find(hex[i + 1]);
    if (high == std::string_view::npos || low == std::string_view::npos) return std::nullopt;
    extension += static_cast<char>((high << 4) | low);
  }
  return extension;
}

std::string asciiLowercased(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lowered;
}

}  // namespace

ContentType ContentType::declared(std::string_view identifier) {
  if (declarationOf(identifier) == nullptr) throw std::logic_error("undeclared content type");
  return ContentType(std::string(identifier), std::nullopt);
}

std::optional<ContentType> ContentType::withIdentifier(std::string_view identifier) {
  if (declarationOf(identifier) != nullptr) return ContentType(std::string(identifier), std::nullopt);
  // A dynamic type read back after a later table declared its ending stays
  // dynamic: it is the type the item was given.
  if (auto extension = extensionOfDynamic(identifier))
    return ContentType(std::string(identifier), std::move(extension));
  return std::nullopt;
}

std::optional<ContentType> ContentType::forFilenameExtension(std::string_view extension) {
  if (extension.empty()) return std::nullopt;
  const auto& byExtension = index().byExtension;
  if (const auto found = byExtension.find(asciiLowercased(extension)); found != byExtension.end()) {
    return ContentType(std::string(found->second->identifier), std::nullopt);
  }
  return ContentType(dynamicIdentifier(extension), std::string(extension));
}

ContentType ContentType::item() {
  return declared("public.item");
}
ContentType ContentType::content() {
  return declared("public.content");
}
ContentType ContentType::data() {
  return declared("public.data");
}
ContentType ContentType::text() {
  return declared("public.text");
}
ContentType ContentType::plainText() {
  return declared("public.plain-text");
}
ContentType ContentType::utf8PlainText() {
  return declared("public.utf8-plain-text");
}
ContentType ContentType::image() {
  return declared("public.image");
}

ContentType ContentType::movie() {
  return declared("public.movie");
}
ContentType ContentType::audio() {
  return declared("public.audio");
}
ContentType ContentType::compositeContent() {
  return declared("public.composite-content");
}
ContentType ContentType::pdf() {
  return declared("com.adobe.pdf");
}
ContentType ContentType::rtf() {
  return declared("public.rtf");
}
ContentType ContentType::rtfd() {
  return declared("com.apple.rtfd");
}
ContentType ContentType::sourceCode() {
  return declared("public.source-code");
}
ContentType ContentType::script() {
  return declared("public.script");
}
ContentType ContentType::json() {
  return declared("public.json");
}
ContentType ContentType::xml() {
  return declared("public.xml");
}
ContentType ContentType::html() {
  return declared("public.html");
}
ContentType ContentType::spreadsheet() {
  return declared("public.spreadsheet");
}
ContentType ContentType::presentation() {
  return declared("public.presentation");
}
ContentType ContentType::archive() {
  return declared("public.archive");
}
ContentType ContentType::diskImage() {
  return declared("public.disk-image");
}
ContentType ContentType::executable() {
  return declared("public.executable");
}
ContentType ContentType::unixExecutable() {
  return declared("public.unix-executable");
}
ContentType ContentType::application() {
  return declared("com.apple.application");
}
ContentType ContentType::applicationBundle() {
  return declared("com.apple.application-bundle");
}
ContentType ContentType::package() {
  return declared("com.apple.package");
}
ContentType ContentType::folder() {
  return declared("public.folder");
}
ContentType ContentType::symbolicLink() {
  return declared("public.symlink");
}
ContentType ContentType::internetLocation() {
  return declared("com.apple.internet-location");
}
ContentType ContentType::webArchive() {
  return declared("com.apple.webarchive");
}
ContentType ContentType::svg() {
  return declared("public.svg-image");
}
ContentType ContentType::aliasFile() {
  return declared("com.apple.alias-file");
}

std::vector<std::string> ContentType::filenameExtensions() const {
  if (dynamicExtension_) return {*dynamicExtension_};
  const Declaration* declaration = declarationOf(identifier_);
  return {declaration->extensions.begin(), declaration->extensions.end()};
}

std::optional<std::string> ContentType::localizedDescription() const {
  if (dynamicExtension_) return std::nullopt;
  const std::string_view description = declarationOf(identifier_)->description;
  if (description.empty()) return std::nullopt;
  return std::string(description);
}

bool ContentType::conforms(const ContentType& other) const {
  if (*this == other) return true;
  std::vector<std::string_view> pending;
  if (dynamicExtension_) {
    pending.push_back(dynamicParent);
  } else {
    const auto& parents = declarationOf(identifier_)->parents;
    pending.assign(parents.begin(), parents.end());
  }
  // The hierarchy is small and acyclic; a parent reached twice is merely checked twice.
  while (!pending.empty()) {
    const std::string_view next = pending.back();
    pending.pop_back();
    if (next == other.identifier_) return true;
    const auto& parents = declarationOf(next)->parents;
    pending.insert(pending.end(), parents.begin(), parents.end());
  }
  return false;
}

}  // namespace ostrin::platform
