#include "OstrinMeaning/Tokenizer/WordPieceTokenizer.hpp"

#include "../Platform/TemporaryFolder.hpp"
#include "OstrinMeaning/Encoder/MeaningModelError.hpp"

#include <gtest/gtest.h>

namespace ostrin::meaning {
namespace {

using Ids = std::vector<std::int32_t>;

// A vocabulary of our own, one piece a line. "hello" stands twice: the second
// line's number (20) belongs to no piece.
const std::vector<std::string> pieces{
    "[PAD]", "[UNK]", "[CLS]", "[SEP]", "hello", "world", ",", "!", "cafe", "un", "##believ", "##able",
    "中",     "文",     "한",     "$",     "5",     "5€",    "a", "##a", "hello", "##b", "ab",
};

std::string vocabularyFile(const std::string& lineEnd, bool finalLineEnd) {
  std::string text;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    text += pieces[i];
    if (i + 1 < pieces.size() || finalLineEnd) text += lineEnd;
  }
  return text;
}

std::string repeated(const std::string& text, int times, const std::string& between = "") {
  std::string out;
  for (int i = 0; i < times; ++i) out += (i > 0 ? between : "") + text;
  return out;
}

MeaningModelError failureOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const MeaningModelError& error) {
    return error;
  }
  ADD_FAILURE() << "no MeaningModelError";
  return MeaningModelError::unavailable("");
}

TEST(WordPieceTokenizer, CutsTextIntoTheVocabularysPieces) {
  const WordPieceTokenizer tokenizer(pieces);
  Ids hundredAs{18};
  hundredAs.insert(hundredAs.end(), 99, 19);
  struct Case {
    const char* name;
    std::string text;
    Ids ids;
  };
  const Case cases[] = {
      {"punctuation splits words", "Hello, world!", {4, 6, 5, 7}},
      {"accents and case go", "Café CAFE CAFE\u0301", {8, 8, 8}},
      {"longest pieces first", "unbelievable", {9, 10, 11}},
      {"a word the pieces cannot finish is unknown as a whole", "unbelievxyz hello", {1, 4}},
      {"one word per ideograph", "中文中", {12, 13, 12}},
      {"a decomposed syllable finds its composed entry", "한", {14}},
      {"ASCII symbols split, others stay inside words", "$5 5€", {15, 16, 17}},
      {"a vertical tab is dropped, not a blank", "a\vb", {22}},
      {"a no-break space is a blank", "a\u00A0a", {18, 18}},
      {"bytes that are not UTF-8 are dropped", "a\xFF" "a", {18, 19}},
      {"a word of 100 letters is cut", repeated("a", 100), hundredAs},
      {"one of 101 is unknown", repeated("A", 101), {1}},
      {"nothing but blanks, controls and replacement characters", " \t\r\n\x01\u200B\uFFFD", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(tokenizer.pieceIDs(c.text), c.ids) << c.name;
}

TEST(WordPieceTokenizer, CleansAndSplitsAsTheEncoderExpects) {
  EXPECT_EQ(WordPieceTokenizer::clean("Ça\tVA\u0085?"), U"ca va?");
  EXPECT_EQ(WordPieceTokenizer::clean("한"), U"\u1112\u1161\u11AB");
  EXPECT_EQ(WordPieceTokenizer::clean("x中y"), U"x 中 y");
  EXPECT_EQ(WordPieceTokenizer::clean(""), U"");
  EXPECT_EQ(WordPieceTokenizer::words(U"hello, world!"),
            (std::vector<std::u32string>{U"hello", U",", U"world", U"!"}));
  EXPECT_EQ(WordPieceTokenizer::words(U"  «quoted»  a_b "),
            (std::vector<std::u32string>{U"«", U"quoted", U"»", U"a", U"_", U"b"}));
}

TEST(WordPieceTokenizer, FramesAtMostTheMaximumLength) {
  const WordPieceTokenizer tokenizer(pieces);
  const std::string twenty = repeated("a", 20, " ");
  struct Case {
    std::string text;
    std::int64_t maximum;
    Ids ids;
  };
  const Case cases[] = {
      {twenty, 8, {2, 18, 18, 18, 18, 18, 18, 3}},
      {"a", 8, {2, 18, 3}},
      {twenty, 3, {2, 18, 3}},
      {twenty, 2, {2, 3}},
      {twenty, 0, {2, 3}},
      {"", 512, {2, 3}},
      {" \u0007\uFFFD ", 512, {2, 3}},
  };
  for (const auto& c : cases) EXPECT_EQ(tokenizer.encode(c.text, c.maximum), c.ids) << c.maximum;
}

TEST(WordPieceTokenizer, ReadsItsVocabularyFile) {
  platform::TemporaryFolder folder;
  const auto plain = WordPieceTokenizer::contentsOf(folder.file("plain.txt", vocabularyFile("\n", true)));
  const auto windows = WordPieceTokenizer::contentsOf(folder.file("windows.txt", vocabularyFile("\r\n", true)));
  const auto unfinished = WordPieceTokenizer::contentsOf(folder.file("unfinished.txt", vocabularyFile("\n", false)));
  for (const auto* tokenizer : {&plain, &windows, &unfinished}) {
    EXPECT_EQ(tokenizer->vocabulary, plain.vocabulary);
    EXPECT_EQ(tokenizer->vocabulary.size(), pieces.size() - 1);
    EXPECT_EQ(tokenizer->vocabulary.at("hello"), 4);
    EXPECT_EQ(tokenizer->vocabulary.at("ab"), 22);
    EXPECT_EQ((Ids{tokenizer->padding, tokenizer->unknown, tokenizer->classify, tokenizer->separator}),
              (Ids{0, 1, 2, 3}));
  }
  // Empty lines inside count as pieces; only the file's last line end is no line.
  const auto spaced = WordPieceTokenizer::contentsOf(folder.file("spaced.txt", "\n[CLS]\n[SEP]\n[PAD]\n[UNK]\n\n"));
  EXPECT_EQ(spaced.vocabulary.at(""), 0);
  EXPECT_EQ(spaced.unknown, 4);
  EXPECT_EQ(spaced.vocabulary.size(), 5U);
}

TEST(WordPieceTokenizer, RefusesAVocabularyItCannotUse) {
  platform::TemporaryFolder folder;
  struct Case {
    const char* name;
    std::function<void()> make;
    const char* reason;
  };
  const Case cases[] = {
      {"a trailing blank is part of the piece",
       [&] { WordPieceTokenizer::contentsOf(folder.file("blank.txt", "[UNK]\n[CLS]\n[SEP]\n[PAD] \n")); },
       "the vocabulary has no [UNK], [CLS], [SEP] or [PAD]"},
      {"no [SEP]", [] { WordPieceTokenizer(std::vector<std::string>{"[UNK]", "[CLS]", "[PAD]"}); },
       "the vocabulary has no [UNK], [CLS], [SEP] or [PAD]"},
      {"no file", [&] { WordPieceTokenizer::contentsOf(folder / "missing.txt"); },
       "the vocabulary cannot be read (No such file or directory)"},
      {"a folder", [&] { WordPieceTokenizer::contentsOf(folder.folder("vocab.txt")); },
       "the vocabulary cannot be read (Invalid argument)"},
      {"not UTF-8", [&] { WordPieceTokenizer::contentsOf(folder.file("latin1.txt", "[UNK]\ncaf\xE9\n")); },
       "the vocabulary cannot be read (it is not UTF-8 text)"},
  };
  for (const auto& c : cases) {
    const auto error = failureOf(c.make);
    EXPECT_EQ(error.reason(), c.reason) << c.name;
    EXPECT_EQ(std::string(error.what()), "The index's encoder is not available: " + std::string(c.reason) + ".");
  }
}

}  // namespace
}  // namespace ostrin::meaning
