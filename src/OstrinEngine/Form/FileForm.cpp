#include "OstrinEngine/Form/FileForm.hpp"

#include "OstrinEngine/Driver/EngineText.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Language/RequestWords.hpp"
#include "OstrinSpec/Language/TextPattern.hpp"
#include "OstrinSpec/Runs/FollowUp.hpp"
#include "OstrinSpec/Tools/ScopePlaces.hpp"

#include <unicode/uchar.h>

#include <algorithm>
#include <limits>

namespace ostrin::engine::FileForm {
namespace {

constexpr std::string_view formInstructions =
    "Read the person's request about files on their Mac and fill in the form. Copy words from the request exactly, "
    "and leave out every field the request does not say. When files are listed below the request, \"them\", "
    "\"these\", \"those\", \"all of them\" and \"it\" mean those files: which is the_files_listed_below. Making a "
    "folder and putting files in it is make_folder_and_move, and the folder's name goes in to_folder.";

constexpr std::string_view duplicatesEnding = " of duplicate files. one copy of each stays where it is";

std::vector<std::string> rawTexts(auto cases) {
  std::vector<std::string> texts;
  for (const auto value : cases) texts.emplace_back(toString(value));
  return texts;
}

Schema::Field formField(std::string name, std::string description, Schema schema, bool isOptional) {
  return Schema::Field{std::move(name), std::move(description), std::move(schema), isOptional};
}

std::string actSummary(Act act) {
  switch (act) {
    case Act::move: return "Move them";
    case Act::copy: return "Copy them";
    case Act::delete_: return "Move them to the Trash";
    case Act::makeFolderAndMove: return "Make a folder and move them into it";
    case Act::makeFolderAndCopy: return "Make a folder and copy them into it";
    case Act::makeFolder: return "Make a folder";
    case Act::rename: return "Rename it";
    case Act::find: return "Find them";
    case Act::other: return "Something else";
  }
  return "Something else";
}

// A word of the count in the duplicate clean-up's sentence: digits and the
// marks that group them.
bool isGroupMark(char32_t c) {
  return c == U',' || c == U'.' || c == U' ' || c == U'\u00A0' || c == U'\u202F' || c == U'\'';
}

std::optional<std::int64_t> countOf(std::string_view word) {
  std::int64_t count = 0;
  bool anyDigit = false;
  for (const char32_t c : text::codePoints(word)) {
    const auto value = u_charDigitValue(static_cast<UChar32>(c));
    if (u_isdigit(static_cast<UChar32>(c)) && value >= 0) {
      if (count > (std::numeric_limits<std::int64_t>::max() - value) / 10) return std::nullopt;
      count = count * 10 + value;
      anyDigit = true;
    } else if (!isGroupMark(c)) {
      return std::nullopt;
    }
  }
  if (!anyDigit) return std::nullopt;
  return count;
}

// Every word of the first line, and each word's singular.
std::set<std::string> saidWords(std::string_view request) {
  std::set<std::string> said;
  for (const auto& word : RequestWords::words(RequestWords::firstLine(request))) {
    said.insert(singular(word));
    said.insert(word);
  }
  return said;
}

bool isGrounded(std::string_view answer, const std::set<std::string>& said) {
  const auto words = RequestWords::words(answer);
  if (words.empty()) return false;
  return std::all_of(words.begin(), words.end(),
                     [&](const std::string& word) { return said.contains(word) || said.contains(singular(word)); });
}

const std::set<std::string, std::less<>>& folderNameStopWords() {
  static const std::set<std::string, std::less<>> words{
      "a",       "an",  "the", "new",   "folder", "folders", "proper", "right", "correct",
      "separate", "one", "own", "its",   "their",  "called",  "named",  "my",    "this",
      "that",    "single", "same", "on", "in",     "desktop", "documents", "downloads"};
  return words;
}

}  // namespace

std::string Filled::summary() const {
  std::vector<std::string> parts{actSummary(act)};
  switch (which) {
    case Which::listed:
      parts.emplace_back("the files listed");
      break;
    case Which::named: {
      if (names.empty()) {
        parts.emplace_back("files by name");
      } else {
        std::vector<std::string> quoted;
        for (const auto& name : names) quoted.push_back("\u201C" + name + "\u201D");
        parts.push_back("files named " + orList(quoted));
      }
      break;
    }
    case Which::inPlace:
    case Which::none:
      break;
  }
  if (!kinds.empty()) parts.push_back(replacingAll(orList(kinds), " or ", " and "));
  if (fromPlace) parts.push_back("from " + *fromPlace);
  if (toFolder) parts.push_back("into the folder " + *toFolder);
  if (toPlace) parts.push_back("in " + *toPlace);
  return text::joined(parts, " \u00B7 ");
}

const Schema& schema() {
  static const Schema built = [] {
    const auto strings = [](std::int64_t most) { return Schema::array(Schema::string(), std::nullopt, most); };
    return Schema::object(
        "FileForm",
        {formField("act", "what the request asks to do with the files", Schema::choice(rawTexts(allCases<Act>())),
                   false),
         formField("which", "which files it is about", Schema::choice(rawTexts(allCases<Which>())), false),
         formField("kinds", "kinds of file the request names, copied from it: apks, pdfs, screenshots, photos",
                   strings(4), true),
         formField("names", "words of file names the request names, copied from it", strings(4), true),
         formField("from_place", "the folder the files are in, copied from the request: desktop, downloads",
                   Schema::string(), true),
         formField("to_folder", "the name of the folder they go into, copied from the request", Schema::string(),
                   true),
         formField("to_place", "where that folder is, copied from the request: desktop, documents", Schema::string(),
                   true),
         formField("except", "kinds of file the request leaves out, copied from it", strings(3), true),
         formField("new_name", "the new name, for a rename, copied from the request", Schema::string(), true)});
  }();
  return built;
}

std::string prompt(std::string_view request, const std::vector<std::string>& listed) {
  std::string text = "Request: " + RequestWords::firstLine(request);
  if (listed.empty()) return text;
  std::vector<std::string> names;
  for (std::size_t i = 0; i < std::min<std::size_t>(listed.size(), 6); ++i)
    names.push_back(ScopePlaces::lastComponentOf(listed[i]));
  text += "\nFiles listed below the request: " + std::to_string(listed.size()) + " (" + text::joined(names, ", ");
  if (listed.size() >= 7) text += ", \u2026";
  return text + ")";
}

ModelRequest modelRequest(std::string_view request, const std::vector<std::string>& listed) {
  return ModelRequest{"read the files form", std::string(formInstructions), prompt(request, listed), schema(),
                      ModelOptions{true, std::nullopt, 300}};
}

std::optional<Act> actRawValue(std::string_view text) { return fromString<Act>(text); }
std::optional<Which> whichRawValue(std::string_view text) { return fromString<Which>(text); }

std::vector<std::string> answerList(std::string_view key, const JSONValue& answer) {
  std::vector<std::string> list;
  const JSONValue* value = answer.member(key);
  const JSONValue::Array* elements = value ? value->arrayValue() : nullptr;
  if (!elements) return list;
  for (const auto& element : *elements) {
    const std::string* text = element.stringValue();
    if (!text) continue;
    const std::string_view trimmed = trimmingSpaces(*text);
    if (!trimmed.empty()) list.emplace_back(trimmed);
  }
  return list;
}

std::optional<std::string> answerText(std::string_view key, const JSONValue& answer) {
  const JSONValue* value = answer.member(key);
  const std::string* text = value ? value->stringValue() : nullptr;
  if (!text) return std::nullopt;
  const std::string_view trimmed = trimmingSpacesAndLineBreaks(*text);
  if (trimmed.empty()) return std::nullopt;
  return std::string(trimmed);
}

std::optional<Filled> decodeAnswer(const JSONValue& answer) {
  if (!answer.objectValue()) return std::nullopt;
  const JSONValue* act = answer.member("act");
  const JSONValue* which = answer.member("which");
  const std::string* actText = act ? act->stringValue() : nullptr;
  const std::string* whichText = which ? which->stringValue() : nullptr;
  if (!actText || !whichText) return std::nullopt;
  const auto actCase = actRawValue(*actText);
  const auto whichCase = whichRawValue(*whichText);
  if (!actCase || !whichCase) return std::nullopt;
  return Filled{*actCase,
                *whichCase,
                answerList("kinds", answer),
                answerList("names", answer),
                answerText("from_place", answer),
                answerText("to_folder", answer),
                answerText("to_place", answer),
                answerList("except", answer),
                answerText("new_name", answer)};
}

std::optional<Filled> fromRules(std::string_view request, const std::vector<std::string>& listed) {
  if (listed.empty()) return std::nullopt;
  const std::string text = lowercased(text::trimmedOfWhiteSpaceAnd(request, U".!"));
  const Filled deleting{Act::delete_, Which::listed, {}, {}, std::nullopt, std::nullopt, std::nullopt, {}, std::nullopt};
  if (text == "delete them" || text == "delete it") return deleting;
  const auto count = duplicatesOfferCount(text);
  if (count && *count >= 0 && static_cast<std::size_t>(*count) == listed.size()) return deleting;
  return std::nullopt;
}

std::optional<std::int64_t> duplicatesOfferCount(std::string_view lowercasedText) {
  if (!lowercasedText.ends_with(duplicatesEnding)) return std::nullopt;
  const auto words = text::split(lowercasedText.substr(0, lowercasedText.size() - duplicatesEnding.size()), " ");
  if (words.size() != 5 || words[0] != "delete" || words[3] != "extra") return std::nullopt;
  const auto count = countOf(words[2]);
  if (!count) return std::nullopt;
  const bool one = *count == 1;
  if (words[1] != (one ? "this" : "these") || words[4] != (one ? "copy" : "copies")) return std::nullopt;
  return count;
}

Filled groundedAnswers(Filled form, std::string_view request) {
  const auto said = saidWords(request);
  const auto keepGrounded = [&](std::vector<std::string>& list) {
    std::erase_if(list, [&](const std::string& entry) { return !isGrounded(entry, said); });
  };
  const auto grounded = [&](std::optional<std::string>& text) {
    if (text && !isGrounded(*text, said)) text.reset();
  };
  keepGrounded(form.kinds);
  keepGrounded(form.names);
  keepGrounded(form.except);
  grounded(form.fromPlace);
  grounded(form.toPlace);
  grounded(form.newName);
  grounded(form.toFolder);
  if (form.toFolder) form.toFolder = folderNameAsWritten(*form.toFolder, request);
  return form;
}

std::optional<std::string> folderNameAsWritten(std::string_view name, std::string_view request) {
  std::vector<std::string> kept;
  for (const auto& piece : text::pieces(name, " ")) {
    if (folderNameStopWords().contains(lowercased(piece))) continue;
    const std::string_view trimmed = text::trimmed(piece, U"\"'\u201C\u201D\u2018\u2019");
    if (!trimmed.empty()) kept.emplace_back(trimmed);
  }
  if (kept.empty()) return std::nullopt;
  const std::string phrase = text::joined(kept, " ");
  // Built from the model's words, so compiled here and never kept.
  const TextPattern written("(?i)(?<![\\p{L}\\p{N}])" + TextPattern::escaped(phrase) + "(?![\\p{L}\\p{N}])");
  const std::string line = RequestWords::firstLine(request);
  const auto matches = written.findAll(line);
  if (matches.empty() || !matches.back().group(0)) return phrase;
  return std::string(matches.back().text(line, 0));
}

}  // namespace ostrin::engine::FileForm

std::size_t std::hash<ostrin::engine::FileForm::Filled>::operator()(
    const ostrin::engine::FileForm::Filled& form) const noexcept {
  return ostrin::hashFields(form.act, form.which, form.kinds, form.names, form.fromPlace, form.toFolder,
                            form.toPlace, form.except, form.newName);
}

std::size_t std::hash<ostrin::engine::FileForm::Qualifiers>::operator()(
    const ostrin::engine::FileForm::Qualifiers& qualifiers) const noexcept {
  return ostrin::hashFields(qualifiers.date, qualifiers.names, qualifiers.unheld);
}
