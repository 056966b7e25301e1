#include "OstrinSpec/Images/ImageWords.hpp"

#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Language/RequestWords.hpp"
#include "OstrinSpec/Language/TextPattern.hpp"

#include <unicode/regex.h>
#include <unicode/utext.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <memory>
#include <utility>

namespace ostrin::ImageWords {
namespace {

constexpr std::array<std::string_view, 23> leadIns{
    "please ",  "pls ",      "plz ",          "can you ",    "could you ",    "would you ", "will you ", "can u ",
    "could u ", "would u ",  "hey ostrin, ",  "hey ostrin ", "ostrin, ",      "ostrin ",    "hey, ",     "hey ",
    "i want ",  "i'd like ", "i would like ", "i need ",     "go ahead and ", "now ",       "help me "};

// What make pattern B's "draw" mean drawing a conclusion or a line, not a picture.
constexpr std::array<std::string_view, 8> notDrawnObjects{"conclusion", "comparison", "line",        "blank",
                                                          "parallel",   "breath",     "distinction", "crowd"};

// Words before a designed-image noun that make it a file or a copy, not a picture.
constexpr std::array<std::string_view, 27> notDesignWords{
    "of",  "the",   "my",          "your",     "our",    "this",  "that",  "these", "those",
    "it",  "list",  "folder",      "copy",     "copies", "file",  "files", "zip",   "backup",
    "pdf", "table", "spreadsheet", "document", "note",   "email", "with",  "for",   "and"};

bool contains(const auto& table, std::string_view word) {
  return std::find(table.begin(), table.end(), word) != table.end();
}

// A picture noun followed by what it shows. Groups: count word, noun, subject.
const TextPattern& pictureOf() {
  static const TextPattern pattern(
      R"re(^(?:make|create|generate|design|render|produce|imagine|paint|draw|sketch)\s+(?:me\s+|us\s+)?(?:(a couple of|a few|several|some|an?|one|two|three|four|\d+)\s+)?(?:(?:new|little|quick|cute|nice|simple|small|big|fun)\s+)?(images?|pictures?|pics?|illustrations?|sketch(?:es)?|drawings?|animations?|cartoons?|artwork|paintings?|art)\s+(?:of|showing|with|for|about)\s+(.+)$)re");
  return pattern;
}

// Drawing something directly. Groups: verb, count word, subject.
const TextPattern& drawing() {
  static const TextPattern pattern(R"re(^(draw|sketch|paint)\s+(?:me\s+|us\s+)?(a|an|some|two|three|four)\s+(.+)$)re");
  return pattern;
}

// A kind of designed image. Groups: count word, up to three words before the
// noun, noun, what follows.
const TextPattern& design() {
  static const TextPattern pattern(
      R"re(^(?:make|create|generate|design|render|produce|draw|paint|sketch|come up with|whip up|mock up)\s+(?:me\s+|us\s+)?(?:(a couple of|a few|several|some|an?|one|two|three|four|\d+)\s+)?((?:[a-z'-]+\s+){0,3}?)(logos?|posters?|icons?|app icons?|wallpapers?|desktop backgrounds?|backgrounds?|avatars?|profile (?:pictures?|pics?|photos?)|banners?|flyers?|stickers?|emojis?|mascots?|(?:birthday|greeting|christmas|holiday|thank[- ]you|valentine'?s?|get[- ]well) cards?|album covers?|book covers?|cover art|clip ?art|portraits?)(?:\s+((?:of|for|with|showing|about|that|featuring|in|on|as)\s+.+))?$)re");
  return pattern;
}

// Style phrases at the end of the subject, in the order they are tried.
const std::array<std::pair<ImageStyle, const TextPattern*>, 3>& stylePhrases() {
  static const TextPattern sketch(
      R"re(\s*,?\s*(?:as|in)\s+(?:an?\s+)?(?:pencil\s+)?(?:sketch|drawing)(?:\s+style)?$|\s*,?\s*in\s+(?:a\s+)?(?:pencil|sketch)\s+style$)re",
      TextPattern::Case::insensitive);
  static const TextPattern animation(
      R"re(\s*,?\s*(?:as|in)\s+(?:an?\s+)?(?:animation|animated|cartoon|3d)(?:\s+style)?$|\s*,?\s*in\s+(?:the\s+)?(?:animation|animated|cartoon|3d)\s+style$)re",
      TextPattern::Case::insensitive);
  static const TextPattern illustration(
      R"re(\s*,?\s*(?:as|in)\s+(?:an?\s+)?(?:illustration|illustrated|flat)(?:\s+style)?$|\s*,?\s*in\s+(?:the\s+)?(?:illustration|flat)\s+style$)re",
      TextPattern::Case::insensitive);
  static const std::array<std::pair<ImageStyle, const TextPattern*>, 3> phrases{{
      {ImageStyle::sketch, &sketch},
      {ImageStyle::animation, &animation},
      {ImageStyle::illustration, &illustration},
  }};
  return phrases;
}

const TextPattern& pictureName() {
  static const TextPattern pattern(
      R"re((?:^|\s)(?:from\s+|of\s+|based\s+on\s+|using\s+)?([^\s/]+\.(?:png|jpe?g|heic|heif|tiff?|gif|webp))\b)re",
      TextPattern::Case::insensitive);
  return pattern;
}

bool isAnyOf(char c, std::string_view characters) {
  return characters.find(c) != std::string_view::npos;
}

// Without white space, line breaks and the given ASCII marks at either end.
std::string_view trimmingMarks(std::string_view text, std::string_view marks, bool lineBreaks) {
  while (true) {
    std::string_view trimmed = lineBreaks ? trimmingSpacesAndLineBreaks(text) : trimmingSpaces(text);
    while (!trimmed.empty() && isAnyOf(trimmed.front(), marks)) trimmed.remove_prefix(1);
    while (!trimmed.empty() && isAnyOf(trimmed.back(), marks)) trimmed.remove_suffix(1);
    if (trimmed.size() == text.size()) return trimmed;
    text = trimmed;
  }
}

std::string withoutLeadIns(std::string working) {
  const auto removeIfLeading = [&working](std::string_view leadIn) {
    if (lowercased(working).starts_with(leadIn)) {
      working = std::string(CharacterText(std::move(working)).suffix(leadIn.size()));
    }
  };
  for (int pass = 0; pass < 3; ++pass) {
    for (const std::string_view leadIn : leadIns) removeIfLeading(leadIn);
    removeIfLeading("you to ");
    removeIfLeading("to ");
  }
  return working;
}

// The working text as typed beside its lowercased form, which the patterns
// read; pieces are cut from the typed text at the same characters.
struct Reading {
  CharacterText written;
  CharacterText lowered;

  std::string cut(std::size_t start, std::size_t end) const {
    const std::size_t from = lowered.characterAt(start);
    const std::size_t to = lowered.characterAt(end);
    if (to > written.count()) return std::string(lowered.piece(from, to));
    return std::string(written.piece(from, to));
  }
  std::string cut(const TextPattern::Range& range) const { return cut(range.start, range.end); }
};

struct Draft {
  std::string subject;
  std::optional<ImageStyle> style;
  std::int64_t count = 1;
};

std::int64_t countByNoun(const std::optional<std::string_view>& countWord, bool plural) {
  if (countWord) {
    if (const auto count = countOf(*countWord)) return *count;
  }
  return plural ? 4 : 1;
}

std::string withArticle(std::string_view countWord, std::string subject) {
  if (countWord == "a" || countWord == "an") return std::string(countWord) + " " + subject;
  return subject;
}

std::optional<std::string_view> groupText(const TextPattern::Match& match, const Reading& r, std::size_t group) {
  if (!match.group(group)) return std::nullopt;
  return match.text(r.lowered.text(), group);
}

std::optional<Draft> readPictureOf(const Reading& r, const TextPattern::Match& match) {
  const std::string_view noun = *groupText(match, r, 2);
  Draft draft;
  draft.subject = r.cut(*match.group(3));
  draft.count = countByNoun(groupText(match, r, 1), noun.ends_with("s"));
  if (noun.starts_with("illustration")) {
    draft.style = ImageStyle::illustration;
  } else if (noun.starts_with("animation") || noun.starts_with("cartoon")) {
    draft.style = ImageStyle::animation;
  } else if (noun.starts_with("sketch") || noun.starts_with("drawing")) {
    draft.style = ImageStyle::sketch;
  }
  return draft;
}

std::optional<Draft> readDrawing(const Reading& r, const TextPattern::Match& match) {
  const auto objectWords = RequestWords::words(*groupText(match, r, 3));
  if (!objectWords.empty() && contains(notDrawnObjects, objectWords.front())) return std::nullopt;
  const std::string_view countWord = *groupText(match, r, 2);
  Draft draft;
  draft.subject = withArticle(countWord, r.cut(*match.group(3)));
  draft.count = countWords().find(countWord)->second;
  if (*groupText(match, r, 1) == "sketch") draft.style = ImageStyle::sketch;
  return draft;
}

std::optional<Draft> readDesign(const Reading& r, const TextPattern::Match& match) {
  for (const std::string& word : RequestWords::words(*groupText(match, r, 2))) {
    if (contains(notDesignWords, word)) return std::nullopt;
  }
  const std::string_view noun = *groupText(match, r, 3);
  const std::optional<std::string_view> countWord = groupText(match, r, 1);
  Draft draft;
  draft.count = countByNoun(countWord, noun.ends_with("s") && !noun.ends_with("ss"));
  const std::size_t start = match.group(2) ? match.group(2)->start : match.group(3)->start;
  draft.subject = withArticle(countWord.value_or(""), r.cut(start, r.lowered.text().size()));
  return draft;
}

std::string removing(const std::string& text, const TextPattern::Range& range) {
  return text.substr(0, range.start) + text.substr(range.end);
}

}  // namespace

std::optional<ImageRequest> read(std::string_view text) {
  if (RequestWords::listedLines(text).size() > 1) return std::nullopt;
  const std::string working = withoutLeadIns(std::string(trimmingMarks(RequestWords::firstLine(text), ".!?", true)));
  const Reading r{CharacterText(working), CharacterText(lowercased(working))};

  std::optional<Draft> draft;
  if (const auto a = pictureOf().matchWhole(r.lowered.text())) {
    draft = readPictureOf(r, *a);
  } else if (const auto b = drawing().matchWhole(r.lowered.text())) {
    draft = readDrawing(r, *b);
  } else if (const auto c = design().matchWhole(r.lowered.text())) {
    draft = readDesign(r, *c);
  }
  if (!draft) return std::nullopt;

  for (const auto& [style, phrase] : stylePhrases()) {
    if (const auto found = phrase->find(draft->subject)) {
      draft->subject = removing(draft->subject, *found->group(0));
      draft->style = style;
      break;
    }
  }

  std::optional<std::string> picture;
  if (const auto found = pictureName().find(draft->subject)) {
    // The file name alone, without the word that led to it.
    picture = std::string(found->text(draft->subject, 1));
    draft->subject = std::string(trimmingSpaces(removing(draft->subject, *found->group(0))));
    if (draft->subject.empty()) draft->subject = *picture;
  }

  const std::string subject(trimmingMarks(draft->subject, ",.", false));
  if (subject.empty()) return std::nullopt;
  return ImageRequest{subject, draft->style, std::clamp<std::int64_t>(draft->count, 1, 4), picture};
}

const std::map<std::string, std::int64_t, std::less<>>& countWords() {
  static const std::map<std::string, std::int64_t, std::less<>> words{
      {"a", 1},    {"an", 1},    {"one", 1},     {"two", 2}, {"three", 3}, {"four", 4}, {"a couple of", 2},
      {"some", 4}, {"a few", 3}, {"several", 4}, {"1", 1},   {"2", 2},     {"3", 3},    {"4", 4}};
  return words;
}

std::optional<std::int64_t> countOf(std::string_view word) {
  if (const auto found = countWords().find(word); found != countWords().end()) return found->second;
  std::string_view digits = word;
  if (digits.starts_with('+')) {
    digits.remove_prefix(1);
    if (digits.starts_with('-')) return std::nullopt;
  }
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()) return std::nullopt;
  return value;
}

const std::vector<std::string>& pictureWords() {
  static const std::vector<std::string> words{"this",       "that",         "it",         "this picture", "this photo",
                                              "this image", "that picture", "that photo", "the picture",  "the photo",
                                              "the image",  "my photo",     "my picture"};
  return words;
}

bool meansThePicture(std::string_view words, const std::optional<std::string>& picture) {
  const std::string said(trimmingSpacesAndLineBreaks(lowercased(words)));
  if (contains(pictureWords(), said)) return true;
  if (!picture) return false;
  std::string_view path = *picture;
  while (path.size() > 1 && path.ends_with('/')) path.remove_suffix(1);
  const std::size_t slash = path.rfind('/');
  const std::string_view name = slash == std::string_view::npos || path.size() == 1 ? path : path.substr(slash + 1);
  return said == lowercased(name);
}

const std::map<std::string, std::string, std::less<>>& swaps() {
  static const std::map<std::string, std::string, std::less<>> table{
      {"my", "your"},  {"mine", "yours"}, {"me", "you"}, {"myself", "yourself"},
      {"our", "your"}, {"ours", "yours"}, {"us", "you"}, {"ourselves", "yourselves"},
      {"i", "you"},    {"we", "you"}};
  return table;
}

std::string replaceWords(std::string_view text) {
  static const std::unique_ptr<icu::RegexPattern> letterRuns = [] {
    UErrorCode status = U_ZERO_ERROR;
    UParseError where;
    return std::unique_ptr<icu::RegexPattern>(
        icu::RegexPattern::compile(icu::UnicodeString(u"\\b[A-Za-z]+\\b"), 0, where, status));
  }();
  if (!letterRuns) return std::string(text);
  UErrorCode status = U_ZERO_ERROR;
  const std::unique_ptr<UText, decltype(&utext_close)> utext(
      utext_openUTF8(nullptr, text.data(), static_cast<std::int64_t>(text.size()), &status), &utext_close);
  const std::unique_ptr<icu::RegexMatcher> matcher(letterRuns->matcher(status));
  if (U_FAILURE(status)) return std::string(text);
  matcher->reset(utext.get());
  // Built from the first run to the last; the same text as replacing from the last.
  std::string replaced;
  std::size_t copied = 0;
  while (matcher->find(status) && U_SUCCESS(status)) {
    const auto start = static_cast<std::size_t>(matcher->start64(status));
    const auto end = static_cast<std::size_t>(matcher->end64(status));
    if (U_FAILURE(status)) break;
    const auto swap = swaps().find(lowercased(text.substr(start, end - start)));
    if (swap == swaps().end()) continue;
    replaced.append(text.substr(copied, start - copied)).append(swap->second);
    copied = end;
  }
  replaced.append(text.substr(copied));
  return replaced;
}

}  // namespace ostrin::ImageWords
