#include "../Platform/MadeDocuments.hpp"
#include "FileTree.hpp"
#include "MadeArchives.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Tools/ToolFailure.hpp"
#include "OstrinTools/Finding/DocumentReader.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace ostrin::tools {
namespace {

using Document = DocumentReader::Document;
using Kind = ToolFailure::Kind;
using platform::madePDF;

ToolFailure failureReading(const std::string& path, std::int64_t maximum = 24000) {
  try {
    DocumentReader::read(path, maximum);
  } catch (const ToolFailure& failure) {
    return failure;
  }
  ADD_FAILURE() << "read " << path;
  return ToolFailure(Kind::transient, "");
}

// A file of the size given that takes no room: all its bytes are zero.
std::string sparseFile(const FileTree& tree, const std::string& relative, off_t size) {
  const std::string path = tree.file(relative);
  EXPECT_EQ(::truncate(path.c_str(), size), 0);
  return path;
}

TEST(DocumentReader, ReadsPlainTextInItsEncodings) {
  const FileTree tree;
  struct Case {
    std::string name;
    std::string bytes;
    std::string kind;
    std::string text;
  };
  const Case cases[] = {
      {"utf8.txt", "caf\xC3\xA9", "plain text", "café"},
      {"mark.txt", "\xEF\xBB\xBFhello", "plain text", "hello"},
      {"le.txt", std::string("\xFF\xFEh\0i\0", 6), "plain text", "hi"},
      {"be.txt", std::string("\xFE\xFF\0h\0i", 6), "plain text", "hi"},
      {"windows.txt", "\x93quoted\x94", "plain text", "“quoted”"},
      {"latin.txt", "a\x81", "plain text", "a\xC2\x81"},
      {"notes.md", "# Title", "Markdown", "# Title"},
      {"empty.txt", "", "plain text", ""},
      {"README", "no ending", "plain text", "no ending"},
  };
  for (const auto& c : cases) {
    const Document document = DocumentReader::read(tree.file(c.name, c.bytes), 24000);
    EXPECT_EQ(document.kind, c.kind) << c.name;
    EXPECT_EQ(document.text, c.text) << c.name;
    EXPECT_EQ(document.characters, static_cast<std::int64_t>(characterCount(c.text))) << c.name;
    EXPECT_TRUE(document.isCountExact) << c.name;
    EXPECT_EQ(document.pages, std::nullopt) << c.name;
  }
}

TEST(DocumentReader, WhatIsNotTextIsSaidSo) {
  const FileTree tree;
  struct Case {
    std::string name;
    std::string bytes;
    Kind kind;
    std::string message;
  };
  const std::string noText = " does not hold readable text. read_file reads plain text, Markdown, RTF, Word and PDF files.";
  const Case cases[] = {
      {"zero.txt", std::string("a\0b", 3), Kind::invalid, "zero.txt" + noText},
      {"utf16-unmarked.txt", std::string("h\0i\0", 4), Kind::invalid, "utf16-unmarked.txt" + noText},
      // A name nobody declared is read strictly: no single-byte fallback.
      {"data.qqq", "\x93quoted\x94", Kind::invalid, "data.qqq" + noText},
      {"photo.jpg", "\xFF\xD8\xFF", Kind::invalid,
       "photo.jpg is a JPEG image, which read_file cannot open. read_file reads plain text, Markdown, RTF, Word and "
       "PDF files."},
  };
  for (const auto& c : cases) {
    const ToolFailure failure = failureReading(tree.file(c.name, c.bytes));
    EXPECT_EQ(failure.kind, c.kind) << c.name;
    EXPECT_EQ(failure.message, c.message) << c.name;
  }
  ASSERT_EQ(::mkfifo((tree / "pipe.txt").c_str(), 0600), 0);
  EXPECT_EQ(failureReading(tree / "pipe.txt").message, "pipe.txt is not an ordinary file, so it is not read.");
  // Without an ending, a file that may be run and starts like a program is
  // one; the same bytes that may not be run are text.
  const std::string script = tree.file("run", "#!/bin/sh\necho hi\n");
  ASSERT_EQ(::chmod(script.c_str(), 0755), 0);
  EXPECT_EQ(failureReading(script).message,
            "run is a Unix executable, which read_file cannot open. read_file reads plain text, Markdown, RTF, Word and "
            "PDF files.");
  EXPECT_EQ(DocumentReader::read(tree.file("notes", "#!/bin/sh\necho hi\n"), 100).kind, "plain text");
}

TEST(DocumentReader, ALongTextIsReadUpToItsLimit) {
  const FileTree tree;
  // Byte 4,000,000 falls inside a two-byte character.
  std::string bytes(3'999'999, 'a');
  bytes += "\xC3\xA9 and more";
  const Document document = DocumentReader::read(tree.file("long.txt", bytes), 10);
  EXPECT_FALSE(document.isCountExact);
  EXPECT_EQ(document.characters, 3'999'999);
  EXPECT_EQ(document.text, std::string(10, 'a'));
}

TEST(DocumentReader, ReadsPDFPagesWithinTheBudget) {
  const FileTree tree;
  const Document whole = DocumentReader::read(tree.file("a.pdf", madePDF({"First page", "", "Third page"})), 24000);
  EXPECT_EQ(whole.kind, "PDF");
  EXPECT_EQ(whole.text, "First page\n\nThird page");
  EXPECT_EQ(whole.characters, 22);
  EXPECT_TRUE(whole.isCountExact);
  EXPECT_EQ(whole.pages, 3);
  EXPECT_EQ(whole.pagesShown, 3);
  const Document cut = DocumentReader::read(tree / "a.pdf", 5);
  EXPECT_EQ(cut.text, "First");
  EXPECT_EQ(cut.pagesShown, 1);
  EXPECT_EQ(cut.characters, 22);
  const Document scan = DocumentReader::read(tree.file("scan.pdf", madePDF({"", ""})), 24000);
  EXPECT_EQ(scan.text, "");
  EXPECT_EQ(scan.pages, 2);
  EXPECT_EQ(scan.pagesShown, 0);
  const ToolFailure locked = failureReading(tree.file("secret.pdf", madePDF({"Secret"}, true)));
  EXPECT_EQ(locked.kind, Kind::permission);
  EXPECT_EQ(locked.message, "secret.pdf is protected by a password, so its text cannot be read. Tell the user.");
  const ToolFailure damaged = failureReading(tree.file("damaged.pdf", "%PDF-1.4 nothing else"));
  EXPECT_EQ(damaged.kind, Kind::invalid);
  EXPECT_EQ(damaged.message, "damaged.pdf could not be opened as a PDF. The file may be damaged.");
}

// A PDF is read only from an ordinary file of at most 100 MB; a larger one is
// refused before any of it is read, however little room it takes on disk.
TEST(DocumentReader, PDFsAreReadOnlyFromOrdinaryFilesOfBoundedSize) {
  const FileTree tree;
  tree.file("good.pdf", madePDF({"Some text"}));
  tree.link("link.pdf", tree / "good.pdf");
  ASSERT_EQ(::mkfifo((tree / "pipe.pdf").c_str(), 0600), 0);
  struct Case {
    std::string path;
    Kind kind;
    std::string message;
  };
  const Case cases[] = {
      {tree / "link.pdf", Kind::invalid, "link.pdf could not be opened as a PDF. The file may be damaged."},
      {tree / "missing.pdf", Kind::invalid, "missing.pdf could not be opened as a PDF. The file may be damaged."},
      {tree / "pipe.pdf", Kind::refused, "pipe.pdf is not an ordinary file, so it is not read."},
      {sparseFile(tree, "huge.pdf", 100'000'001), Kind::refused,
       "huge.pdf is larger than 100 MB, more than Ostrin reads as a PDF."},
      {sparseFile(tree, "sparse.pdf", 2'000'000'000), Kind::refused,
       "sparse.pdf is larger than 100 MB, more than Ostrin reads as a PDF."},
  };
  for (const auto& c : cases) {
    const ToolFailure failure = failureReading(c.path);
    EXPECT_EQ(failure.kind, c.kind) << c.path;
    EXPECT_EQ(failure.message, c.message) << c.path;
  }
}

// Read from an anchor, a file is reached only through real folders: a
// folder swapped for a link, or a link put in the file's place, stops the
// read, while the same path read as it stands would follow the link.
TEST(DocumentReader, ReadingWithinAnchorsFollowsNoLink) {
  const FileTree tree;
  const std::string anchor = tree.folder("Documents");
  tree.file("Documents/Projects/plan.txt", "the plan");
  tree.file(tree.root() + "/private/plan.txt", "secret");
  tree.file(tree.root() + "/private/plan.pdf", madePDF({"secret"}));
  tree.link("Documents/Linked", tree.root() + "/private");
  tree.link("Documents/Projects/swapped.txt", tree.root() + "/private/plan.txt");
  EXPECT_EQ(DocumentReader::readWithin({anchor}, tree / "Documents/Projects/plan.txt", 100).text, "the plan");
  EXPECT_EQ(DocumentReader::read(tree / "Documents/Linked/plan.txt", 100).text, "secret");
  const std::string refusal =
      " was not read: a link took the place of a folder on its way, or of the file itself, after it was checked.";
  for (const std::string relative : {"Documents/Linked/plan.txt", "Documents/Linked/plan.pdf",
                                     "Documents/Projects/swapped.txt"}) {
    try {
      const Document read = DocumentReader::readWithin({anchor}, tree / relative, 100);
      ADD_FAILURE() << relative << " read: " << read.text;
    } catch (const ToolFailure& failure) {
      EXPECT_EQ(failure.kind, Kind::refused) << relative;
      EXPECT_EQ(failure.message, relative.substr(relative.find_last_of('/') + 1) + refusal) << relative;
    }
  }
}

TEST(DocumentReader, ReadsRichDocuments) {
  const FileTree tree;
  struct Case {
    std::string name;
    std::string bytes;
    std::string kind;
    std::string text;
  };
  const Case cases[] = {
      {"letter.rtf", R"({\rtf1\ansi Dear Ana,\par see you.})", "RTF", "Dear Ana,\nsee you."},
      {"letter.docx", madeDocx("<w:p><w:r><w:t>Dear Ana,</w:t></w:r></w:p><w:p><w:r><w:t>see you.</w:t></w:r></w:p>"),
       "Word document", "Dear Ana,\nsee you.\n"},
      {"letter.odt", madeOdt("<text:p>Dear Ana,</text:p><text:p>see you.</text:p>"), "OpenDocument text",
       "Dear Ana,\nsee you.\n"},
      {"letter.doc", platform::madeWordDocument("Dear Ana,\rsee you.\r"), "Word document", "\nDear Ana,\nsee you.\n"},
  };
  for (const auto& c : cases) {
    const Document document = DocumentReader::read(tree.file(c.name, c.bytes), 24000);
    EXPECT_EQ(document.kind, c.kind) << c.name;
    EXPECT_EQ(document.text, c.text) << c.name;
    EXPECT_TRUE(document.isCountExact) << c.name;
  }
}

TEST(DocumentReader, RefusesRichDocumentsThatAreDamagedOrTooLarge) {
  const FileTree tree;
  struct Case {
    std::string path;
    Kind kind;
    std::string message;
  };
  const Case cases[] = {
      {tree.file("plain.docx", "not a zip"), Kind::invalid,
       "plain.docx could not be opened as a Word document file: It is not a ZIP archive."},
      {tree.file("empty.docx", madeZip({{"other.xml", "<x/>"}})), Kind::invalid,
       "empty.docx could not be opened as a Word document file: It holds no document text."},
      {tree.file("bomb.docx", madeZip({{"word/document.xml", std::string(64'000'001, ' ')}}, true)), Kind::refused,
       "bomb.docx unpacks to more than 64 MB of text, more than Ostrin reads in one go."},
      {tree.file("entities.odt", madeZip({{"content.xml", "<!DOCTYPE x [<!ENTITY a \"b\">]><x>&a;</x>"}})),
       Kind::invalid,
       "entities.odt could not be opened as an OpenDocument text file: The archive packs its parts in a way Ostrin "
       "does not read."},
      {tree.file("text.rtf", "plain"), Kind::invalid,
       "text.rtf could not be opened as an RTF file: It is not an RTF document."},
      {sparseFile(tree, "huge.rtf", 100'000'001), Kind::refused,
       "huge.rtf is larger than 100 MB, more than Ostrin reads as an RTF file."},
      {tree.file("old.doc", "not a Word document"), Kind::invalid,
       "old.doc could not be opened as a Word document file: It is not a Word document that can be read."},
  };
  for (const auto& c : cases) {
    const ToolFailure failure = failureReading(c.path);
    EXPECT_EQ(failure.kind, c.kind) << c.path;
    EXPECT_EQ(failure.message, c.message) << c.path;
  }
}

TEST(DocumentReader, QuickTextReadsOnlySmallReadableFiles) {
  const FileTree tree;
  using platform::ContentType;
  const auto type = [](const char* extension) { return ContentType::forFilenameExtension(extension); };
  EXPECT_EQ(DocumentReader::quickText(tree.file("a.txt", "q3 notes"), type("txt"), 8), "q3 notes");
  EXPECT_EQ(DocumentReader::quickText(tree.file("b.pdf", madePDF({"Page"})), type("pdf"), 100), "Page");
  EXPECT_EQ(DocumentReader::quickText(sparseFile(tree, "big.pdf", 2'000'001), type("pdf"), 2'000'001), std::nullopt);
  EXPECT_EQ(DocumentReader::quickText(sparseFile(tree, "big.txt", 1'000'001), type("txt"), 1'000'001), std::nullopt);
  EXPECT_EQ(DocumentReader::quickText(tree.file("c.jpg", "q3"), type("jpg"), 2), std::nullopt);
  EXPECT_EQ(DocumentReader::quickText(tree.file("d.txt", "x"), std::nullopt, 1), std::nullopt);
  EXPECT_EQ(DocumentReader::quickText(tree.file("e.txt", ""), type("txt"), 0), std::nullopt);
  // A damaged document is no text, not a failure.
  EXPECT_EQ(DocumentReader::quickText(tree.file("f.pdf", "junk"), type("pdf"), 4), std::nullopt);
}

}  // namespace
}  // namespace ostrin::tools
