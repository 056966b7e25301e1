#pragma once
// The lexical class of each word of a text (noun, verb, adjective…) and the
// names of people, places and organizations in it, read from the English
// lexical database that Debian ships (WordNet 3.0, package wordnet-base).
// Without the database there is no tagger, and callers carry on untagged.

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin::platform {

class WordTagger {
 public:
  enum class LexicalClass {
    noun,
    verb,
    adjective,
    adverb,
    pronoun,
    determiner,
    preposition,
    conjunction,
    particle,
    interjection,
    number
  };
  enum class NameType { personalName, placeName, organizationName };

  struct Word {
    // As typed.
    std::string text;
    // None for a word that neither the database nor the closed classes know.
    std::optional<LexicalClass> lexicalClass;

    bool operator==(const Word&) const = default;
  };

  struct Name {
    // The words of the name as typed, joined by single spaces.
    std::string text;
    NameType type;

    bool operator==(const Name&) const = default;
  };

  // The database files a tagger is read from, as whole texts.
  struct Files {
    std::string nounIndex, verbIndex, adjectiveIndex, adverbIndex;
    std::string nounExceptions, verbExceptions, adjectiveExceptions, adverbExceptions;
    std::string nounSynsets;
  };

  // Where the database package puts its files.
  static constexpr std::string_view systemFolder = "/usr/share/wordnet";

  // Lines that are not database entries (the licence at the top of each
  // file, anything malformed) are passed over. The index and exception lines
  // are sorted here when they come out of order.
  explicit WordTagger(Files files);
  // The files of a folder, mapped rather than read: only the lines a word
  // looks up are ever touched, found by a binary search, since the database
  // keeps its index and exception files sorted. None when one of them cannot
  // be opened.
  static std::optional<WordTagger> fromFolder(const std::filesystem::path& folder);
  // The tagger of the system's database, made once on first use from any
  // thread; none when the package is not installed.
  static const WordTagger* system();

  WordTagger(WordTagger&&) noexcept;
  WordTagger& operator=(WordTagger&&) noexcept;
  ~WordTagger();

  // The text's words in order, punctuation and white space left out, each
  // with its lexical class. A word takes its most frequent class in the
  // database (nouns win ties); a text's first word is read as a command
  // verb when it is as frequent a verb as it is a noun.
  std::vector<Word> lexicalClasses(std::string_view text) const;
  // The names in the text, in order; the words of a name of several words
  // ("New York") come as one. A word typed in lower case, or first in the
  // text, is a name only when the database knows it only as a name. A
  // word's synsets are read where the noun index points; a data file whose
  // lines do not stand at their offsets is read whole on the first call.
  std::vector<Name> names(std::string_view text) const;

 private:
  struct Storage;
  struct NameTable;

  explicit WordTagger(std::unique_ptr<Storage> storage);
  std::optional<LexicalClass> classOf(std::string_view lowered, bool commandPosition) const;
  std::optional<NameType> nameOf(std::string_view lemma, bool writtenAsName) const;

  std::unique_ptr<Storage> storage_;
  std::unique_ptr<NameTable> names_;
};

}  // namespace ostrin::platform
