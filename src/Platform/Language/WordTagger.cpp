#include "Platform/Language/WordTagger.hpp"

#include "Platform/Files/FileDescriptor.hpp"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace ostrin::platform {
namespace {

using LexicalClass = WordTagger::LexicalClass;
using NameType = WordTagger::NameType;

enum Part : std::size_t { noun = 0, verb = 1, adjective = 2, adverb = 3 };

// The lexicographer files of the noun synsets that hold names, by number.
constexpr int groupFile = 14;
constexpr int locationFile = 15;
constexpr int personFile = 18;

// Words of the closed classes, which the database leaves out or files under
// a rare noun sense ("a" the vitamin, "can" the container, "will" the
// testament). Auxiliaries and modals are verbs.
const std::unordered_map<std::string_view, LexicalClass>& closedClasses() {
  static const auto table = [] {
    std::unordered_map<std::string_view, LexicalClass> words;
    const auto add = [&](LexicalClass lexicalClass, std::initializer_list<std::string_view> list) {
      for (const auto word : list) words.emplace(word, lexicalClass);
    };
    add(LexicalClass::determiner,
        {"a",    "an",     "the",     "this",    "that", "these", "those", "my",       "your",     "his",
         "her",  "its",    "our",     "their",   "some", "any",   "no",    "every",    "each",     "all",
         "both", "either", "neither", "another", "what", "which", "whose", "whatever", "whichever"});
    add(LexicalClass::pronoun,
        {"i",         "me",         "you",        "he",       "him",       "she",     "it",      "we",
         "us",        "they",       "them",       "myself",   "yourself",  "himself", "herself", "itself",
         "ourselves", "yourselves", "themselves", "mine",     "yours",     "hers",    "ours",    "theirs",
         "who",       "whom",       "someone",    "somebody", "something", "anyone",  "anybody", "anything",
         "everyone",  "everybody",  "everything", "nobody",   "nothing",   "none"});
    add(LexicalClass::preposition,
        {"in",      "on",      "at",      "of",     "for",    "with",    "to",     "from",    "by",
         "about",   "into",    "onto",    "over",   "under",  "near",    "after",  "before",  "between",
         "through", "during",  "without", "within", "across", "against", "along",  "among",   "around",
         "behind",  "below",   "beneath", "beside", "beyond", "despite", "inside", "outside", "since",
         "toward",  "towards", "upon",    "via",    "per",    "than",    "until",  "till",    "like"});
    add(LexicalClass::particle, {"up", "out", "off", "down"});
    add(LexicalClass::conjunction, {"and", "or", "but", "nor", "so", "yet", "if", "because", "while", "although",
                                    "though", "whether", "unless", "whereas"});
    add(LexicalClass::verb,
        {"am",   "is",  "are", "was",    "were", "be",    "been", "being", "do",    "does",   "did", "done",  "doing",
         "have", "has", "had", "having", "can",  "could", "will", "would", "shall", "should", "may", "might", "must"});
    add(LexicalClass::adverb, {"not", "how", "when", "where", "why"});
    add(LexicalClass::interjection,
        {"hello", "hi", "hey", "thanks", "yes", "ok", "okay", "please", "oh", "wow", "bye", "goodbye"});
    return words;
  }();
  return table;
}

// The inflectional endings that are taken off a word, each with what goes in
// its place, in the order the database's own morphology tries them.
const std::array<std::vector<std::pair<std::string_view, std::string_view>>, 4>& detachments() {
  static const std::array<std::vector<std::pair<std::string_view, std::string_view>>, 4> rules{{
      {{"s", ""},
       {"ses", "s"},
       {"xes", "x"},
       {"zes", "z"},
       {"ches", "ch"},
       {"shes", "sh"},
       {"men", "man"},
       {"ies", "y"}},
      {{"s", ""}, {"ies", "y"}, {"es", "e"}, {"es", ""}, {"ed", "e"}, {"ed", ""}, {"ing", "e"}, {"ing", ""}},
      {{"er", ""}, {"est", ""}, {"er", "e"}, {"est", "e"}},
      {},
  }};
  return rules;
}

// The space-separated fields of a line, read one at a time.
class Fields {
 public:
  explicit Fields(std::string_view line) : rest_(line) {}

  // What is left of the line.
  std::string_view rest() const { return rest_; }

  // Empty once the line is used up.
  std::string_view next() {
    const std::size_t start = rest_.find_first_not_of(' ');
    if (start == std::string_view::npos) {
      rest_ = {};
      return {};
    }
    const std::size_t end = std::min(rest_.find(' ', start), rest_.size());
    const std::string_view field = rest_.substr(start, end - start);
    rest_.remove_prefix(end);
    return field;
  }

 private:
  std::string_view rest_;
};

std::optional<std::int32_t> number(std::string_view field, int base = 10) {
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value, base);
  if (error != std::errc() || end != field.data() + field.size() || value < 0) return std::nullopt;
  return value;
}

// Calls back with each line of a file that may be an entry: the licence lines
// at the top of each file begin with a space.
template <typename Each>
void eachEntryLine(std::string_view text, Each&& each) {
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty() && line.front() != ' ') each(line);
  }
}

// The line that starts at `start`, without its line break.
std::string_view lineAt(std::string_view text, std::size_t start) {
  std::string_view line = text.substr(start, text.find('\n', start) - start);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

std::size_t nextLine(std::string_view text, std::size_t start) {
  const std::size_t end = text.find('\n', start);
  return end == std::string_view::npos ? text.size() : end + 1;
}

// The first field: the lemma of an index line, the inflected form of an
// exception line. Index and exception files are sorted by it.
std::string_view keyOf(std::string_view line) {
  return line.substr(0, line.find(' '));
}

struct IndexLine {
  std::string_view lemma;
  std::int32_t senses = 0;
  // How many senses of the lemma the tagged texts of the database hold.
  std::int32_t tagged = 0;
  // Where the lemma's synsets start in the data file, by sense.
  std::string_view offsets;
};

// lemma pos synset_cnt p_cnt [ptr_symbol...] sense_cnt tagsense_cnt synset_offset...
std::optional<IndexLine> indexLine(std::string_view line) {
  if (line.empty() || line.front() == ' ') return std::nullopt;
  Fields f(line);
  const std::string_view lemma = f.next();
  f.next();
  const auto senses = number(f.next());
  const auto pointers = number(f.next());
  if (lemma.empty() || !senses || !pointers) return std::nullopt;
  for (std::int32_t p = 0; p < *pointers; ++p) f.next();
  f.next();
  const auto tagged = number(f.next());
  if (!tagged) return std::nullopt;
  const std::string_view rest = f.rest();
  return IndexLine{lemma, *senses, *tagged, rest};
}

bool isIndexEntry(std::string_view line) {
  return indexLine(line).has_value();
}

// inflected base [base...]
bool isExceptionEntry(std::string_view line) {
  if (line.empty() || line.front() == ' ') return false;
  const std::size_t space = line.find(' ');
  return space != 0 && space != std::string_view::npos;
}

// The start of the first entry line whose key is not below `key`, or the
// text's end: a binary search over a text whose entry lines are sorted by
// key, passing over the lines that are no entries wherever they stand.
template <typename IsEntry>
std::size_t firstEntryFrom(std::string_view text, std::string_view key, IsEntry&& isEntry) {
  // Both bounds are line starts: every entry before lo is below the key,
  // and every entry from hi on is not.
  std::size_t lo = 0;
  std::size_t hi = text.size();
  while (lo < hi) {
    std::size_t start = lo + (hi - lo) / 2;
    while (start > lo && text[start - 1] != '\n') --start;
    std::size_t entry = start;
    while (entry < hi && !isEntry(lineAt(text, entry))) entry = nextLine(text, entry);
    if (entry >= hi) {
      hi = start;
    } else if (keyOf(lineAt(text, entry)) < key) {
      lo = nextLine(text, entry);
    } else {
      hi = entry;
    }
  }
  while (lo < text.size() && !isEntry(lineAt(text, lo))) lo = nextLine(text, lo);
  return lo;
}

std::optional<IndexLine> findIndexLine(std::string_view text, std::string_view lemma) {
  const std::size_t at = firstEntryFrom(text, lemma, isIndexEntry);
  if (at >= text.size()) return std::nullopt;
  auto line = indexLine(lineAt(text, at));
  if (!line || line->lemma != lemma) return std::nullopt;
  return line;
}

// The entry lines of a file sorted by key, the lines of one key in the order
// they came; the lines that are no entries left out.
template <typename IsEntry>
std::string sortedEntries(std::string_view text, IsEntry&& isEntry) {
  std::vector<std::string_view> lines;
  for (std::size_t at = 0; at < text.size(); at = nextLine(text, at)) {
    const std::string_view line = lineAt(text, at);
    if (isEntry(line)) lines.push_back(line);
  }
  std::stable_sort(lines.begin(), lines.end(),
                   [](std::string_view a, std::string_view b) { return keyOf(a) < keyOf(b); });
  std::string sorted;
  for (const auto line : lines) {
    sorted += line;
    sorted += '\n';
  }
  return sorted;
}

std::string asciiLowercased(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lowered;
}

struct Token {
  std::string_view text;
  // Lowercased, with a typographic apostrophe written plainly.
  std::string lowered;
  bool capital = false;
  // The second half of a contraction ("n't", "'s").
  bool contracted = false;
};

bool isWordCharacter(UChar32 c) {
  return u_isalnum(c) || u_charType(c) == U_NON_SPACING_MARK || u_charType(c) == U_COMBINING_SPACING_MARK;
}

std::string plainApostrophes(std::string_view text) {
  std::string plain;
  for (std::size_t i = 0; i < text.size();) {
    if (text.substr(i).starts_with("\u2019")) {
      plain += '\'';
      i += 3;
    } else {
      plain += text[i++];
    }
  }
  return asciiLowercased(plain);
}

// The words of a text: runs of letters and digits, an apostrophe between
// letters kept inside; contractions cut before their ending.
std::vector<Token> tokens(std::string_view text) {
  std::vector<std::pair<std::size_t, std::size_t>> runs;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  const auto length = static_cast<std::int32_t>(text.size());
  std::int32_t at = 0;
  std::size_t start = std::string_view::npos;
  bool previousIsWord = false;
  while (at < length) {
    const std::int32_t here = at;
    UChar32 c = 0;
    U8_NEXT(bytes, at, length, c);
    bool word = c >= 0 && isWordCharacter(c);
    if (!word && previousIsWord && (c == '\'' || c == 0x2019) && at < length) {
      std::int32_t next = at;
      UChar32 following = 0;
      U8_NEXT(bytes, next, length, following);
      word = following >= 0 && u_isalpha(following);
    }
    if (word && start == std::string_view::npos) start = static_cast<std::size_t>(here);
    if (!word && start != std::string_view::npos) {
      runs.emplace_back(start, static_cast<std::size_t>(here));
      start = std::string_view::npos;
    }
    previousIsWord = word;
  }
  if (start != std::string_view::npos) runs.emplace_back(start, text.size());

  static constexpr std::array<std::string_view, 6> endings{"'s", "'re", "'ve", "'ll", "'d", "'m"};
  std::vector<Token> found;
  const auto add = [&](std::string_view piece, std::string lowered, bool contracted) {
    const auto* pieceBytes = reinterpret_cast<const std::uint8_t*>(piece.data());
    std::int32_t i = 0;
    UChar32 first = 0;
    U8_NEXT(pieceBytes, i, static_cast<std::int32_t>(piece.size()), first);
    found.push_back({piece, std::move(lowered), first >= 0 && u_isupper(first), contracted});
  };
  for (const auto& [from, to] : runs) {
    const std::string_view word = text.substr(from, to - from);
    const std::string lowered = plainApostrophes(word);
    std::size_t cut = std::string::npos;
    if (lowered.ends_with("n't") && lowered.size() > 3) {
      cut = lowered.size() - 3;
    } else {
      for (const auto ending : endings) {
        if (lowered.ends_with(ending) && lowered.size() > ending.size()) cut = lowered.size() - ending.size();
      }
    }
    if (cut == std::string::npos) {
      add(word, lowered, false);
      continue;
    }
    // A typographic apostrophe, longer than a plain one, stands in the
    // ending, so the head is as long typed as lowered.
    const std::size_t typedCut = cut;
    std::string head = lowered.substr(0, cut);
    if (head == "ca") head = "can";
    if (head == "wo") head = "will";
    if (head == "sha") head = "shall";
    add(word.substr(0, typedCut), std::move(head), false);
    add(word.substr(typedCut), lowered.substr(cut), true);
  }
  return found;
}

std::optional<LexicalClass> contractionClass(const std::string& ending, const Token* before,
                                             std::optional<LexicalClass> beforeClass) {
  if (ending == "n't") return LexicalClass::adverb;
  if (ending != "'s") return LexicalClass::verb;
  // "it's", "what's", "here's" hold "is"; after a noun it marks whose.
  if (before && (closedClasses().contains(before->lowered) || beforeClass == LexicalClass::adverb)) {
    return LexicalClass::verb;
  }
  return LexicalClass::particle;
}

// Calls back with each word of one noun synset line that is written with a
// capital, and the kind of name its synset holds, if any.
template <typename Each>
void capitalisedNounsOf(std::string_view line, Each&& each) {
  // synset_offset lex_filenum ss_type w_cnt word lex_id [word lex_id...] p_cnt [ptr...] | gloss
  Fields f(line.substr(0, line.find(" | ")));
  f.next();
  const auto file = number(f.next());
  f.next();
  const auto wordCount = number(f.next(), 16);
  if (!file || !wordCount) return;
  std::vector<std::string_view> capitalised;
  for (std::int32_t w = 0; w < *wordCount; ++w) {
    const std::string_view word = f.next();
    f.next();
    if (!word.empty() && word.front() >= 'A' && word.front() <= 'Z') capitalised.push_back(word);
  }
  if (capitalised.empty()) return;
  std::optional<NameType> type;
  if (*file == personFile) type = NameType::personalName;
  if (*file == locationFile) type = NameType::placeName;
  if (*file == groupFile) type = NameType::organizationName;
  // A person's name is an instance of a kind of person; without that test
  // "Roman" and "American" would be names. Places and organizations are
  // seldom filed as instances, so any capitalised lemma of theirs counts.
  if (type == NameType::personalName) {
    bool instance = false;
    const auto pointers = number(f.next());
    for (std::int32_t p = 0; pointers && p < *pointers && !instance; ++p) {
      instance = f.next() == "@i";
      f.next(), f.next(), f.next();
    }
    if (!instance) type.reset();
  }
  for (const auto word : capitalised) each(word, type);
}

// The same for every line of the noun synsets.
template <typename Each>
void eachCapitalisedNoun(std::string_view synsets, Each&& each) {
  eachEntryLine(synsets, [&](std::string_view line) { capitalisedNounsOf(line, each); });
}

// The synset line that starts at a byte offset of the data file, when the
// line there begins with that offset, as every line of the database's own
// files does.
std::optional<std::string_view> synsetAt(std::string_view synsets, std::string_view offset) {
  std::size_t at = 0;
  const auto [end, error] = std::from_chars(offset.data(), offset.data() + offset.size(), at);
  if (error != std::errc() || end != offset.data() + offset.size() || at >= synsets.size()) return std::nullopt;
  if (at > 0 && synsets[at - 1] != '\n') return std::nullopt;
  const std::string_view line = lineAt(synsets, at);
  if (!line.starts_with(offset) || line.size() == offset.size() || line[offset.size()] != ' ') return std::nullopt;
  return line;
}

// Whether the data file's lines stand at the offsets they begin with, so
// that a lemma's synsets can be read where its index line points.
bool synsetsStandAtTheirOffsets(std::string_view synsets) {
  for (std::size_t at = 0; at < synsets.size(); at = nextLine(synsets, at)) {
    const std::string_view line = lineAt(synsets, at);
    if (line.empty() || line.front() == ' ') continue;
    const auto found = synsetAt(synsets, keyOf(line));
    return found && found->data() == line.data();
  }
  return false;
}

// A file mapped read-only into memory; empty when it is empty.
class MappedText {
 public:
  static std::optional<MappedText> open(const std::filesystem::path& path) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat facts {};
    if (!file.isOpen() || ::fstat(file.get(), &facts) != 0 || !S_ISREG(facts.st_mode)) return std::nullopt;
    MappedText mapped;
    if (facts.st_size == 0) return mapped;
    void* at = ::mmap(nullptr, static_cast<std::size_t>(facts.st_size), PROT_READ, MAP_PRIVATE, file.get(), 0);
    if (at == MAP_FAILED) return std::nullopt;
    mapped.text_ = std::string_view(static_cast<const char*>(at), static_cast<std::size_t>(facts.st_size));
    return mapped;
  }
  MappedText() = default;
  MappedText(MappedText&& other) noexcept : text_(std::exchange(other.text_, {})) {}
  MappedText& operator=(MappedText&&) = delete;
  MappedText(const MappedText&) = delete;
  ~MappedText() {
    if (!text_.empty()) ::munmap(const_cast<char*>(text_.data()), text_.size());
  }
  std::string_view text() const { return text_; }

 private:
  std::string_view text_;
};

enum FileIndex : std::size_t {
  nounIndexFile,
  verbIndexFile,
  adjectiveIndexFile,
  adverbIndexFile,
  nounExceptionsFile,
  verbExceptionsFile,
  adjectiveExceptionsFile,
  adverbExceptionsFile,
  nounSynsetsFile,
  fileCount
};

constexpr std::array<std::string_view, fileCount> fileNames{
    "index.noun", "index.verb", "index.adj", "index.adv", "noun.exc", "verb.exc", "adj.exc", "adv.exc", "data.noun"};

}  // namespace

// The texts of the database files, owned or mapped, for as long as the
// tables that point into them.
struct WordTagger::Storage {
  Files owned;
  std::vector<MappedText> mapped;
  std::array<std::string_view, fileCount> texts;
};

struct WordTagger::NameTable {
  struct Entry {
    std::optional<NameType> type;
    // Noun senses in which the lemma is written with a capital.
    std::int32_t capitalised = 0;
  };
  // Read from where each lemma's index line points; otherwise the whole
  // table is made from the data file on first use.
  bool byOffsets = false;
  std::once_flag read;
  std::unordered_map<std::string, Entry> entries;
};

WordTagger::WordTagger(Files files) {
  auto storage = std::make_unique<Storage>();
  storage->owned = std::move(files);
  Files& owned = storage->owned;
  for (std::string* index : {&owned.nounIndex, &owned.verbIndex, &owned.adjectiveIndex, &owned.adverbIndex}) {
    *index = sortedEntries(*index, isIndexEntry);
  }
  for (std::string* exceptions :
       {&owned.nounExceptions, &owned.verbExceptions, &owned.adjectiveExceptions, &owned.adverbExceptions}) {
    *exceptions = sortedEntries(*exceptions, isExceptionEntry);
  }
  storage->texts = {owned.nounIndex,           owned.verbIndex,        owned.adjectiveIndex,
                    owned.adverbIndex,         owned.nounExceptions,   owned.verbExceptions,
                    owned.adjectiveExceptions, owned.adverbExceptions, owned.nounSynsets};
  storage_ = std::move(storage);
  names_ = std::make_unique<NameTable>();
  names_->byOffsets = synsetsStandAtTheirOffsets(storage_->texts[nounSynsetsFile]);
}

WordTagger::WordTagger(std::unique_ptr<Storage> storage)
    : storage_(std::move(storage)), names_(std::make_unique<NameTable>()) {
  names_->byOffsets = synsetsStandAtTheirOffsets(storage_->texts[nounSynsetsFile]);
}

WordTagger::WordTagger(WordTagger&&) noexcept = default;
WordTagger& WordTagger::operator=(WordTagger&&) noexcept = default;
WordTagger::~WordTagger() = default;

std::optional<WordTagger> WordTagger::fromFolder(const std::filesystem::path& folder) {
  auto storage = std::make_unique<Storage>();
  for (std::size_t file = 0; file < fileCount; ++file) {
    auto mapped = MappedText::open(folder / fileNames[file]);
    if (!mapped) return std::nullopt;
    storage->texts[file] = mapped->text();
    storage->mapped.push_back(std::move(*mapped));
  }
  return WordTagger(std::move(storage));
}

const WordTagger* WordTagger::system() {
  static const std::optional<WordTagger> tagger = fromFolder(std::filesystem::path(systemFolder));
  return tagger ? &*tagger : nullptr;
}

std::optional<WordTagger::LexicalClass> WordTagger::classOf(std::string_view lowered, bool commandPosition) const {
  if (const auto closed = closedClasses().find(lowered); closed != closedClasses().end()) return closed->second;
  if (!lowered.empty() && lowered.front() >= '0' && lowered.front() <= '9') return LexicalClass::number;
  std::array<std::int32_t, 4> best{-1, -1, -1, -1};
  const std::string word(lowered);
  for (std::size_t part = 0; part < 4; ++part) {
    const std::string_view index = storage_->texts[nounIndexFile + part];
    const auto consider = [&](std::string_view lemma) {
      if (const auto line = findIndexLine(index, lemma)) best[part] = std::max(best[part], line->tagged);
    };
    consider(word);
    const std::string_view exceptions = storage_->texts[nounExceptionsFile + part];
    for (std::size_t at = firstEntryFrom(exceptions, word, isExceptionEntry); at < exceptions.size();
         at = nextLine(exceptions, at)) {
      const std::string_view line = lineAt(exceptions, at);
      if (!isExceptionEntry(line)) continue;
      if (keyOf(line) != word) break;
      Fields bases(line.substr(line.find(' ') + 1));
      for (auto base = bases.next(); !base.empty(); base = bases.next()) consider(base);
    }
    for (const auto& [ending, replacement] : detachments()[part]) {
      if (word.size() > ending.size() && word.ends_with(ending)) {
        consider(word.substr(0, word.size() - ending.size()) + std::string(replacement));
      }
    }
  }
  if (std::all_of(best.begin(), best.end(), [](std::int32_t count) { return count < 0; })) return std::nullopt;
  // The first word of a request is where a command's verb stands: "open",
  // "clean" and "empty" are more often adjectives in running text.
  if (commandPosition && best[verb] >= 0 && best[verb] >= best[noun]) return LexicalClass::verb;
  std::size_t chosen = noun;
  for (std::size_t part = 0; part < 4; ++part) {
    if (best[part] > best[chosen]) chosen = part;
  }
  static constexpr std::array<LexicalClass, 4> classes{LexicalClass::noun, LexicalClass::verb, LexicalClass::adjective,
                                                       LexicalClass::adverb};
  return classes[chosen];
}

std::vector<WordTagger::Word> WordTagger::lexicalClasses(std::string_view text) const {
  const auto found = tokens(text);
  std::vector<Word> words;
  words.reserve(found.size());
  for (std::size_t i = 0; i < found.size(); ++i) {
    const Token& token = found[i];
    std::optional<LexicalClass> lexicalClass;
    if (token.contracted) {
      lexicalClass = contractionClass(token.lowered, i > 0 ? &found[i - 1] : nullptr,
                                      i > 0 ? words[i - 1].lexicalClass : std::nullopt);
    } else {
      const bool commandPosition = i == 0 || found[i - 1].lowered == "please";
      lexicalClass = classOf(token.lowered, commandPosition);
    }
    words.push_back({std::string(token.text), lexicalClass});
  }
  return words;
}

std::optional<WordTagger::NameType> WordTagger::nameOf(std::string_view lemma, bool writtenAsName) const {
  const auto asNoun = findIndexLine(storage_->texts[nounIndexFile], lemma);
  NameTable::Entry name;
  if (names_->byOffsets) {
    // The synsets of the lemma's noun senses, in the data file's order.
    if (!asNoun) return std::nullopt;
    std::vector<std::string_view> offsets;
    Fields fields(asNoun->offsets);
    for (auto offset = fields.next(); !offset.empty(); offset = fields.next()) offsets.push_back(offset);
    std::sort(offsets.begin(), offsets.end());
    for (const auto offset : offsets) {
      const auto line = synsetAt(storage_->texts[nounSynsetsFile], offset);
      if (!line) continue;
      capitalisedNounsOf(*line, [&](std::string_view word, std::optional<NameType> type) {
        if (asciiLowercased(word) != lemma) return;
        ++name.capitalised;
        if (type && !name.type) name.type = type;
      });
    }
  } else {
    std::call_once(names_->read, [this] {
      eachCapitalisedNoun(storage_->texts[nounSynsetsFile], [&](std::string_view word, std::optional<NameType> type) {
        NameTable::Entry& entry = names_->entries[asciiLowercased(word)];
        ++entry.capitalised;
        if (type && !entry.type) entry.type = type;
      });
    });
    const auto found = names_->entries.find(std::string(lemma));
    if (found != names_->entries.end()) name = found->second;
  }
  if (!name.type) return std::nullopt;
  if (writtenAsName) return name.type;
  if (!asNoun || findIndexLine(storage_->texts[verbIndexFile], lemma) ||
      findIndexLine(storage_->texts[adjectiveIndexFile], lemma) || findIndexLine(storage_->texts[adverbIndexFile], lemma))
    return std::nullopt;
  if (name.capitalised < asNoun->senses) return std::nullopt;
  return name.type;
}

std::vector<WordTagger::Name> WordTagger::names(std::string_view text) const {
  constexpr std::size_t longestName = 4;
  const auto found = tokens(text);
  std::vector<Name> names;
  std::size_t i = 0;
  while (i < found.size()) {
    std::size_t matched = 0;
    std::size_t longest = 0;
    while (longest < longestName && i + longest < found.size() && !found[i + longest].contracted) ++longest;
    for (std::size_t length = longest; length > 0 && matched == 0; --length) {
      std::string lemma;
      std::string typed;
      bool capitals = i > 0;
      for (std::size_t k = i; k < i + length; ++k) {
        lemma += (k == i ? "" : "_") + found[k].lowered;
        typed += (k == i ? "" : " ") + std::string(found[k].text);
        capitals = capitals && found[k].capital;
      }
      if (const auto type = nameOf(lemma, capitals)) {
        names.push_back({std::move(typed), *type});
        matched = length;
      }
    }
    i += std::max<std::size_t>(matched, 1);
  }
  return names;
}

}  // namespace ostrin::platform
