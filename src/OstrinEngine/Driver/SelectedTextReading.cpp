// Reading text selected in another app: only that text, summed up in its own
// words or asked a question, through the document work. Rewriting,
// translating or replying to it is refused before the model sees it.

#include "OstrinEngine/TaskRun/DocumentWork.hpp"
#include "OstrinEngine/Driver/AwaitedWork.hpp"
#include "OstrinEngine/Driver/RunDriver.hpp"
#include "OstrinSpec/Concurrency/Cancellation.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Language/RequestWords.hpp"
#include "OstrinSpec/Language/TextPattern.hpp"

#include <algorithm>

namespace ostrin::engine {
namespace {

bool hasPhrase(const RequestWords::SplitPhrases& phrases, const std::vector<std::string>& words) {
  return !RequestWords::matches(phrases, words).empty();
}

const RequestWords::SplitPhrases& rewriteWords() {
  static const RequestWords::SplitPhrases phrases(
      {"rewrite", "rephrase", "reword", "shorten", "translate", "reply", "respond", "answer it", "draft"});
  return phrases;
}

const RequestWords::SplitPhrases& summaryWords() {
  static const RequestWords::SplitPhrases phrases({"summar*", "sum up", "sum it up", "gist", "tl", "tldr",
                                                   "key points", "main points", "overview", "recap", "digest",
                                                   "what does it say", "what is it about", "what s it about"});
  return phrases;
}

std::string wordCount(std::string_view text) {
  static const TextPattern word(R"([^\s]+)");
  const std::size_t count = word.findAll(text).size();
  return count == 1 ? "1 word" : std::to_string(count) + " words";
}

}  // namespace

Outcome RunDriver::readSelectedText(const std::string& requestText, const AttachedText& selection) {
  enterPhase(Phase::route, Lane::router);
  const CharacterText trimmed{std::string(trimmingSpacesAndLineBreaks(selection.text))};
  const bool isShortened = trimmed.count() > AttachedText::limit;
  const std::string text(trimmed.prefix(AttachedText::limit));

  const std::string app = selection.source.value_or("another app");
  emit(Lane::router, {EngineEvent::Kind::Understood{
                         {{"About", wordCount(text) + " selected in " + app}, {"Works in", "The text alone"}}}});
  if (text.empty()) {
    say("No text came with the request, so there is nothing to read.");
    return Outcome::unable;
  }

  const auto words = RequestWords::words(requestText);
  SelectedFile file;
  file.path = "the selected text";
  file.name = "Selected text";
  file.bytes = text.size();
  std::vector<DocumentWork::Document> documents{{std::move(file), text}};
  const std::string closing =
      isShortened ? " Ostrin read its first " + std::to_string(AttachedText::limit) + " characters." : "";
  const std::string origin = selection.origin();

  if (hasPhrase(rewriteWords(), words)) {
    say("Ostrin doesn't rewrite, translate or reply to selected text, so nothing was done. It can sum up " +
        origin + " or answer a question about it.");
    return Outcome::unable;
  }

  enterPhase(Phase::compose, Lane::composer);
  const auto work = parts.documents;
  if (hasPhrase(summaryWords(), words)) {
    ReadTask task;
    task.act = ReadTask::Act::summarize;
    task.actSource = DecisionRecord::Source::rule;
    task.words = requestText;
    const DocumentOutline outline = awaitedWork<DocumentOutline>(
        *this, [work, documents, task](std::stop_token stop) { return work->summarize(documents, task, stop); });
    const auto bullets = std::find_if(outline.blocks.begin(), outline.blocks.end(), [](const auto& block) {
      return block.kind == DocumentOutline::Block::Kind::bullets;
    });
    if (bullets == outline.blocks.end() || bullets->items.empty()) {
      say("Ostrin could not find sentences to quote in " + origin + "." + closing);
      return Outcome::answered;
    }
    std::string summary = "The main points of " + origin + ", in its own words:";
    for (const auto& point : bullets->items) summary += "\n- \u201C" + point + "\u201D";
    say(summary + closing);
    return Outcome::answered;
  }

  std::string answer = awaitedWork<std::string>(
      *this, [work, documents, requestText](std::stop_token stop) { return work->answer(documents, requestText, stop); });
  answer = replacingAll(answer, "Selected text says:", "The text says:");
  answer = replacingAll(answer, "Ostrin read the selected text", "Ostrin read " + origin);
  say(answer + closing);
  return Outcome::answered;
}

}  // namespace ostrin::engine
