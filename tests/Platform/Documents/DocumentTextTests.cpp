#include "MadeDocuments.hpp"
#include "Platform/Documents/DocumentText.hpp"
#include "TemporaryFolder.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace ostrin::platform {
namespace {

using namespace std::chrono_literals;

TEST(RTFText, ReadsTheTextAndLeavesOutWhatIsNotText) {
  struct Case {
    const char* name;
    std::string rtf;
    std::string text;
  };
  const Case cases[] = {
      {"paragraphs and tabs", R"({\rtf1\ansi Hello\tab world\par Second line\line end.\par})",
       "Hello\tworld\nSecond line\nend.\n"},
      {"tables of fonts and colours",
       R"({\rtf1\ansi{\fonttbl{\f0\fswiss Helvetica;}}{\colortbl;\red255\green0\blue0;}\f0 Text\par})", "Text\n"},
      {"code page bytes", R"({\rtf1\ansi\ansicpg1252 caf\'e9 \'93quoted\'94})", "café “quoted”"},
      {"unicode with its fallback passed over", R"({\rtf1\ansi\uc1 \u8364?5 and \uc2\u-3913xx!})",
       "€5 and \xEF\x82\xB7!"},
      {"a character beyond the first plane", R"({\rtf1 \u-10179?\u-8704?})", "\xF0\x9F\x98\x80"},
      {"escaped braces and backslashes", R"({\rtf1 a\{b\}c\\d})", "a{b}c\\d"},
      {"ignorable groups", R"({\rtf1 {\*\generator Writer;}{\*\unknownthing hidden}shown})", "shown"},
      {"field code hidden, field result shown",
       R"({\rtf1 {\field{\*\fldinst HYPERLINK "https://example.com"}{\fldrslt link text}}})", "link text"},
      {"pictures are left out", R"({\rtf1 before{\pict\pngblip 89504e47}after})", "beforeafter"},
      {"binary data is passed over", "{\\rtf1 a\\bin3 {}}b}", "ab"},
      {"named characters", R"({\rtf1 \emdash\endash\bullet\lquote\rquote\ldblquote\rdblquote\~})",
       "—–•‘’“”\xC2\xA0"},
      {"Mac Roman", R"({\rtf1\mac caf\'8e})", "café"},
      {"UTF-8 code page", R"({\rtf1\ansi\ansicpg65001 caf\'c3\'a9})", "café"},
      {"an undefined Windows-1252 byte", R"({\rtf1 a\'81b})", "a\xC2\x81" "b"},
      {"line breaks in the source are not text", "{\\rtf1 one\r\ntwo\\\nthree}", "onetwo\nthree"},
      {"unbalanced and cut short", R"({\rtf1 {\b bold} end}} more)", "bold end"},
      {"cut inside a group", R"({\rtf1 {\i never closed)", "never closed"},
      {"a hex escape cut short", R"({\rtf1 x\')", "x"},
  };
  for (const auto& c : cases) {
    const DocumentText read = rtfText(c.rtf);
    ASSERT_TRUE(read.text) << c.name << ": " << read.problem;
    EXPECT_EQ(*read.text, c.text) << c.name;
    EXPECT_TRUE(read.isComplete) << c.name;
  }
}

TEST(RTFText, RefusesWhatIsNotRTFAndNestingBeyondReason) {
  EXPECT_EQ(rtfText("plain text").problem, "It is not an RTF document.");
  EXPECT_EQ(rtfText("").problem, "It is not an RTF document.");
  std::string deep = "{\\rtf1 ";
  deep += std::string(100'000, '{');
  const DocumentText read = rtfText(deep);
  EXPECT_EQ(read.text, std::nullopt);
  EXPECT_EQ(read.problem, "The file is damaged.");
}

constexpr const char* wordHead =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>)";
constexpr const char* wordTail = "</w:body></w:document>";

TEST(WordprocessingText, ReadsRunsParagraphsTabsAndBreaks) {
  struct Case {
    const char* name;
    std::string body;
    std::string text;
  };
  const Case cases[] = {
      {"two paragraphs", "<w:p><w:r><w:t>Hello</w:t></w:r><w:r><w:t xml:space=\"preserve\"> world</w:t></w:r></w:p>"
                         "<w:p><w:r><w:t>Second</w:t></w:r></w:p>",
       "Hello world\nSecond\n"},
      {"tabs and breaks", "<w:p><w:r><w:t>a</w:t><w:tab/><w:t>b</w:t><w:br/><w:t>c</w:t></w:r></w:p>", "a\tb\nc\n"},
      {"entities of XML itself", "<w:p><w:r><w:t>Q&amp;A &lt;1&gt; &#233;</w:t></w:r></w:p>", "Q&A <1> é\n"},
      {"deleted revisions and field codes left out",
       "<w:p><w:del><w:r><w:delText>gone</w:delText></w:r></w:del><w:r><w:instrText>HYPERLINK</w:instrText>"
       "<w:t>kept</w:t></w:r></w:p>",
       "kept\n"},
      {"text outside runs is not text", "<w:p>\n  <w:r><w:t>only</w:t></w:r>\n</w:p>", "only\n"},
  };
  for (const auto& c : cases) {
    const DocumentText read = wordprocessingText(wordHead + c.body + wordTail);
    ASSERT_TRUE(read.text) << c.name << ": " << read.problem;
    EXPECT_EQ(*read.text, c.text) << c.name;
  }
}

TEST(WordprocessingText, RefusesDamageAndDeclarations) {
  struct Case {
    const char* name;
    std::string xml;
    std::string problem;
  };
  const Case cases[] = {
      {"not closed", std::string(wordHead) + "<w:p><w:r><w:t>x", "Its text is damaged."},
      {"not XML", "%PDF-1.4", "Its text is damaged."},
      {"a document type with entities",
       "<?xml version=\"1.0\"?><!DOCTYPE w [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
       "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:t>&b;</w:t>"
       "</w:document>",
       "It declares a document type or entities, which Ostrin does not read."},
      {"an outside entity",
       "<?xml version=\"1.0\"?><!DOCTYPE w SYSTEM \"file:///etc/passwd\"><w:document/>",
       "It declares a document type or entities, which Ostrin does not read."},
  };
  for (const auto& c : cases) {
    const DocumentText read = wordprocessingText(c.xml);
    EXPECT_EQ(read.text, std::nullopt) << c.name;
    EXPECT_EQ(read.problem, c.problem) << c.name;
  }
}

TEST(OpenDocumentText, ReadsParagraphsHeadingsAndSpaces) {
  const std::string xml =
      R"(<?xml version="1.0" encoding="UTF-8"?>)"
      R"(<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" )"
      R"(xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"><office:body><office:text>)"
      "\n  <text:h>Title</text:h>\n"
      R"(  <text:p>One<text:s text:c="3"/>two<text:tab/>three<text:line-break/>four</text:p>)"
      R"(<text:p><text:span>span</text:span> text<text:note><text:note-body><text:p>a note</text:p>)"
      R"(</text:note-body></text:note></text:p>)"
      R"(<office:annotation><text:p>a comment</text:p></office:annotation>)"
      R"(</office:text></office:body></office:document-content>)";
  const DocumentText read = openDocumentText(xml);
  ASSERT_TRUE(read.text) << read.problem;
  EXPECT_EQ(*read.text, "Title\nOne   two\tthree\nfour\nspan text\n");
}

TEST(OpenDocumentText, SpacesCannotBeUsedToExhaustMemory) {
  std::string xml =
      R"(<d xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"><text:p>)";
  for (int i = 0; i < 70'000; ++i) xml += R"(<text:s text:c="999999999"/>)";
  xml += "</text:p></d>";
  const DocumentText read = openDocumentText(xml);
  ASSERT_TRUE(read.text);
  EXPECT_FALSE(read.isComplete);
  EXPECT_EQ(read.text->size(), 64'000'000u);
}

TEST(WordBinaryText, ReadsTheTextOfAWordDocument) {
  const TemporaryFolder folder;
  const std::string file = folder.file("letter.doc", madeWordDocument("Hello from Word\rSecond paragraph\r"));
  const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(descriptor, 0);
  const DocumentText read = wordBinaryText(descriptor, 10s, 1 << 20);
  ASSERT_TRUE(read.text) << read.problem;
  EXPECT_EQ(*read.text, "\nHello from Word\nSecond paragraph\n");
  EXPECT_TRUE(read.isComplete);
  // Output past the limit ends the reader and the text is not complete.
  const DocumentText cut = wordBinaryText(descriptor, 10s, 10);
  ::close(descriptor);
  ASSERT_TRUE(cut.text);
  EXPECT_FALSE(cut.isComplete);
  EXPECT_LE(cut.text->size(), 10u);
}

TEST(WordBinaryText, WhatIsNotAWordDocumentGivesItsProblem) {
  const TemporaryFolder folder;
  const std::string file = folder.file("letter.doc", "this is not a Word document");
  const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(descriptor, 0);
  const DocumentText read = wordBinaryText(descriptor, 10s, 1 << 20);
  ::close(descriptor);
  EXPECT_EQ(read.text, std::nullopt);
  EXPECT_EQ(read.problem, "It is not a Word document that can be read.");
}

}  // namespace
}  // namespace ostrin::platform
