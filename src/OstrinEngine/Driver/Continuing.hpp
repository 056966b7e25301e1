#pragma once
// How a message reads against the previous turn: an answer to the question
// it asked, words that refer back to it, a new request, a dismissal, a wish
// to undo it, or a reply that stays unclear. The run reads it once, when it
// is set up; routing and the order of attempts act on it. The reading uses
// fixed words and patterns only, no model: a reply to a follow-up question
// is joined into the pending request, and a reference back ("delete them",
// "the second one", "what about Lyon") is rewritten into a request of its own.

#include "OstrinSpec/Runs/FollowUp.hpp"
#include "OstrinSpec/Runs/ReplyOffer.hpp"
#include "OstrinSpec/Runs/TurnContext.hpp"
#include "OstrinSpec/Network/WebSource.hpp"

#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ostrin {
class RequestCompiler;
}

namespace ostrin::engine {

// A namespace of pure functions around the reading.
struct Continuing {
  struct Reading {
    // An answer to the previous turn's question, joined into this request.
    struct Answers {
      std::string request;
      // The intent the joined request has, when the question settled it.
      std::optional<std::string> intent;
      bool operator==(const Answers&) const = default;
    };
    // Words that point back at the previous turn, read into this request.
    struct Refers {
      std::string request;
      bool operator==(const Refers&) const = default;
    };
    struct New {
      bool operator==(const New&) const = default;
    };
    struct Dismissed {
      bool operator==(const Dismissed&) const = default;
    };
    struct Undo {
      bool operator==(const Undo&) const = default;
    };
    struct Unclear {
      bool operator==(const Unclear&) const = default;
    };

    std::variant<Answers, Refers, New, Dismissed, Undo, Unclear> value = New{};

    template <class Case>
    bool is() const {
      return std::holds_alternative<Case>(value);
    }
    template <class Case>
    const Case* as() const {
      return std::get_if<Case>(&value);
    }

    bool operator==(const Reading&) const = default;
  };

  struct SubjectAndFrame {
    // What the request was about: "Paris", "my disk space".
    std::string subject;
    // The request with the subject's place marked "{}": "weather in {}".
    std::optional<std::string> frame;
    bool operator==(const SubjectAndFrame&) const = default;
  };

  // The request (its first line already repaired) read against the previous turn.
  static Reading read(std::string_view request, const TurnContext& previous);

  // The reply without fillers and lead-ins: "Thanks! Call it Budget 2025." is "Budget 2025".
  static std::string replyCore(std::string_view text);
  static bool isUndoRequest(std::string_view lowercased);
  // "yes", "sure, go ahead"; "thanks" alone is not.
  static bool isAssent(std::string_view lowercased);
  // The reply takes the offer up: says its request or title, assents, or
  // asks to connect its source.
  static bool acceptsOffer(std::string_view lowercasedCore, const ReplyOffer& offer);
  // A word that points back at the previous turn ("it", "them", "the second one").
  static bool refersWithPronoun(const std::vector<std::string>& lowercasedWords);
  // The request (its first line already repaired) is read alone, without the
  // previous turn, by a compiler of requests about the Mac itself ("turn on
  // dark mode" after a file list): never when it lists items or points back.
  // Asks the compilers in their order, one at a time.
  static bool standsAlone(std::string_view repaired, const std::vector<std::shared_ptr<RequestCompiler>>& compilers,
                          std::stop_token stop);

  // Answers to a follow-up question.

  // The reply is a request of its own rather than an answer.
  static bool startsNewRequest(std::string_view lowercasedCore, const std::vector<FollowUp::Join>& joins,
                               const std::vector<FollowUp::Option>& options);
  // The follow-up's request completed by the reply, its further lines kept;
  // none when options are offered and the reply names no single one.
  static std::optional<std::string> joinAnswerKeepingLines(std::string_view core, std::string_view request,
                                                           const std::vector<FollowUp::Join>& joins,
                                                           const std::vector<FollowUp::Option>& options);
  static std::optional<std::string> joinAnswer(std::string_view core, std::string_view request,
                                               const std::vector<FollowUp::Join>& joins,
                                               const std::vector<FollowUp::Option>& options);
  // The options the reply names, in option order.
  static std::vector<FollowUp::Option> namedOptions(std::string_view lowercasedReply,
                                                    const std::vector<FollowUp::Option>& options);
  // The text with the first whole-word occurrence of the word (any case)
  // replaced, or the replacement appended after a space.
  static std::string substitute(std::string_view word, std::string_view replacement, std::string_view text);
  // "Name <address>" or the bare address the reply holds; none without an address.
  static std::optional<std::string> recipient(std::string_view reply);

  // References back to the previous turn.

  // The reply rewritten into a request of its own, or none.
  static std::optional<std::string> referenceBack(std::string_view core, std::string_view lowercasedCore,
                                                  const TurnContext& previous, bool asks);
  // What a turn's request was about, recorded for the next turn.
  static std::optional<SubjectAndFrame> subjectAndFrame(std::string_view request, std::string_view intent,
                                                        const std::vector<WebSource>& sources);
  static std::optional<std::string> moveShownFiles(std::string_view core, const std::vector<std::string>& files);
  static bool actsOnShownPhotos(std::string_view lowercased, const std::vector<std::string>& words);
  static bool beginsWithQuestionWord(std::string_view text);
  static bool namesPlace(const std::vector<std::string>& words);
  static bool namesFile(std::string_view text);
  // The file kind the first kind word names: "pdf", "photo", "screenshot", …
  static std::optional<std::string> kindNamed(const std::vector<std::string>& lowercasedWords);
  static bool fileMatchesKind(std::string_view kind, std::string_view path);
  static std::vector<std::string> filesOfKind(const std::vector<std::string>& paths, std::string_view kind);
};

}  // namespace ostrin::engine
