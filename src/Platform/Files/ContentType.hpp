#pragma once
// Kinds of file content named by uniform type identifiers ("public.plain-text",
// "net.daringfireball.markdown"): which broader kinds a type belongs to, and
// which file name extensions map to it. An ending that no declared type claims
// gets a dynamic type whose "dyn." identifier keeps the ending, so the type can
// be stored by its identifier and read back. The table holds the types that
// the file tools name, each with the words a person reads for it.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ostrin::platform {

class ContentType {
 public:
  // A declared type, or a dynamic type named by an identifier that
  // forFilenameExtension made; none for any other identifier.
  static std::optional<ContentType> withIdentifier(std::string_view identifier);
  // The declared type that claims the ending (letter case ignored), otherwise
  // a dynamic type for the ending as given; none for an empty ending.
  static std::optional<ContentType> forFilenameExtension(std::string_view extension);

  // The standard types that other types descend from.
  static ContentType item();
  static ContentType content();
  static ContentType data();
  static ContentType text();
  static ContentType plainText();
  static ContentType utf8PlainText();
  static ContentType image();
  static ContentType movie();
  static ContentType audio();
  static ContentType compositeContent();
  static ContentType pdf();
  static ContentType rtf();
  static ContentType rtfd();
  static ContentType sourceCode();
  static ContentType script();
  static ContentType json();
  static ContentType xml();
  static ContentType html();
  static ContentType spreadsheet();
  static ContentType presentation();
  static ContentType archive();
  static ContentType diskImage();
  static ContentType executable();
  static ContentType unixExecutable();
  static ContentType application();
  static ContentType applicationBundle();
  static ContentType package();
  static ContentType folder();
  static ContentType symbolicLink();
  static ContentType internetLocation();
  static ContentType webArchive();
  static ContentType svg();
  static ContentType aliasFile();

  const std::string& identifier() const { return identifier_; }
  // Made for an ending that no declared type claims.
  bool isDynamic() const { return dynamicExtension_.has_value(); }
  // A declared type's endings, preferred first; a dynamic type's one ending.
  std::vector<std::string> filenameExtensions() const;
  // The type in the person's words ("JPEG image", "PDF document"); none for
  // dynamic types and the abstract types above the file kinds.
  std::optional<std::string> localizedDescription() const;
  // True for the type itself and for every type it descends from, however far up.
  bool conforms(const ContentType& other) const;

  bool operator==(const ContentType& other) const { return identifier_ == other.identifier_; }

 private:
  ContentType(std::string identifier, std::optional<std::string> dynamicExtension)
      : identifier_(std::move(identifier)), dynamicExtension_(std::move(dynamicExtension)) {}
  static ContentType declared(std::string_view identifier);

  std::string identifier_;
  std::optional<std::string> dynamicExtension_;
};

}  // namespace ostrin::platform
