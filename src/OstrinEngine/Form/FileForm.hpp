#pragma once
// The small form a file request is filled into when the request readers
// should not settle it alone: what to do, with which files, from where and
// to where, in words copied from the request. Its values, the guided answer
// the on-device model fills and how that answer is read back, the fixed
// sentences filled without the model, and the word tests that hold every
// answer to the request's own words. Everything here is a pure function of
// its inputs, except the date test, which reads the file's dates.

#include "OstrinSpec/Coding/JSONValue.hpp"
#include "OstrinSpec/Coding/RawValues.hpp"
#include "OstrinSpec/Files/FileSelection.hpp"
#include "OstrinSpec/Model/ModelRequest.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin {
struct Calendar;
}

namespace ostrin::engine {

struct Reader;

namespace FileForm {

// "delete" is a word of the language, so its case is delete_; its raw value is "delete".
enum class Act { move, copy, delete_, makeFolderAndMove, makeFolderAndCopy, makeFolder, rename, find, other };
enum class Which { listed, inPlace, named, none };
// The act the request's own words state; mixed when they state more than one.
enum class Verb { move, copy, delete_, mixed, none };

struct Filled {
  Act act = Act::other;
  Which which = Which::none;
  std::vector<std::string> kinds;
  std::vector<std::string> names;
  std::optional<std::string> fromPlace;
  std::optional<std::string> toFolder;
  std::optional<std::string> toPlace;
  std::vector<std::string> except;
  std::optional<std::string> newName;

  // The form told in words: "Move them · files named “tax” · pdfs · from downloads".
  std::string summary() const;

  bool operator==(const Filled&) const = default;
};

// What the request says of its files beyond what the form holds.
struct Qualifiers {
  std::optional<FileSelection::DateLimit> date;
  // Name words that stand before a kind ("tax" in "the tax pdfs").
  std::vector<std::string> names;
  // Why the form cannot carry the request out.
  std::optional<std::string> unheld;

  bool operator==(const Qualifiers&) const = default;
};

// The model's side of the form.
const Schema& schema();
ModelRequest modelRequest(std::string_view request, const std::vector<std::string>& listed);
std::string prompt(std::string_view request, const std::vector<std::string>& listed);
// None for an answer that is not an object or whose act or which is not one of theirs.
std::optional<Filled> decodeAnswer(const JSONValue& answer);
std::vector<std::string> answerList(std::string_view key, const JSONValue& answer);
std::optional<std::string> answerText(std::string_view key, const JSONValue& answer);
std::optional<Act> actRawValue(std::string_view text);
std::optional<Which> whichRawValue(std::string_view text);

// The form filled without the model: "delete them", "delete it" and the
// duplicate clean-up's sentence, for the files listed.
std::optional<Filled> fromRules(std::string_view request, const std::vector<std::string>& listed);
// The count of extra copies the duplicate clean-up's sentence names, read
// from the lowercased sentence; none for any other text.
std::optional<std::int64_t> duplicatesOfferCount(std::string_view lowercasedText);

// The answers that are the request's own words; the new folder's name spelt
// as the request spells it.
Filled groundedAnswers(Filled form, std::string_view request);
std::optional<std::string> folderNameAsWritten(std::string_view name, std::string_view request);

// Word tests over the request's lowercased words and the lowercased names of
// the scope's roots.
std::string singular(std::string_view word);
bool isKindWord(std::string_view word);
bool placeWordBefore(std::size_t position, const std::vector<std::string>& words);
// A root's name that the request uses only as a place ("from downloads").
bool usedAsPlace(std::string_view word, const std::vector<std::string>& words, const std::set<std::string>& roots);
std::vector<std::string> kindWordsSaid(const std::vector<std::string>& list, const std::vector<std::string>& words,
                                       const std::set<std::string>& roots);
bool isNamedKind(std::string_view word, const std::vector<std::string>& words, const std::set<std::string>& roots);
// The word stands right after to, into, onto or towards.
bool isDestinationWord(std::string_view word, const std::vector<std::string>& words);

// The words of the request's first line, arrows read as "to", file names and
// paths dropped on demand.
std::vector<std::string> requestWords(std::string_view text, bool dropNames);
// The new folder's words are not read as verbs.
Verb requestVerb(std::string_view request, const std::optional<std::string>& folderName);

// The time limit, name words and reasons the form cannot hold, read from the
// request with the phrases the form holds as names of things to make left out.
Qualifiers readQualifiers(std::string_view request, const std::vector<std::string>& held, const Reader& reader,
                          const std::set<std::string>& roots);

// A path is of the kind a kind word names.
bool kindMatches(std::string_view kind, std::string_view path);
// A file's dates fall within the limit; a file whose dates cannot be read
// never does, unless its name holds the day it was captured.
bool dateMatches(std::string_view path, const FileSelection::DateLimit& limit, const Calendar& calendar);

}  // namespace FileForm
}  // namespace ostrin::engine

template <>
struct ostrin::RawValues<ostrin::engine::FileForm::Act> {
  static constexpr std::array<std::string_view, 9> texts{
      "move", "copy", "delete", "make_folder_and_move", "make_folder_and_copy", "make_folder", "rename", "find", "other"};
};

template <>
struct ostrin::RawValues<ostrin::engine::FileForm::Which> {
  static constexpr std::array<std::string_view, 4> texts{"the_files_listed_below", "files_in_a_folder",
                                                         "files_by_name", "no_files"};
};

template <>
struct std::hash<ostrin::engine::FileForm::Filled> {
  std::size_t operator()(const ostrin::engine::FileForm::Filled& form) const noexcept;
};

template <>
struct std::hash<ostrin::engine::FileForm::Qualifiers> {
  std::size_t operator()(const ostrin::engine::FileForm::Qualifiers& qualifiers) const noexcept;
};
