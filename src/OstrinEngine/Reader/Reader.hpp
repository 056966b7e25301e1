#pragma once
// The request reader: reads a file request in the person's words without the
// model. One Reader value is made per run from the run's places, the items it
// knows by name and the moment of reading; every reading is a pure function of
// that value and the words.

#include "OstrinEngine/Reader/ReadTask.hpp"
#include "OstrinEngine/Reader/ReaderWords.hpp"
#include "OstrinSpec/Coding/Date.hpp"
#include "OstrinSpec/Language/Locale.hpp"
#include "OstrinSpec/Coding/RawValues.hpp"

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ostrin::engine {

struct Reader {
  struct Place {
    // As shown to the person.
    std::string name;
    // Absolute.
    std::string path;
    bool isRoot = false;

    bool operator==(const Place&) const = default;
  };

  struct Known {
    std::string name;
    std::string path;
    bool isFolder = false;

    bool operator==(const Known&) const = default;
  };

  // One clause of a request and what it does.
  struct Clause {
    struct Role {
      enum class Kind { act, keep, except, destination, context, read, reference, question, remark };
      Kind kind = Kind::remark;
      // For an act: the act the words name, or none when they name files but
      // no act the reader knows.
      std::optional<ReadTask::Act> act;

      static Role acting(std::optional<ReadTask::Act> act) { return {Kind::act, act}; }
      static Role of(Kind kind) { return {kind, std::nullopt}; }

      bool operator==(const Role&) const = default;
    };

    Role role;
    // The clause's text, taken from the request.
    std::string text;
    // Its words without their lead-in phrases.
    std::vector<Word> words;
    // The words after the phrase that gave the role.
    std::vector<Word> rest;
    // Read again from the person's answer.
    bool asked = false;

    bool operator==(const Clause&) const = default;
  };

  // What the person says a part of the request is, when asked.
  enum class PartRole { act, files, where, leave, keep, earlier, place, nothing };

  // What a pointing phrase refers to: the files of an earlier task, the other
  // files, or the version before.
  enum class Pointer { earlier, others, before };

  // The question a reading leaves open when its answer is one of a closed set.
  struct Open {
    // What the tail phrase of a move or copy clause is; answered by a PartRole.
    struct Tail {
      std::size_t clause = 0;
      std::string text;
      bool operator==(const Tail&) const = default;
    };
    // Whether a folder clause moves or copies the files it names.
    struct FolderFor {
      std::size_t clause = 0;
      std::string text;
      bool operator==(const FolderFor&) const = default;
    };
    // What a pointing phrase refers to; answered by a Pointer.
    struct PointerTo {
      std::size_t clause = 0;
      std::string words;
      bool operator==(const PointerTo&) const = default;
    };
    std::variant<Tail, FolderFor, PointerTo> question;

    template <class Case>
    const Case* as() const {
      return std::get_if<Case>(&question);
    }
    bool operator==(const Open&) const = default;
  };

  // The answers settled for one request, each under the index of the clause
  // it answers; the caller keeps them between readings of the same clauses.
  struct Decisions {
    std::map<std::size_t, ReadTask::Act> acts;
    std::map<std::size_t, PartRole> roles;
    std::map<std::size_t, ReadTask::Act> folderActs;
    std::map<std::size_t, Pointer> pointers;
    std::set<std::size_t> settledRemarks;
    bool operator==(const Decisions&) const = default;
  };

  // The object of a clause: what it names, its words and whether it names
  // anything the reader knows.
  struct Object {
    ItemWords items;
    std::string phrase;
    bool namesSomething = false;
    bool operator==(const Object&) const = default;
  };

  std::vector<Place> roots;
  // Folders the run knows by name that are not roots.
  std::vector<Place> folders;
  std::vector<Known> known;
  // What was listed to the person before; the readers only ask whether it is empty.
  std::vector<std::string> listed;
  Date now;
  Calendar calendar;

  // Places and destinations: the person's places that words name, the name of
  // a new folder and the destination a preposition introduces.
  struct PlaceFound {
    Place place;
    // How many words the place's name takes.
    std::size_t wordCount = 0;
    bool operator==(const PlaceFound&) const = default;
  };
  struct FolderName {
    std::optional<std::string> name;
    std::size_t wordCount = 0;
    bool operator==(const FolderName&) const = default;
  };
  struct DestinationFound {
    Destination destination;
    // The index of the preposition that introduced it.
    std::size_t preposition = 0;
    bool operator==(const DestinationFound&) const = default;
  };
  // The root or folder the words name as a whole ("my downloads folder").
  std::optional<Place> placeNamed(const std::vector<Word>& words) const;
  // The place whose name begins at the index; a longer name wins, and a root
  // wins a tie.
  std::optional<PlaceFound> placeAt(std::size_t index, const std::vector<Word>& words) const;
  // The words, filler words and "folder" left out, name a place.
  bool namesPlace(const std::vector<Word>& words) const;
  // The name of a new folder that begins at the index.
  FolderName newFolderName(std::size_t index, const std::vector<Word>& words) const;
  // The destination after a preposition, from the first word after it; "in",
  // "on" and "inside" name an existing folder only when locationAllowed.
  std::optional<Destination> destinationAfter(std::size_t start, const std::vector<Word>& words,
                                              std::string_view preposition, bool locationAllowed) const;
  // The first destination a preposition at or after `from` introduces.
  std::optional<DestinationFound> destinationIn(const std::vector<Word>& words, std::size_t from,
                                                bool locationAllowed) const;

  // The text a request asks to write, split off after "that says" and the like.
  struct SaysSplit {
    // The request before the marker.
    std::string instructions;
    // What follows the marker, without its quotation marks; none when nothing does.
    std::optional<std::string> says;
    bool operator==(const SaysSplit&) const = default;
  };
  static SaysSplit splitSaysText(std::string_view text);

  // Item phrases.
  // What the words of one item phrase say about the files they mean; the
  // kinds are assumed when the phrase names none. Never fails.
  ItemWords readItemWords(const std::vector<Word>& words, const std::vector<FileSelection::Kind>& assumedKinds) const;

  // Clause roles and the clause list: a request cut into clauses, each read
  // for what it does.
  struct VerbMatch {
    ReadTask::Act act = ReadTask::Act::move;
    // Words of the clause the verb takes up.
    std::size_t length = 0;
    bool operator==(const VerbMatch&) const = default;
  };
  struct ActPhraseMatch {
    ReadTask::Act act = ReadTask::Act::move;
    std::size_t start = 0;
    std::size_t length = 0;
    bool operator==(const ActPhraseMatch&) const = default;
  };
  struct PhraseSpan {
    std::size_t start = 0;
    std::size_t length = 0;
    bool operator==(const PhraseSpan&) const = default;
  };
  Clause readClause(const std::vector<Word>& words, const std::string& text) const;
  static std::vector<Word> dropLeadIns(const std::vector<Word>& words);
  static bool startsWithAny(const std::vector<ReaderWords::Phrase>& phrases, const std::vector<Word>& words);
  static std::optional<VerbMatch> verbOf(const std::vector<Word>& words);
  static std::optional<VerbMatch> makeVerbOf(const std::vector<Word>& words);
  static std::optional<ActPhraseMatch> actPhraseIn(const std::vector<Word>& words);
  static bool saysItStays(const std::vector<Word>& words);
  static bool mentionsFiles(const std::vector<Word>& words);
  static std::optional<PhraseSpan> mentionPhraseIn(const std::vector<Word>& words);
  static bool asksPersonalData(const std::vector<Word>& words);
  bool isIdleWord(const std::string& lower, bool isFileName) const;
  bool startsWithUnknownWord(const std::vector<Word>& words) const;
  std::vector<Clause> clauses(const std::string& text) const;
  bool startsClause(const std::vector<Word>& words, bool afterConjunction) const;
  static std::vector<std::size_t> unknownActIndices(const std::vector<Clause>& clauses);
  // The clause read again as the part the person said it is; none when its
  // words cannot be that part.
  std::optional<Clause> clauseForPart(const Clause& clause, PartRole part) const;
  std::vector<Word> trimStrayWords(const std::vector<Word>& words) const;
  static bool isCountWord(const Word& word);
  bool remarkNamesFiles(const Clause::Role& role, const std::vector<Word>& words) const;
  // The clause at the index is a remark that still asks something of files.
  bool remarkAsksForFiles(std::size_t index, const std::vector<Clause>& clauses) const;
  // The indices of the remarks that still ask something of files, ascending.
  std::vector<std::size_t> itemRemarkIndices(const std::vector<Clause>& clauses) const;

  // Tasks. The clauses read into the tasks they ask for, in order; none when
  // something is missing, with `asked` describing it (lower case, to complete
  // the caller's question) and `open` set when the answer is one of a closed
  // set. A reading that gives tasks leaves `asked` and `open` as they were.
  std::optional<std::vector<ReadTask>> readItems(const std::vector<Clause>& clauses,
                                                 const std::optional<std::string>& says, Decisions& decisions,
                                                 std::optional<std::string>& asked, std::optional<Open>& open) const;

  // Files questions: a question clause as an answer or find task; none when it
  // cannot tell which files it is about.
  std::optional<ReadTask> readFilesQuestion(const Clause& clause, const std::optional<ItemWords>& held) const;

  // Object phrases and word trimming.
  std::optional<Object> readObject(const std::optional<Destination>& destination, std::size_t start,
                                   const std::vector<Word>& words) const;
  static bool namesSomething(const Object& object);
  // The path of the first place a place preposition introduces.
  std::optional<std::string> placeAfterPreposition(const std::vector<Word>& words) const;
  // The words without the phrases that name an act, trailing "away" and the
  // like, and "a copy of".
  static std::vector<Word> dropActPhrases(const std::vector<Word>& words);
  static std::vector<Word> dropSummaryWords(const std::vector<Word>& words);

  // Keep, except and the others.
  // The leave-out rule an except phrase names; none when it names nothing.
  std::optional<FileSelection::Leave> leaveRule(const ItemWords& items) const;
  // Folds what a keep phrase keeps into the items acted on; false when the
  // keep cannot be read against them.
  bool foldKeep(const ItemWords& keep, ItemWords& acted) const;
  // "The others" or "the rest" read against a keep held from before.
  std::optional<ItemWords> readOthers(const ItemWords& keep, const ItemWords& phrase,
                                      const std::vector<ReadTask>& tasks, const std::optional<ItemWords>& held,
                                      const std::vector<Clause>& clauses) const;

  // Back references and earlier versions.
  static std::optional<ItemWords> earlierItems(ReadTask::Act act, const std::vector<ReadTask>& tasks);
  // The items a phrase that points back means; none when the request cannot
  // settle it, with `open` set when a pointer answer would.
  std::optional<ItemWords> resolveBackReference(const ItemWords& items, std::size_t clause, ReadTask::Act act,
                                                const std::optional<ItemWords>& held, bool& usedHeld,
                                                const std::vector<ReadTask>& tasks, const Decisions& decisions,
                                                std::optional<Open>& open) const;
  struct VersionSplit {
    std::vector<Word> items;
    std::vector<Word> version;
    bool operator==(const VersionSplit&) const = default;
  };
  std::optional<VersionSplit> splitEarlierVersion(const std::vector<Word>& words) const;
  struct EarlierVersion {
    std::optional<ItemWords> items;
    // The clause must be asked about.
    bool stop = false;
    bool operator==(const EarlierVersion&) const = default;
  };
  EarlierVersion readEarlierVersion(const std::vector<Word>& words, std::size_t clause, const Decisions& decisions,
                                    std::optional<Open>& open) const;
  static std::vector<Word> afterComparePhrase(const std::vector<Word>& words);
  ItemWords readCompareItems(const std::vector<Word>& words) const;

  // Shorthand file requests rewritten into plain sentences.
  // "dedupe my photos: keep the oldest, delete the others", "Desktop cleanup:
  // old screenshots", "trash the screenshots + the old PDFs" read as the
  // clause reader's sentences; anything else comes back exactly as it went in.
  static std::string rewriteShorthand(std::string_view request);
};

}  // namespace ostrin::engine

template <>
struct ostrin::RawValues<ostrin::engine::Reader::Pointer> {
  static constexpr std::array<std::string_view, 3> texts{"earlier", "others", "before"};
};

template <>
struct ostrin::RawValues<ostrin::engine::Reader::PartRole> {
  static constexpr std::array<std::string_view, 8> texts{"act",  "files",   "where", "leave",
                                                         "keep", "earlier", "place", "nothing"};
};

// Clauses and their roles hash over every field, in order.
template <>
struct std::hash<ostrin::engine::Reader::Clause::Role> {
  std::size_t operator()(const ostrin::engine::Reader::Clause::Role& role) const noexcept;
};

template <>
struct std::hash<ostrin::engine::Reader::Clause> {
  std::size_t operator()(const ostrin::engine::Reader::Clause& clause) const noexcept;
};
