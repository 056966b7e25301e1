#include "OstrinEngine/Reader/Reader.hpp"
#include "OstrinEngine/Reader/ReaderWords.hpp"
#include "OstrinEngine/Reader/WholeNumber.hpp"

#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Language/NameWords.hpp"
#include "OstrinSpec/Language/WordForms.hpp"

#include <algorithm>
#include <chrono>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <set>

namespace ostrin::engine {
namespace {

using Kind = FileSelection::Kind;
using DateField = FileSelection::DateField;
using Pick = FileSelection::Pick;

using ReaderWords::isOneOf;

std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
  std::string out;
  for (std::size_t index = 0; index < parts.size(); ++index) {
    if (index > 0) out += separator;
    out += parts[index];
  }
  return out;
}

std::string textOf(const std::vector<Word>& words, std::size_t from, std::size_t to) {
  std::vector<std::string> texts;
  for (std::size_t index = from; index < to && index < words.size(); ++index) texts.push_back(words[index].text);
  return joined(texts, " ");
}

// A number word: a whole decimal number, or a count written out.
std::optional<std::int64_t> numberValue(std::string_view lower) {
  if (const auto value = wholeNumber(lower)) return value;
  const auto& words = ReaderWords::numberWords();
  const auto found = words.find(lower);
  if (found == words.end()) return std::nullopt;
  return found->second;
}

bool isFiller(std::string_view lower) {
  return ReaderWords::stopWords().contains(lower);
}

// Extensions written as a kind of file ("jpg files"), whose word is plural
// in meaning unless a single determiner says otherwise.
bool isExtensionWord(std::string_view lower) {
  static const std::set<std::string, std::less<>> words{
      "jpg", "jpeg", "png",  "heic", "heif", "gif",  "webp", "tiff", "tif",  "bmp",     "svg",   "psd",  "dng",
      "mp4", "mov",  "m4v",  "avi",  "mkv",  "webm", "mp3",  "m4a",  "wav",  "aiff",    "flac",  "aac",  "docx",
      "xlsx", "pptx", "epub", "json", "xml", "html", "rtf",  "ics",  "vcf",  "srt",     "iso",   "rar",  "apk",
      "ipa", "aab",  "exe",  "msi",  "torrent", "blend", "fbx", "stl", "glb", "usdz", "7z", "tgz"};
  return words.contains(lower);
}

bool endsInPluralS(std::string_view lower) {
  return lower.ends_with("s") && !lower.ends_with("ss");
}

// Where an except phrase cuts a phrase: the phrase's first word and the first
// word after it.
struct ExceptSplit {
  std::size_t at = 0;
  std::size_t after = 0;
};

// The first except phrase in the words from `start` on, past their first word.
std::optional<ExceptSplit> exceptSplitIn(const std::vector<Word>& words, std::size_t start) {
  const auto& phrases = ReaderWords::exceptPhrases();
  for (std::size_t x = start + 1; x < words.size(); ++x) {
    // "not opened in a year" stays a time phrase.
    if (words[x].lower == "not") continue;
    const auto phrase = std::find_if(phrases.begin(), phrases.end(), [&](const ReaderWords::Phrase& p) {
      return ReaderWords::matchesAt(p, words, static_cast<std::ptrdiff_t>(x));
    });
    if (phrase != phrases.end()) return ExceptSplit{x, std::min(x + phrase->size(), words.size())};
  }
  return std::nullopt;
}

// One reading of an item phrase: the words still read shrink from the end as
// passes cut off what follows an except phrase or a mention, and each pass
// takes only words no earlier pass took.
class ItemReading {
 public:
  // `left` is the reading of the words after the split, read before this one.
  ItemReading(const Reader& reader, const std::vector<Word>& words, const std::vector<Kind>& assumedKinds,
              std::optional<ExceptSplit> split, const ItemWords* left)
      : reader_(reader),
        words_(words),
        assumedKinds_(assumedKinds),
        split_(split),
        left_(left),
        end_(words.size()),
        used_(words.size(), false) {
    for (const auto& word : words) lower_.push_back(word.lower);
  }

  ItemWords read() {
    result_.phrase = textOf(words_, 0, words_.size());
    if (!reader_.listed.empty()) selection_.among = reader_.listed;
    readBackReference();
    splitExcept();
    readMentions();
    readKnownNames();
    readFileNameWords();
    readDateVerbs();
    readTime();
    readPicks();
    readPlaces();
    readCounts();
    readToDo();
    readKinds();
    readItemWords();
    readCopiesWords();
    readRuns();
    if (result_.copies && !selection_.copiesOf && selection_.exactNames.size() == 1) {
      selection_.copiesOf = selection_.exactNames.front();
      selection_.exactNames.clear();
    }
    if (selection_.kinds.empty() && selection_.extensions.empty() && selection_.exactNames.empty())
      selection_.kinds = assumedKinds_;
    readNumber();
    result_.label = label();
    result_.selection = std::move(selection_);
    return std::move(result_);
  }

 private:
  const Reader& reader_;
  const std::vector<Word>& words_;
  const std::vector<Kind>& assumedKinds_;
  std::optional<ExceptSplit> split_;
  const ItemWords* left_;
  std::vector<std::string> lower_;
  std::size_t end_;
  std::vector<bool> used_;
  FileSelection selection_;
  ItemWords result_;
  std::vector<std::pair<std::size_t, std::string>> exact_;
  std::vector<std::string> kindTexts_;
  std::vector<std::vector<std::size_t>> runs_;
  bool backReference_ = false;
  bool others_ = false;
  bool everything_ = false;
  std::optional<DateField> fieldHint_;

  // The lower form at an index below the end; outside, the empty text, which no list holds.
  std::string_view word(std::size_t index) const { return index < end_ ? std::string_view(lower_[index]) : ""; }
  std::string_view wordBefore(std::size_t index) const { return index > 0 ? word(index - 1) : ""; }
  void mark(std::size_t from, std::size_t to) {
    for (std::size_t index = from; index < to && index < used_.size(); ++index) used_[index] = true;
  }
  std::vector<Word> wordsRead() const { return {words_.begin(), words_.begin() + static_cast<std::ptrdiff_t>(end_)}; }
  bool anyWord(const std::function<bool(std::string_view)>& test) const {
    return std::any_of(lower_.begin(), lower_.end(), [&](const std::string& lower) { return test(lower); });
  }

  // The phrase names nothing of its own and points back at files named before.
  void readBackReference() {
    const bool generic = std::all_of(lower_.begin(), lower_.end(), [](const std::string& lower) {
      return isFiller(lower) ||
             isOneOf(lower, {"copy", "copies", "file", "document", "one", "ones", "version", "versions"});
    });
    if (!generic) return;
    backReference_ = true;
    result_.refersBack = true;
    result_.singular = !anyWord([](std::string_view lower) {
      return isOneOf(lower, {"them", "these", "those", "copies", "ones", "versions", "all", "every", "everything",
                             "both", "each"});
    });
  }

  // What follows an except phrase is read on its own and left out.
  void splitExcept() {
    if (!split_ || !left_) return;
    const std::size_t x = split_->at;
    const FileSelection& e = left_->selection;
    std::vector<std::string> names = e.names;
    for (const auto& exact : e.exactNames) names.push_back(joined(fileNameWords(exact, false), " "));
    selection_.leave.formUnion(e.kinds, e.extensions, names, {});
    bool turned = false;
    if (e.date) {
      // "except old ones": the files that are not old.
      const auto& limit = *e.date;
      if (limit.since && !limit.before) {
        selection_.date = FileSelection::DateLimit{std::nullopt, limit.since, limit.field, "not " + limit.phrase};
        turned = true;
      } else if (limit.before && !limit.since) {
        selection_.date = FileSelection::DateLimit{limit.before, std::nullopt, limit.field, "not " + limit.phrase};
        turned = true;
      }
    }
    const bool namesNothing =
        e.kinds.empty() && e.extensions.empty() && e.names.empty() && e.exactNames.empty();
    if ((e.date && !turned) || (!e.date && namesNothing))
      result_.unknown.push_back(textOf(words_, split_->after, words_.size()));
    mark(x, words_.size());
    end_ = x;
  }

  void readMentions() {
    const auto span = Reader::mentionPhraseIn(wordsRead());
    if (!span) return;
    std::vector<std::string> texts;
    for (std::size_t index = span->start + span->length; index < end_; ++index)
      if (!isOneOf(lowercased(words_[index].text), {"the", "a", "an"})) texts.push_back(words_[index].text);
    if (!texts.empty()) selection_.mentions = {joined(texts, " ")};
    mark(span->start, end_);
    end_ = span->start;
  }

  // Known files whose names hold a dot or a space, as the person wrote them.
  void readKnownNames() {
    std::vector<std::string> names;
    for (const auto& known : reader_.known)
      if (!known.isFolder && std::find(names.begin(), names.end(), known.name) == names.end())
        names.push_back(known.name);
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
      return characterCount(a) > characterCount(b);
    });
    const std::vector<Word> words = wordsRead();
    const std::string text = lowercased(textOf(words, 0, words.size()));
    for (const auto& name : names) {
      if (name.find_first_of(". ") == std::string::npos) continue;
      const std::string lowerName = lowercased(name);
      if (text.find(lowerName) == std::string::npos) continue;
      ReaderWords::Phrase phrase;
      for (auto& part : spaceParts(lowerName)) phrase.push_back(std::move(part));
      if (phrase.empty()) continue;
      for (std::size_t i = 0; i < end_; ++i) {
        if (used_[i] || !ReaderWords::matchesAt(phrase, words, static_cast<std::ptrdiff_t>(i))) continue;
        if (i >= 2 && isOneOf(lower_[i - 2], {"copy", "copies", "version", "versions", "duplicates", "duplicate"}) &&
            lower_[i - 1] == "of") {
          selection_.copiesOf = name;
          mark(i - 2, i + phrase.size());
        } else if (std::none_of(exact_.begin(), exact_.end(), [&](const auto& pair) { return pair.second == name; })) {
          exact_.emplace_back(i, name);
          mark(i, i + phrase.size());
        }
      }
    }
  }

  // The name split at spaces, as phrase words.
  static std::vector<std::string> spaceParts(const std::string& name) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= name.size()) {
      const std::size_t space = std::min(name.find(' ', start), name.size());
      if (space > start) parts.push_back(name.substr(start, space - start));
      start = space + 1;
    }
    return parts;
  }

  void readFileNameWords() {
    for (std::size_t i = 0; i < end_; ++i) {
      if (used_[i] || !words_[i].isFileName) continue;
      if (auto extension = ReaderWords::patternExtension(lower_[i], true)) {
        selection_.extensions.push_back(std::move(*extension));
      } else if (i >= 2 && isOneOf(lower_[i - 2], {"copy", "copies", "version", "versions"}) && lower_[i - 1] == "of") {
        selection_.copiesOf = words_[i].text;
        mark(i - 2, i);
      } else {
        exact_.emplace_back(i, words_[i].text);
      }
      used_[i] = true;
    }
    std::stable_sort(exact_.begin(), exact_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    selection_.exactNames.clear();
    for (const auto& pair : exact_) selection_.exactNames.push_back(pair.second);
  }

  void readDateVerbs() {
    const auto& verbs = ReaderWords::dateFieldWords();
    for (std::size_t i = 0; i < end_; ++i) {
      if (used_[i]) continue;
      const auto verb = verbs.find(lower_[i]);
      if (verb == verbs.end()) continue;
      fieldHint_ = verb->second;
      used_[i] = true;
      if (lower_[i] == "downloaded" && selection_.places.empty()) {
        const auto root = std::find_if(reader_.roots.begin(), reader_.roots.end(),
                                       [](const Reader::Place& place) { return place.name == "Downloads"; });
        if (root != reader_.roots.end()) selection_.places = {root->path};
      }
    }
  }

  void readTime() {
    const std::vector<Word> words = wordsRead();
    const std::vector<std::string> lower(lower_.begin(), lower_.begin() + static_cast<std::ptrdiff_t>(end_));
    for (std::size_t i = 0; i < end_ && !selection_.date; ++i) {
      if (used_[i]) continue;
      if (auto found = ReaderWords::timeWords(words, lower, i, reader_, fieldHint_)) {
        selection_.date = std::move(found->first);
        mark(i, i + found->second);
      }
    }
  }

  // A number word before a newest pick belongs to it ("the 3 newest").
  void markNumberBefore(std::size_t i) {
    if (i > 0 && numberValue(lower_[i - 1])) used_[i - 1] = true;
  }

  void readPicks() {
    for (std::size_t i = 0; i < end_; ++i) {
      if (used_[i]) continue;
      const std::string_view w = lower_[i];
      if (isOneOf(w, {"newest", "latest", "last"}) || (w == "recent" && wordBefore(i) == "most")) {
        const auto [count, extra] = ReaderWords::countNear(1, i, end_, lower_);
        selection_.pick = Pick{Pick::Newest{count}};
        mark(i, i + 1 + extra);
        markNumberBefore(i);
      } else if (w == "most" && word(i + 1) == "recent") {
        const auto [count, extra] = ReaderWords::countNear(2, i, end_, lower_);
        selection_.pick = Pick{Pick::Newest{count}};
        mark(i, i + 2 + extra);
        markNumberBefore(i);
      } else if (isOneOf(w, {"oldest", "earliest"})) {
        const auto [count, extra] = ReaderWords::countNear(1, i, end_, lower_);
        selection_.pick = Pick{Pick::Oldest{count}};
        mark(i, i + 1 + extra);
      } else if (isOneOf(w, {"largest", "biggest", "heaviest"})) {
        const auto [count, extra] = ReaderWords::countNear(1, i, end_, lower_);
        selection_.pick = Pick{Pick::Largest{count}};
        mark(i, i + 1 + extra);
      } else if (isOneOf(w, {"smallest", "tiniest", "lightest"})) {
        const auto [count, extra] = ReaderWords::countNear(1, i, end_, lower_);
        selection_.pick = Pick{Pick::Smallest{count}};
        mark(i, i + 1 + extra);
      } else if (isOneOf(w, {"other", "others", "rest", "remaining"})) {
        used_[i] = true;
        others_ = true;
      } else if (isOneOf(w, {"older", "earlier"})) {
        used_[i] = true;
        others_ = true;
        // "the older ones": older than a month, unless a date was read.
        if (!selection_.date)
          selection_.date = FileSelection::DateLimit{std::nullopt, reader_.now - std::chrono::seconds{2592000},
                                                     DateField::touched, words_[i].text};
      }
    }
  }

  bool kindMatchesAt(std::size_t index, std::size_t minimumWords, const std::vector<Word>& words) const {
    const auto& kinds = ReaderWords::kindWords();
    return std::any_of(kinds.begin(), kinds.end(), [&](const ReaderWords::KindPhrase& kind) {
      return kind.words.size() >= minimumWords &&
             ReaderWords::matchesAt(kind.words, words, static_cast<std::ptrdiff_t>(index));
    });
  }

  void readPlaces() {
    const std::vector<Word> words = wordsRead();
    const auto& kinds = ReaderWords::kindWords();
    for (std::size_t i = 0; i < end_; ++i) {
      if (used_[i]) continue;
      std::size_t st = i;
      bool preposition = false;
      if (isOneOf(lower_[i], {"in", "on", "from", "inside", "within", "at", "under", "off"})) {
        st = i + 1;
        preposition = true;
      } else if (lower_[i] == "out" && word(i + 1) == "of") {
        st = i + 2;
        preposition = true;
      }
      while (st < end_ && isOneOf(lower_[st], {"my", "the", "your"})) ++st;
      if (st >= end_) continue;
      const auto found = reader_.placeAt(st, words);
      if (!found) continue;
      const std::size_t e = st + found->wordCount;
      const bool folderAfter = e < end_ && lower_[e] == "folder";
      bool accepted = false;
      bool takesFolder = false;
      const Reader::Place& place = found->place;
      if (!place.isRoot) {
        if (preposition || folderAfter) {
          accepted = true;
          takesFolder = folderAfter;
        } else if (!kindMatchesAt(st, found->wordCount, words)) {
          accepted = standsAlone(st, e);
        }
      } else if (place.name != "Documents") {
        accepted = true;
        takesFolder = folderAfter;
      } else if (preposition || folderAfter) {
        accepted = true;
        takesFolder = folderAfter;
      } else {
        // "documents" is also a kind of file: the Documents folder only when
        // the words around it or its capital say so.
        const bool kindAfter = e < end_ && kindMatchesAt(e, 0, words);
        const bool kindBefore = st > 0 && std::any_of(kinds.begin(), kinds.end(), [&](const auto& kind) {
                                  return kind.words.size() == 1 && kind.words.front() == lower_[st - 1];
                                });
        accepted = kindAfter || kindBefore || ReaderWords::startsCapitalised(words_[st].text);
      }
      if (!accepted) continue;
      if (std::find(selection_.places.begin(), selection_.places.end(), place.path) == selection_.places.end())
        selection_.places.push_back(place.path);
      if (!place.isRoot || place.name == "Documents") selection_.deep = true;
      mark(i, e + (takesFolder ? 1 : 0));
    }
  }

  bool standsAlone(std::size_t st, std::size_t e) const {
    for (std::size_t j = 0; j < end_; ++j)
      if (!(j >= st && j < e) && !isFiller(lower_[j]) && !used_[j]) return false;
    return true;
  }

  void readCounts() {
    for (std::size_t i = 0; i < end_; ++i) {
      if (used_[i]) continue;
      if (const auto value = wholeNumber(lower_[i])) {
        result_.count = value;
        used_[i] = true;
      } else if (isOneOf(lower_[i], {"a", "an", "one", "single"})) {
        continue;
      } else if (const auto written = numberValue(lower_[i])) {
        result_.count = written;
        used_[i] = true;
      }
    }
  }

  void readToDo() {
    const std::vector<Word> words = wordsRead();
    for (std::size_t i = 0; i < end_; ++i) {
      if (used_[i]) continue;
      for (const auto& toDo : ReaderWords::toDoPhrases()) {
        if (!ReaderWords::matchesAt(toDo.words, words, static_cast<std::ptrdiff_t>(i))) continue;
        const std::size_t after = i + toDo.words.size();
        selection_.names.push_back("to do");
        mark(i, after);
        if (after < end_ && ReaderWords::listWords().contains(lower_[after])) used_[after] = true;
        break;
      }
    }
  }

  void readKinds() {
    const std::vector<Word> words = wordsRead();
    const auto& kinds = ReaderWords::kindWords();
    std::size_t i = 0;
    while (i < end_) {
      if (used_[i]) {
        ++i;
        continue;
      }
      const auto kind = std::find_if(kinds.begin(), kinds.end(), [&](const ReaderWords::KindPhrase& phrase) {
        return ReaderWords::matchesAt(phrase.words, words, static_cast<std::ptrdiff_t>(i));
      });
      if (kind == kinds.end()) {
        ++i;
        continue;
      }
      for (const auto k : kind->kinds)
        if (std::find(selection_.kinds.begin(), selection_.kinds.end(), k) == selection_.kinds.end())
          selection_.kinds.push_back(k);
      for (const auto& extension : kind->extensions)
        if (std::find(selection_.extensions.begin(), selection_.extensions.end(), extension) ==
            selection_.extensions.end())
          selection_.extensions.push_back(extension);
      const std::size_t after = i + kind->words.size();
      kindTexts_.push_back(textOf(words, i, after));
      mark(i, after);
      i = after;
    }
  }

  void readItemWords() {
    for (std::size_t i = 0; i < end_; ++i) {
      if (used_[i] || !ReaderWords::itemNouns().contains(lower_[i])) continue;
      used_[i] = true;
      if (lower_[i] == "everything" || lower_[i] == "anything") {
        selection_.withFolders = true;
        everything_ = true;
      }
    }
  }

  void readCopiesWords() {
    for (std::size_t i = 0; i < end_; ++i) {
      if (used_[i]) continue;
      const std::string_view w = lower_[i];
      if (!ReaderWords::listWords().contains(w) &&
          !isOneOf(w, {"copy", "copies", "version", "versions", "duplicate", "duplicates"}))
        continue;
      used_[i] = true;
      if (isOneOf(w, {"copies", "versions", "duplicates", "duplicate"})) result_.copies = true;
    }
  }

  // Words nobody placed are name words; those no known item answers to are unknown.
  void readRuns() {
    std::vector<std::size_t> run;
    const auto close = [&] {
      if (!run.empty()) runs_.push_back(std::move(run));
      run.clear();
    };
    for (std::size_t i = 0; i < end_; ++i) {
      if (used_[i] || isFiller(lower_[i]) || isOneOf(lower_[i], {"or", "nor", "and"}) ||
          wholeNumber(lower_[i])) {
        close();
      } else {
        run.push_back(i);
      }
    }
    close();
    for (const auto& indices : runs_) {
      std::vector<std::string> texts;
      for (const auto index : indices) texts.push_back(words_[index].text);
      const std::string text = joined(texts, " ");
      const std::string nameWords = joined(matchingWords(text), " ");
      selection_.names.push_back(nameWords);
      const bool known = std::any_of(reader_.known.begin(), reader_.known.end(), [&](const Reader::Known& item) {
        return nameWordMatches(nameWords, item.name, item.isFolder) || isNamePhrase(nameWords, item.name, item.isFolder);
      });
      if (!known) result_.unknown.push_back(text);
    }
  }

  bool isPlural() const {
    const auto anyKindText = [&](const std::function<bool(const std::string&)>& test) {
      return std::any_of(kindTexts_.begin(), kindTexts_.end(),
                         [&](const std::string& text) { return test(lowercased(text)); });
    };
    const bool singleDeterminer =
        anyWord([](std::string_view w) { return isOneOf(w, {"a", "an", "the", "this", "that", "one", "single"}); });
    const bool lastRunWordPlural = !runs_.empty() && [&] {
      const std::string& last = lower_[runs_.back().back()];
      return characterCount(last) > 3 && endsInPluralS(last);
    }();
    const bool hasToDo = std::find(selection_.names.begin(), selection_.names.end(), "to do") != selection_.names.end();
    return anyWord([](std::string_view w) {
             return isOneOf(w, {"every", "all", "each", "both", "these", "those", "them", "any"});
           }) ||
           selection_.exactNames.size() > 1 || selection_.names.size() >= 2 ||
           anyWord([](std::string_view w) { return isOneOf(w, {"copies", "duplicates", "versions"}); }) ||
           anyWord([](std::string_view w) {
             return isOneOf(w, {"files", "items", "things", "ones", "documents", "contents"});
           }) ||
           (!selection_.places.empty() && kindTexts_.empty() && selection_.names.empty() &&
            selection_.exactNames.empty() && selection_.mentions.empty()) ||
           (result_.count && *result_.count >= 2) ||
           anyKindText([](const std::string& text) { return endsInPluralS(text); }) ||
           (anyKindText([](const std::string& text) { return isExtensionWord(text); }) && !singleDeterminer) ||
           lastRunWordPlural ||
           (hasToDo && anyWord([](std::string_view w) { return isOneOf(w, {"dos", "todos", "lists"}); })) ||
           everything_;
  }

  void readNumber() {
    result_.others = others_;
    if (backReference_) return;
    const auto count = std::visit(
        [](const auto& pick) -> std::optional<std::int64_t> {
          if constexpr (requires { pick.count; }) {
            return pick.count;
          } else {
            return std::nullopt;
          }
        },
        selection_.pick.pick);
    // Only the four picks this reading sets; the others never come from words.
    const bool singlePick = count == 1 && !selection_.pick.is<Pick::AllButNewest>() &&
                            !selection_.pick.is<Pick::AllButOldest>();
    result_.singular = !(isPlural() || others_) || singlePick ||
                       ReaderWords::matchesAt({"one", "of"}, words_, 0);
  }

  std::string label() const {
    std::vector<std::string> parts = kindTexts_;
    // A run of marks alone ("@") has no name words; its empty name says nothing to the person.
    std::copy_if(selection_.names.begin(), selection_.names.end(), std::back_inserter(parts),
                 [](const std::string& name) { return !name.empty(); });
    if (!parts.empty()) return joined(parts, " and ");
    if (!selection_.exactNames.empty()) return selection_.exactNames.front();
    return everything_ ? "everything" : "files";
  }
};

}  // namespace

namespace ReaderWords {

std::pair<std::int64_t, std::size_t> countNear(std::size_t offset, std::size_t index, std::size_t end,
                                               const std::vector<std::string>& lower) {
  const std::size_t after = index + offset;
  if (after < end && after < lower.size() && !isOneOf(lower[after], {"a", "an"})) {
    if (const auto value = numberValue(lower[after])) return {*value, 1};
  }
  if (index > 0 && index - 1 < lower.size() && !isOneOf(lower[index - 1], {"a", "an", "one"})) {
    if (const auto value = numberValue(lower[index - 1])) return {*value, 0};
  }
  return {1, 0};
}

}  // namespace ReaderWords

ItemWords Reader::readItemWords(const std::vector<Word>& words, const std::vector<FileSelection::Kind>& assumedKinds) const {
  // Each except phrase hands the words after it to a reading of their own,
  // with no kinds assumed. The readings run from the last such phrase back to
  // the first, so a long chain of them needs no deep recursion.
  std::vector<std::size_t> starts{0};
  std::vector<std::optional<ExceptSplit>> splits;
  while (true) {
    const auto split = exceptSplitIn(words, starts.back());
    if (split) {
      splits.push_back(ExceptSplit{split->at - starts.back(), split->after - starts.back()});
      starts.push_back(split->after);
    } else {
      splits.emplace_back();
      break;
    }
  }
  std::optional<ItemWords> left;
  for (std::size_t level = starts.size(); level-- > 1;) {
    const std::vector<Word> rest(words.begin() + static_cast<std::ptrdiff_t>(starts[level]), words.end());
    ItemWords read = ItemReading(*this, rest, {}, splits[level], left ? &*left : nullptr).read();
    left = std::move(read);
  }
  return ItemReading(*this, words, assumedKinds, splits.front(), left ? &*left : nullptr).read();
}

}  // namespace ostrin::engine
