#include "OstrinTools/MacWords/MacWords.hpp"
#include "OstrinTools/MacWords/PhraseMatching.hpp"

#include <algorithm>
#include <array>

namespace ostrin::tools::MacWords {
namespace {

#define OSTRIN_SHOTS "(?:screenshots?|screen shots?|screen captures?|screengrabs?)"
#define OSTRIN_WHOSE_SHOTS "(?:my |all |new |the |future )?"
#define OSTRIN_FORMATS "(png|jpe?g|heic|heif|pdf|tiff?|gif)"
#define OSTRIN_WALLPAPER \
  "(?:my |the |as my |as the |as )?(?:wallpaper|desktop background|desktop picture|desktop image|desktop wallpaper|background(?: picture| image)?|lock screen wallpaper)"

// "jpeg" and "jpg" are "jpg", "tif" is "tiff", "heif" is "heic".
std::string canonicalFormat(std::string_view format) {
  if (format == "jpeg" || format == "jpg") return "jpg";
  if (format == "tif" || format == "tiff") return "tiff";
  if (format == "heif") return "heic";
  return std::string(format);
}

std::optional<std::string> firstCaptured(const TextPattern::Match& match, std::string_view text, std::size_t groups) {
  for (std::size_t group = 1; group <= groups; ++group) {
    if (auto found = captured(match, text, group)) return found;
  }
  return std::nullopt;
}

std::string withoutPrefixes(std::string text, std::initializer_list<std::string_view> prefixes) {
  for (const auto prefix : prefixes) {
    if (text.starts_with(prefix)) text.erase(0, prefix.size());
  }
  return text;
}

FollowUp browserFollowUp() {
  return joinedFollowUp("Which browser should open web links: Safari, Chrome or another?", "set my default browser",
                        "browser", " to ", {"to"});
}

MacOrder carriedOrAsked(bool carries) {
  if (carries) return setOrder(MacSetting::wallpaper, {MacTarget::Carried{}});
  return MacOrder::Unclear{pictureFollowUp()};
}

}  // namespace

std::optional<MacOrder> screenshotOrder(std::string_view clause) {
  static const TextPattern shotWord(R"re(\b)re" OSTRIN_SHOTS R"re(\b)re");
  static const TextPattern canOpener(R"re(^(?:can|could) (?=)re" OSTRIN_WHOSE_SHOTS "screen)");
  static const TextPattern fromNowOn(
      R"re(\s+(?:from now on|instead of (?:the |my )?\w+|by default|going forward|in future|in the future)$)re");
  static const TextPattern formatLead(R"re(^(?:the )?(screenshot|screen shot) (format|type|file type)(?: to| =|:)? )re");
  static const TextPattern folderLead(
      R"re(^(?:the )?(?:screenshot|screen shot)s? (?:location|folder|save location)(?: to| =|:)? (?!to\b))re");
  static const TextPattern format(
      "^(?:save|take|make|store|keep|change|set|switch|have|get) " OSTRIN_WHOSE_SHOTS OSTRIN_SHOTS
      " (?:to be |as |in |to |into )(?:a |an )?" OSTRIN_FORMATS "(?: format| files?| images?)?$"
      "|^(?:change|set|switch) (?:the )?(?:screenshot|screen shot) (?:format|file type|type|file format) (?:to )?" OSTRIN_FORMATS
      "$|^" OSTRIN_WHOSE_SHOTS OSTRIN_SHOTS " (?:as|in) " OSTRIN_FORMATS "(?: format)?$");
  static const TextPattern moving("^(?:yes |yeah |ok |okay |sure )?" OSTRIN_WHOSE_SHOTS OSTRIN_SHOTS
                                  R"re( (?:on|in|from) (?:my |the )?(?:desktop|documents|downloads)\b.*\b(?:into|to|in) (?:a |an |the )?(?:new )?folder\b)re");
  static const TextPattern location(
      "^(?:(?:save|store|change where|set where|have|make) " OSTRIN_WHOSE_SHOTS OSTRIN_SHOTS
      " (?:are saved |get saved |go |save |to be saved |to go )?(?:to|in|into|on|onto)|" OSTRIN_WHOSE_SHOTS OSTRIN_SHOTS
      " (?:are saved |get saved |go |save |to be saved |to go )?(?:to|into)) (?:my |the )?(.+?)(?: folder)?(?: from now on| instead| by default)?$"
      "|^(?:change|set|move) (?:the |my )?(?:screenshot|screen shot)s? (?:location|folder|save location|destination|save folder) (?:to |as )?(?:my |the )?(.+?)(?: folder)?$"
      "|^" OSTRIN_WHOSE_SHOTS OSTRIN_SHOTS " (?:should )?(?:go|be saved) (?:to|in|into) (?:my |the )?(.+?)(?: folder)?$");
  static const TextPattern whereBare("(?:change|set) where " OSTRIN_WHOSE_SHOTS OSTRIN_SHOTS
                                     " (?:are saved|go|get saved)|(?:change|set) (?:the |my )?(?:screenshot|screen shot)s? (?:location|folder|save location)");

  if (!holds(shotWord, clause)) return std::nullopt;
  std::string text = canOpener.replacingAll(clause, "");
  text = fromNowOn.replacingAll(text, "");
  text = formatLead.replacingAll(text, "change the $1 $2 to ");
  text = folderLead.replacingAll(text, "save screenshots to ");
  if (const auto match = format.find(text)) {
    return setOrder(MacSetting::screenshotFormat, {MacTarget::Word{canonicalFormat(*firstCaptured(*match, text, 3))}});
  }
  if (holds(moving, text)) return std::nullopt;
  if (const auto match = location.find(text)) {
    return setOrder(MacSetting::screenshotFolder, {MacTarget::Named{*firstCaptured(*match, text, 3)}});
  }
  if (wholly(whereBare, text)) {
    return MacOrder::Unclear{
        joinedFollowUp("Which folder should screenshots go to? Say Desktop, Documents or Downloads, or a folder's name.",
                       "save screenshots", "folder", " to ", {"to", "in", "into"})};
  }
  return std::nullopt;
}

std::optional<std::vector<MacOrder>> screenshotFormatAndFolder(std::string_view clause) {
  static const TextPattern both("^(?:save|store|have|make|keep|take|set|get) " OSTRIN_WHOSE_SHOTS
                                "(?:screenshots?|screen shots?) (?:to )?(?:save |be saved |saved )?(?:as|in) (?:a |an )?" OSTRIN_FORMATS
                                R"re(s?(?: format| files?| images?)? (?:in|into|to|inside|on) (.+)$)re");
  const auto match = both.find(clause);
  if (!match) return std::nullopt;
  return std::vector<MacOrder>{
      setOrder(MacSetting::screenshotFormat, {MacTarget::Word{canonicalFormat(match->text(clause, 1))}}),
      setOrder(MacSetting::screenshotFolder, {MacTarget::Named{std::string(match->text(clause, 2))}})};
}

std::optional<MacOrder> wallpaperOrder(std::string_view clause, bool carries) {
  static const TextPattern wallpaperWord(R"re(\b(?:wallpaper|background|desktop picture|desktop image)\b)re");
  static const std::array<TextPattern, 3> named{
      TextPattern("^(?:make|set|use|put|have|turn) (.+?) (?:as )?" OSTRIN_WALLPAPER "$"),
      TextPattern("^(?:(?:set|change|switch|update|make) )?" OSTRIN_WALLPAPER " (?:to|as|into|with|=|:) ?(.+)$"),
      TextPattern(R"re(^(?:wallpaper|background) ([\w.-]*(?:\d|_)[\w.-]*)$)re"),
  };
  static const TextPattern fresh("(?:change|set|update|switch|new) " OSTRIN_WALLPAPER "|i want a new " OSTRIN_WALLPAPER);
  static const TextPattern inFolder(R"re(\s+(?:on|in|from) (?:my |the )?(?:desktop|documents|downloads|pictures)(?: folder)?$)re");
  static const TextPattern latest(R"re(^(?:latest|newest|most recent|last|recent)\b)re");
  static const TextPattern kindWord(R"re(\s+(?:picture|photo|image|pic|screenshot|file)$)re");
  static const TextPattern pointing(
      R"re((?:this|that|it|these|this one|that one|the one|this (?:photo|picture|image|pic|file)|that (?:photo|picture|image|pic|file)|(?:photo|picture|image|pic) (?:above|here)|(?:first|second|third|fourth|fifth|last|other|1st|2nd|3rd) (?:one|photo|picture|image|pic)))re");
  static const TextPattern builtIn(
      R"re((?:a |an )?(?:solid |plain )?(?:black|white|blue|red|green|gray|grey|dark|light|colou?r|dynamic|default|apple|macos|aerial|landscape|nature|random)(?: colou?r| one| picture| wallpaper| background)?)re");

  if (!holds(wallpaperWord, clause)) return std::nullopt;
  std::optional<std::string> name;
  for (const auto& pattern : named) {
    if (const auto match = pattern.find(clause)) {
      name = std::string(match->text(clause, 1));
      break;
    }
  }
  if (!name) {
    if (wholly(fresh, clause)) return carriedOrAsked(carries);
    return std::nullopt;
  }
  std::string cleaned = withoutPrefixes(*name, {"the ", "my ", "a "});
  cleaned = inFolder.replacingAll(cleaned, "");
  if (!holds(latest, cleaned)) cleaned = kindWord.replacingAll(cleaned, "");
  if (wholly(pointing, cleaned)) return carriedOrAsked(carries);
  if (wholly(builtIn, cleaned)) {
    return paneOrder("Wallpaper", "choose one there",
                     "Ostrin sets a picture of yours as the wallpaper; Apple's own wallpapers and colors are chosen in System Settings");
  }
  return setOrder(MacSetting::wallpaper, {MacTarget::Named{cleaned}});
}

std::optional<MacOrder> browserOrder(std::string_view clause) {
  static const TextPattern browserWord(R"re(\bdefault (?:web )?browser\b|\bdefault browser\b)re");
  static const TextPattern makeIt(R"re(^(?:make|set|use|change|switch|have) (.+?) (?:as |to be )?(?:my |the )?default (?:web )?browser$)re");
  static const TextPattern setTo(
      R"re(^(?:set |change |switch |make )?(?:my |the )?default (?:web )?browser (?:to |as |= |: |is |should be )?(?!to\b)(.+)$)re");
  static const TextPattern bare(R"re((?:change|set|switch|pick|choose) (?:my |the )?default (?:web )?browser)re");
  constexpr std::array<std::string_view, 7> vagueFirst{"it", "this", "that", "my", "the", "your", "a"};
  constexpr std::array<std::string_view, 3> vagueSecond{"it", "this", "that"};

  if (!holds(browserWord, clause)) return std::nullopt;
  if (const auto match = makeIt.find(clause)) {
    const std::string name = withoutPrefixes(std::string(match->text(clause, 1)), {"the ", "my "});
    if (std::find(vagueFirst.begin(), vagueFirst.end(), name) != vagueFirst.end()) {
      return MacOrder::Unclear{browserFollowUp()};
    }
    return setOrder(MacSetting::defaultBrowser, {MacTarget::Named{name}});
  }
  if (const auto match = setTo.find(clause)) {
    const std::string name(match->text(clause, 1));
    if (std::find(vagueSecond.begin(), vagueSecond.end(), name) == vagueSecond.end()) {
      return setOrder(MacSetting::defaultBrowser, {MacTarget::Named{name}});
    }
  }
  if (wholly(bare, clause)) return MacOrder::Unclear{browserFollowUp()};
  return std::nullopt;
}

#undef OSTRIN_SHOTS
#undef OSTRIN_WHOSE_SHOTS
#undef OSTRIN_FORMATS
#undef OSTRIN_WALLPAPER

}  // namespace ostrin::tools::MacWords
