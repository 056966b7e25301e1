#include "Platform/Files/ContentType.hpp"

#include <gtest/gtest.h>

namespace ostrin::platform {
namespace {

ContentType markdown() {
  return *ContentType::withIdentifier("net.daringfireball.markdown");
}
ContentType unknownEnding() {
  return *ContentType::forFilenameExtension("xyz");
}

TEST(ContentType, ConformsToItselfAndItsAncestorsOnly) {
  struct Case {
    const char* name;
    ContentType type;
    ContentType other;
    bool conforms;
  };
  const Case cases[] = {
      {"itself", ContentType::plainText(), ContentType::plainText(), true},
      {"markdown is plain text", markdown(), ContentType::plainText(), true},
      {"markdown is text, two levels up", markdown(), ContentType::text(), true},
      {"markdown is data, three levels up", markdown(), ContentType::data(), true},
      {"markdown is an item", markdown(), ContentType::item(), true},
      {"markdown is content", markdown(), ContentType::content(), true},
      {"markdown is not UTF-8 text", markdown(), ContentType::utf8PlainText(), false},
      {"markdown is not an image", markdown(), ContentType::image(), false},
      {"UTF-8 text is plain text", ContentType::utf8PlainText(), ContentType::plainText(), true},
      {"a parent does not conform to its child", ContentType::plainText(), ContentType::utf8PlainText(), false},
      {"an image is content", ContentType::image(), ContentType::content(), true},
      {"an image is not text", ContentType::image(), ContentType::text(), false},
      {"data is not content", ContentType::data(), ContentType::content(), false},
      {"an unknown ending is data", unknownEnding(), ContentType::data(), true},
      {"an unknown ending is an item", unknownEnding(), ContentType::item(), true},
      {"an unknown ending is not content", unknownEnding(), ContentType::content(), false},
      {"an unknown ending is not text", unknownEnding(), ContentType::text(), false},
      {"nothing declared conforms to an unknown ending", ContentType::data(), unknownEnding(), false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.type.conforms(c.other), c.conforms) << c.name;
}

TEST(ContentType, EndingsFindTheirDeclaredTypeWhateverTheLetterCase) {
  struct Case {
    const char* extension;
    const char* identifier;
  };
  const Case cases[] = {
      {"md", "net.daringfireball.markdown"},
      {"MD", "net.daringfireball.markdown"},
      {"Markdown", "net.daringfireball.markdown"},
      {"txt", "public.plain-text"},
      {"TEXT", "public.plain-text"},
  };
  for (const auto& c : cases) {
    const auto type = ContentType::forFilenameExtension(c.extension);
    ASSERT_TRUE(type) << c.extension;
    EXPECT_EQ(type->identifier(), c.identifier) << c.extension;
    EXPECT_FALSE(type->isDynamic()) << c.extension;
  }
  EXPECT_EQ(markdown().filenameExtensions(), (std::vector<std::string>{"md", "markdown"}));
  EXPECT_TRUE(ContentType::item().filenameExtensions().empty());
}

TEST(ContentType, UnknownEndingsGetDynamicTypesThatReadBackByIdentifier) {
  struct Case {
    const char* extension;
    const char* identifier;
  };
  const Case cases[] = {
      {"xyz", "dyn.ext.78797a"},
      // The ending keeps its letter case and any bytes it has.
      {"XYZ", "dyn.ext.58595a"},
      {"tar.gz", "dyn.ext.7461722e677a"},
      {"\xC3\xA9", "dyn.ext.c3a9"},
  };
  for (const auto& c : cases) {
    const auto type = ContentType::forFilenameExtension(c.extension);
    ASSERT_TRUE(type) << c.extension;
    EXPECT_TRUE(type->isDynamic()) << c.extension;
    EXPECT_EQ(type->identifier(), c.identifier);
    EXPECT_EQ(type->filenameExtensions(), std::vector<std::string>{c.extension});
    const auto readBack = ContentType::withIdentifier(c.identifier);
    ASSERT_TRUE(readBack) << c.identifier;
    EXPECT_EQ(*readBack, *type);
    EXPECT_EQ(readBack->filenameExtensions(), std::vector<std::string>{c.extension});
  }
  EXPECT_EQ(ContentType::forFilenameExtension(""), std::nullopt);
}

TEST(ContentType, ADynamicIdentifierForADeclaredEndingStaysDynamic) {
  // Stored before the ending was declared: still the dynamic type it was given.
  const auto type = ContentType::withIdentifier("dyn.ext.4d44");
  ASSERT_TRUE(type);
  EXPECT_TRUE(type->isDynamic());
  EXPECT_EQ(type->filenameExtensions(), std::vector<std::string>{"MD"});
  EXPECT_NE(*type, markdown());
  EXPECT_FALSE(type->conforms(ContentType::plainText()));
}

TEST(ContentType, IdentifiersThatNameNoTypeGiveNone) {
  const char* cases[] = {
      "",
      "com.example.unknown",
      "public.plain-tex",
      "PUBLIC.PLAIN-TEXT",
      "dyn.ext.",
      "dyn.ext.6",     // half a byte
      "dyn.ext.6g",    // not hexadecimal
      "dyn.ext.6D64",  // upper case would give one ending two identifiers
      "dyn.ah62d4rv4ge8",
  };
  for (const char* identifier : cases) EXPECT_EQ(ContentType::withIdentifier(identifier), std::nullopt) << identifier;
}

TEST(ContentType, StandardTypesHaveThePlatformIdentifiers) {
  struct Case {
    ContentType type;
    const char* identifier;
  };
  const Case cases[] = {
      {ContentType::item(), "public.item"},
      {ContentType::content(), "public.content"},
      {ContentType::data(), "public.data"},
      {ContentType::text(), "public.text"},
      {ContentType::plainText(), "public.plain-text"},
      {ContentType::utf8PlainText(), "public.utf8-plain-text"},
      {ContentType::image(), "public.image"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.type.identifier(), c.identifier);
    EXPECT_EQ(ContentType::withIdentifier(c.identifier), c.type);
  }
}

TEST(ContentType, TheFileKindsConformWhereTheToolsLookForThem) {
  const auto ending = [](const char* extension) { return *ContentType::forFilenameExtension(extension); };
  struct Case {
    const char* name;
    ContentType type;
    ContentType other;
    bool conforms;
  };
  const Case cases[] = {
      {"a PDF is composite content", ending("pdf"), ContentType::compositeContent(), true},
      {"a PDF is not text", ending("pdf"), ContentType::text(), false},
      {"a Word document is composite content", ending("docx"), ContentType::compositeContent(), true},
      {"an older Word document too", ending("doc"), ContentType::compositeContent(), true},
      {"RTF is text", ending("rtf"), ContentType::text(), true},
      {"a CSV file is text", ending("csv"), ContentType::text(), true},
      {"a CSV file is not plain text", ending("csv"), ContentType::plainText(), false},
      {"a JPEG is an image", ending("jpeg"), ContentType::image(), true},
      {"an SVG is an image", ending("svg"), ContentType::image(), true},
      {"a shell script is a script", ending("sh"), ContentType::script(), true},
      {"a script is source code", ending("py"), ContentType::sourceCode(), true},
      {"source code is plain text", ending("swift"), ContentType::plainText(), true},
      {"JavaScript runs", ending("js"), ContentType::executable(), true},
      {"a disk image is an archive", ending("dmg"), ContentType::archive(), true},
      {"an installer package is an archive", ending("pkg"), ContentType::archive(), true},
      {"an app is an application", ending("app"), ContentType::application(), true},
      {"an app is a package", ending("app"), ContentType::package(), true},
      {"a Unix program runs", ContentType::unixExecutable(), ContentType::executable(), true},
      {"a web location is an internet location", ending("webloc"), ContentType::internetLocation(), true},
      {"an MP4 is a movie", ending("mp4"), ContentType::movie(), true},
      {"an MP3 is audio, not a movie", ending("mp3"), ContentType::movie(), false},
      {"a spreadsheet is not a presentation", ending("xlsx"), ContentType::presentation(), false},
      {"a presentation is composite content", ending("pptx"), ContentType::compositeContent(), true},
  };
  for (const auto& c : cases) EXPECT_EQ(c.type.conforms(c.other), c.conforms) << c.name;
  EXPECT_EQ(ContentType::forFilenameExtension("JPG"), ContentType::forFilenameExtension("jpeg"));
  EXPECT_EQ(ContentType::forFilenameExtension("jpg")->filenameExtensions(),
            (std::vector<std::string>{"jpg", "jpeg", "jpe"}));
}

TEST(ContentType, DescriptionsInThePersonsWords) {
  struct Case {
    std::optional<ContentType> type;
    std::optional<std::string> description;
  };
  const Case cases[] = {
      {ContentType::forFilenameExtension("jpg"), "JPEG image"},
      {ContentType::forFilenameExtension("pdf"), "PDF document"},
      {ContentType::forFilenameExtension("docx"), "Word document"},
      {ContentType::forFilenameExtension("txt"), "plain text document"},
      {ContentType::folder(), "folder"},
      {ContentType::symbolicLink(), "symbolic link"},
      {ContentType::unixExecutable(), "Unix executable"},
      // Nothing is made up for an ending nobody declared, nor for the
      // abstract types above the kinds of files.
      {ContentType::forFilenameExtension("xyz"), std::nullopt},
      {ContentType::data(), std::nullopt},
      {ContentType::item(), std::nullopt},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(c.type);
    EXPECT_EQ(c.type->localizedDescription(), c.description) << c.type->identifier();
  }
}

}  // namespace
}  // namespace ostrin::platform
