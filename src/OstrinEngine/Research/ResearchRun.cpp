#include "OstrinEngine/Research/ResearchRun.hpp"

#include "OstrinEngine/Driver/RunDriver.hpp"
#include "OstrinEngine/Driver/RunDriverRouting.hpp"
#include "OstrinEngine/Judgement/Approval.hpp"
#include "OstrinEngine/Judgement/ApprovedStep.hpp"
#include "OstrinEngine/Judgement/DocumentSteps.hpp"
#include "OstrinEngine/Judgement/FilePlan.hpp"
#include "OstrinEngine/Judgement/Judgement.hpp"
#include "OstrinEngine/Judgement/StepPreview.hpp"
#include "OstrinEngine/Research/QuoteChooser.hpp"
#include "OstrinEngine/Research/ResearchBrief.hpp"
#include "OstrinEngine/Research/WebSources.hpp"
#include "OstrinEngine/Research/WordStatistics.hpp"
#include "OstrinEngine/TaskRun/EgressChecks.hpp"
#include "OstrinSpec/Documents/DocumentFormat.hpp"
#include "OstrinSpec/Documents/DocumentOutline.hpp"
#include "OstrinSpec/Documents/WrittenDocument.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Tools/Tool.hpp"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <chrono>

namespace ostrin::engine {
namespace {

constexpr std::int64_t searchLimit = 3;
constexpr std::size_t pagesLimit = 6;
constexpr std::size_t readTitleLength = 60;
constexpr std::size_t fileStemCharacters = 80;
// Well within the 255 bytes a file name may have, with room for " 99.docx".
constexpr std::size_t fileStemBytes = 200;

const std::string openWebMissingNote =
    "Searching the open web is not part of this copy of Ostrin, so nothing was sent to it.";
const std::string researchCutMark = " \u2026(cut)";

std::string inQuotes(const std::string& text) { return "\u201C" + text + "\u201D"; }

void noteOnce(std::vector<std::string>& notes, const std::string& sentence) {
  if (std::find(notes.begin(), notes.end(), sentence) == notes.end()) notes.push_back(sentence);
}

std::string plural(std::size_t count, const std::string& one, const std::string& many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// The host of an address as written; the whole address when it has none.
std::string publisherOf(const std::string& address) {
  const auto scheme = address.find("://");
  if (scheme == std::string::npos) return address;
  const auto start = scheme + 3;
  std::string authority = address.substr(start, address.find_first_of("/?#", start) - start);
  if (const auto at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
  if (authority.starts_with("[")) {
    const auto close = authority.find(']');
    authority = close == std::string::npos ? std::string() : authority.substr(0, close + 1);
  } else if (const auto colon = authority.find(':'); colon != std::string::npos) {
    authority.erase(colon);
  }
  return authority.empty() ? address : authority;
}

std::vector<Candidate> webCandidates(const ToolResult& result) {
  std::vector<Candidate> made;
  const std::string read = WebText::readStamp(std::chrono::system_clock::now());
  for (const WebResult& found : webResultsForModel(result)) {
    made.push_back({WebText{found.title, found.address, publisherOf(found.address), WebText::Part::page, "", read, ""},
                    true});
  }
  return made;
}

std::string readSentence(const std::string& title) {
  const CharacterText characters(title);
  if (characters.count() <= readTitleLength) return "Read " + inQuotes(title);
  return "Read " + inQuotes(std::string(characters.prefix(readTitleLength)) + researchCutMark);
}

bool modelAbsent(const RunDriver& driver) { return driver.modelAbsence.has_value() || !driver.parts.model; }

// The state of one gathering: the searches, the choice of pages, the reads
// and the quoting share it.
class Gathering {
 public:
  Gathering(RunDriver& driver, const ResearchReading& reading, std::shared_ptr<Tool> lookUp,
            std::shared_ptr<Tool> readPage)
      : driver_(driver),
        reading_(reading),
        lookUp_(std::move(lookUp)),
        readPage_(std::move(readPage)),
        webSearch_(driver.parts.tool("web_search")),
        writer_(driver.parts.tool("write_document")),
        candidates_(reading.topics.size()) {
    if (!writer_) writer_ = driver.parts.tool("write_text_file");
    std::string keyText = reading.question;
    for (const auto& topic : reading.topics) keyText += " " + topic.words;
    keyWords_ = Research::stems(keyText);
    webUsable_ = webSearch_ != nullptr;
  }

  GatheredResearch run() {
    proposePlan();
    if (driver_.phase != Phase::act) driver_.enterPhase(Phase::act, Lane::binder);
    const auto needed = sourcesNeeded(reading_.question);
    openWebQuestion_ = !needed.empty() && needed.front() == WebSource::openWeb;
    for (std::size_t topic = 0; topic < reading_.topics.size(); ++topic) {
      driver_.checkpoint();
      if (reading_.named == WebSource::openWeb && webUsable_ && webSearch_) {
        if (searches_ < searchLimit) searchWeb(topic, true);
      } else if (searches_ < searchLimit) {
        lookUpTopic(topic, true);
      }
    }
    if (reading_.compares) compareTopics();
    const auto chosen = Research::choosePages(reading_, candidates_, keyWords_);
    revisePlan(chosen);
    const auto texts = readPages(chosen);
    return quote(texts);
  }

 private:
  void proposePlan() {
    const bool webFirst = reading_.named == WebSource::openWeb && webSearch_;
    std::vector<PlanStep> plan;
    for (const auto& topic : reading_.topics) {
      if (webFirst) {
        Research::appendStep(*webSearch_, "Search the web for " + inQuotes(topic.search), plan);
      } else {
        Research::appendStep(*lookUp_, "Search Wikipedia for " + inQuotes(topic.search), plan);
      }
    }
    proposedSearches_ = plan.size();
    const std::size_t reads = reading_.topics.size() == 1 ? 2 : reading_.topics.size();
    for (std::size_t k = 0; k < reads; ++k) Research::appendStep(*readPage_, readPage_->spec().title, plan);
    if (writer_) Research::appendStep(*writer_, writer_->spec().title, plan);
    proposed_ = plan;
    driver_.emit(Lane::planner, {EngineEvent::Kind::PlanProposed{Research::planSentence(reading_), std::move(plan)}});
  }

  SourceStep sourceStep(const std::shared_ptr<Tool>& tool, const std::string& key, const std::string& value) {
    return runSourceStep(driver_, tool, {{key, JSONValue(value)}}, stepIndex_++);
  }

  void lookUpTopic(std::size_t topic, bool mayGoOnToTheWeb) {
    const std::string& search = reading_.topics[topic].search;
    Research::appendStep(*lookUp_, "Search Wikipedia for " + inQuotes(search), taken_);
    candidates_[topic] = Research::tally(sourceStep(lookUp_, "topic", search), searches_, notes_);
    if (!mayGoOnToTheWeb) return;
    const bool webFollows = webSearch_ && webUsable_ && reading_.named != WebSource::facts &&
                            reading_.named != WebSource::openWeb && searches_ < searchLimit &&
                            (openWebQuestion_ || candidates_[topic].empty());
    if (webFollows) {
      searchWeb(topic, false);
    } else if (reading_.named == WebSource::openWeb && !webSearch_) {
      noteOnce(notes_, openWebMissingNote);
    }
  }

  void searchWeb(std::size_t topic, bool first) {
    const std::string& search = reading_.topics[topic].search;
    Research::appendStep(*webSearch_, "Search the web for " + inQuotes(search), taken_);
    const SourceStep step = sourceStep(webSearch_, "query", search);
    bool unavailable = false;
    if (const auto* done = std::get_if<SourceStep::Done>(&step.outcome)) {
      ++searches_;
      for (auto& candidate : webCandidates(done->result)) candidates_[topic].push_back(std::move(candidate));
    } else if (const auto* notAsked = std::get_if<SourceStep::Unavailable>(&step.outcome)) {
      noteOnce(notes_, notAsked->sentence);
      webUsable_ = false;
      unavailable = true;
    } else {
      noteOnce(notes_, std::get<SourceStep::Failed>(step.outcome).sentence);
      ++searches_;
    }
    if (first && unavailable && candidates_[topic].empty() && searches_ < searchLimit) lookUpTopic(topic, false);
  }

  // Compared topics whose results never mention the others are looked up
  // once more together with them.
  void compareTopics() {
    for (std::size_t topic = 0; topic < reading_.topics.size(); ++topic) {
      if (searches_ >= searchLimit) return;
      const auto distinct = Research::distinctStems(topic, reading_, {});
      auto& found = candidates_[topic];
      if (distinct.stems.empty() || found.empty()) continue;
      const bool mentions = std::any_of(found.begin(), found.end(), [&](const Candidate& candidate) {
        return Research::fullRelevance(candidate, distinct.stems, found) > 0;
      });
      if (mentions) continue;
      driver_.checkpoint();
      std::string query = reading_.topics[topic].search;
      for (const auto& phrase : distinct.phrases) query += " " + phrase;
      Research::appendStep(*lookUp_, "Search Wikipedia for " + inQuotes(query), taken_);
      for (auto& candidate : Research::tally(sourceStep(lookUp_, "topic", query), searches_, notes_)) {
        const bool known = std::any_of(found.begin(), found.end(), [&](const Candidate& held) {
          return held.text.address == candidate.text.address;
        });
        if (!known) found.push_back(std::move(candidate));
      }
    }
  }

  void revisePlan(const std::vector<std::pair<std::size_t, Candidate>>& chosen) {
    std::vector<PlanStep> revised = taken_;
    for (const auto& [topic, page] : chosen) revised.push_back(Research::planStep(*readPage_, readSentence(page.text.title), 0));
    if (writer_) revised.push_back(Research::planStep(*writer_, writer_->spec().title, 0));
    for (std::size_t k = 0; k < revised.size(); ++k) revised[k].index = static_cast<std::int64_t>(k);
    const auto sameTools = std::equal(revised.begin(), revised.end(), proposed_.begin(), proposed_.end(),
                                      [](const PlanStep& left, const PlanStep& right) { return left.tool == right.tool; });
    if (sameTools && taken_.size() == proposedSearches_) return;
    driver_.emit(Lane::planner, {EngineEvent::Kind::PlanRevised{
                                    std::move(revised), chosen.empty() ? "The searches found no page to read."
                                                                       : "The pages to read, chosen from what the "
                                                                         "searches returned."}});
  }

  // The texts of each topic: the pages read, then up to two search results
  // with a text of their own.
  std::vector<std::vector<WebText>> readPages(const std::vector<std::pair<std::size_t, Candidate>>& chosen) {
    std::vector<std::vector<WebText>> texts(reading_.topics.size());
    for (const auto& [topic, page] : chosen) {
      driver_.checkpoint();
      const std::string& address = page.text.address;
      const bool met = std::any_of(driver_.webPages.begin(), driver_.webPages.end(),
                                   [&](const WebPage& known) { return known.address == address; });
      if (!met) continue;
      const SourceStep step = sourceStep(readPage_, "url", address);
      std::optional<WebText> read;
      if (const auto* done = std::get_if<SourceStep::Done>(&step.outcome)) {
        const auto found = Research::webTexts(done->result);
        if (!found.empty()) read = found.front();
      } else if (const auto* notAsked = std::get_if<SourceStep::Unavailable>(&step.outcome)) {
        noteOnce(notes_, notAsked->sentence);
      } else {
        noteOnce(notes_, std::get<SourceStep::Failed>(step.outcome).sentence);
      }
      if (read) {
        if (!page.text.title.empty()) read->title = page.text.title;
        if (page.text.part != WebText::Part::page) read->publisher = page.text.publisher;
        texts[topic].push_back(std::move(*read));
      } else if (!page.text.text.empty()) {
        texts[topic].push_back(page.text);
      }
    }
    steps_ = stepIndex_;
    std::set<std::string> chosenAddresses;
    for (const auto& [topic, page] : chosen) chosenAddresses.insert(page.text.address);
    for (std::size_t topic = 0; topic < reading_.topics.size(); ++topic) {
      const auto distinct = Research::distinctStems(topic, reading_, candidates_);
      const auto ranked =
          Research::rankCandidates(candidates_[topic], reading_.topics[topic].search, distinct.stems, keyWords_);
      std::vector<Candidate> extras;
      for (const Candidate& candidate : ranked) {
        if (!chosenAddresses.contains(candidate.text.address) && !candidate.text.text.empty()) extras.push_back(candidate);
      }
      if (!texts[topic].empty()) extras = Research::bearing(extras, keyWords_, candidates_[topic]);
      for (std::size_t k = 0; k < extras.size() && k < 2; ++k) texts[topic].push_back(extras[k].text);
    }
    return texts;
  }

  GatheredResearch quote(const std::vector<std::vector<WebText>>& texts) {
    GatheredResearch gathered;
    for (std::size_t topic = 0; topic < texts.size(); ++topic) {
      for (const WebText& text : texts[topic]) gathered.texts.emplace_back(topic, text);
    }
    std::size_t skipped = 0;
    std::size_t withoutModel = 0;
    const bool absent = modelAbsent(driver_);
    for (const auto& [topic, text] : gathered.texts) {
      driver_.checkpoint();
      // Without the model only entries, which are kept whole, can be quoted.
      if (absent && text.part != WebText::Part::entry) {
        ++withoutModel;
        continue;
      }
      if (driver_.modelCalls < driver_.parts.limits.modelCalls) {
        for (auto& evidence : chooseQuotes(driver_, text, reading_.topics[topic].words, reading_.question, keyWords_,
                                           gathered.evidence)) {
          gathered.evidence.push_back(std::move(evidence));
        }
      } else {
        ++skipped;
      }
    }
    const std::string total = std::to_string(gathered.texts.size());
    if (withoutModel > 0) {
      noteOnce(notes_, "Without its on-device model Ostrin quotes only encyclopedia entries: " +
                           std::to_string(withoutModel) + " of the " + total + " texts it read " +
                           (withoutModel == 1 ? "was" : "were") + " not quoted.");
    }
    if (skipped > 0) {
      noteOnce(notes_, "Ostrin stopped choosing quotes at its limit of " +
                           std::to_string(driver_.parts.limits.modelCalls) + " model calls: " + std::to_string(skipped) +
                           " of the " + total + " texts it read " + (skipped == 1 ? "was" : "were") + " not quoted.");
    }
    if (!gathered.texts.empty()) {
      std::set<std::string> addresses;
      for (const Evidence& evidence : gathered.evidence) addresses.insert(evidence.address);
      const std::size_t kept = gathered.evidence.size();
      driver_.emit(Lane::verifier, {EngineEvent::Kind::Verified{
                                       plural(kept, "quote", "quotes") + " found word for word in " +
                                           plural(addresses.size(), "source", "sources"),
                                       kept > 0}});
    }
    if (!gathered.evidence.empty()) {
      std::vector<JSONValue> items;
      for (const Evidence& evidence : gathered.evidence) items.push_back(evidence.json());
      driver_.earlier.push_back(EarlierResult{std::nullopt, std::string(EarlierResult::kernelProducer), Provenance::web,
                                              {Records{std::string(evidenceLabel), std::move(items)}}});
    }
    gathered.notes = notes_;
    gathered.steps = steps_;
    return gathered;
  }

  RunDriver& driver_;
  const ResearchReading& reading_;
  std::shared_ptr<Tool> lookUp_;
  std::shared_ptr<Tool> readPage_;
  std::shared_ptr<Tool> webSearch_;
  std::shared_ptr<Tool> writer_;
  std::set<std::string> keyWords_;
  std::vector<PlanStep> proposed_;
  std::size_t proposedSearches_ = 0;
  std::vector<PlanStep> taken_;
  std::vector<std::vector<Candidate>> candidates_;
  std::int64_t searches_ = 0;
  std::int64_t stepIndex_ = 0;
  std::int64_t steps_ = 0;
  bool webUsable_ = false;
  bool openWebQuestion_ = false;
  std::vector<std::string> notes_;
};

std::string briefTitle(const ResearchReading& reading) {
  std::string title = "Brief on ";
  const std::string joint = reading.topics.size() < 3 ? " and " : ", ";
  for (std::size_t k = 0; k < reading.topics.size(); ++k) title += (k == 0 ? "" : joint) + reading.topics[k].words;
  return title;
}

// The stem cut at a character's start, never inside one.
std::string withinBytes(const std::string& text, std::size_t bytes) {
  if (text.size() <= bytes) return text;
  const CharacterText characters(text);
  std::size_t count = 0;
  while (count < characters.count() && characters.prefix(count + 1).size() <= bytes) ++count;
  return std::string(characters.prefix(count));
}

std::string withoutControlCharacters(const std::string& text) {
  std::string kept;
  for (std::int32_t at = 0; at < static_cast<std::int32_t>(text.size());) {
    const std::int32_t start = at;
    UChar32 c = 0;
    U8_NEXT(text.data(), at, static_cast<std::int32_t>(text.size()), c);
    if (c < 0 || u_charType(c) == U_CONTROL_CHAR) continue;
    kept.append(text, static_cast<std::size_t>(start), static_cast<std::size_t>(at - start));
  }
  return kept;
}

std::string markdownCell(const std::string& cell) { return replacingAll(replacingAll(cell, "|", "\\|"), "\n", " "); }

}  // namespace

namespace Research {

std::vector<std::pair<std::size_t, Candidate>> choosePages(const ResearchReading& reading,
                                                           const std::vector<std::vector<Candidate>>& candidates,
                                                           const std::set<std::string>& keyWords) {
  const std::size_t perTopic = reading.topics.size() < 2 ? 2 : 1;
  std::vector<std::pair<std::size_t, Candidate>> chosen;
  for (std::size_t topic = 0; topic < reading.topics.size() && topic < candidates.size(); ++topic) {
    const auto distinct = distinctStems(topic, reading, candidates);
    const auto ranked = rankCandidates(candidates[topic], reading.topics[topic].search, distinct.stems, keyWords);
    std::vector<Candidate> kept;
    for (const Candidate& candidate : ranked) {
      const bool taken = std::any_of(chosen.begin(), chosen.end(), [&](const auto& page) {
        return page.second.text.address == candidate.text.address;
      });
      if (candidate.opens && !taken) kept.push_back(candidate);
    }
    for (const WebText::Part part : {WebText::Part::opening, WebText::Part::page}) {
      std::size_t taken = 0;
      for (const Candidate& candidate : kept) {
        if (candidate.text.part != part || taken == perTopic) continue;
        ++taken;
        if (chosen.size() < pagesLimit) chosen.emplace_back(topic, candidate);
      }
    }
  }
  return chosen;
}

std::string planSentence(const ResearchReading& reading) {
  std::string topics;
  for (const auto& topic : reading.topics) topics += (topics.empty() ? "" : " and ") + inQuotes(topic.words);
  return "Look up " + topics +
         ", read the articles that bear on the question, keep the sentences found word for word in them, and write "
         "the brief from those quotes";
}

std::string noSourceMessage(const ResearchReading& reading, const std::vector<std::string>& notes) {
  std::string topics;
  for (const auto& topic : reading.topics) topics += (topics.empty() ? "" : " and ") + inQuotes(topic.words);
  std::string message = "Ostrin found no source with a sentence on " + topics + ", so no brief was written.";
  for (const auto& note : notes) message += " " + note;
  return message;
}

std::string briefFileName(const ResearchReading& reading, std::string_view extension) {
  std::string stem = withoutControlCharacters(briefTitle(reading));
  for (char& c : stem) {
    if (c == '/' || c == ':' || c == '\\') c = ' ';
  }
  stem = std::string(CharacterText(stem).prefix(fileStemCharacters));
  stem = withinBytes(stem, fileStemBytes);
  const auto first = stem.find_first_not_of(" \t");
  stem = first == std::string::npos ? "" : stem.substr(first, stem.find_last_not_of(" \t") - first + 1);
  return stem + "." + std::string(extension);
}

std::string markdownOf(const DocumentOutline& outline) {
  using Kind = DocumentOutline::Block::Kind;
  std::string text = "# " + outline.title + "\n";
  if (!outline.subtitle.empty()) text += "\n_" + outline.subtitle + "_\n";
  for (const auto& block : outline.blocks) {
    text += "\n";
    switch (block.kind) {
      case Kind::heading: text += "## " + block.text + "\n"; break;
      case Kind::paragraph: text += block.text + "\n"; break;
      case Kind::note: text += "> " + block.text + "\n"; break;
      case Kind::bullets:
        for (const auto& item : block.items) text += "- " + item + "\n";
        break;
      case Kind::table:
        if (block.table) {
          std::string header = "|";
          std::string rule = "|";
          for (const auto& column : block.table->columns) {
            header += " " + markdownCell(column.name) + " |";
            rule += " --- |";
          }
          text += header + "\n" + rule + "\n";
          for (const auto& row : block.table->rows) {
            std::string line = "|";
            for (const auto& cell : row) line += " " + markdownCell(cell) + " |";
            text += line + "\n";
          }
        }
        break;
    }
  }
  return text;
}

}  // namespace Research

GatheredResearch gatherResearch(RunDriver& driver, const ResearchReading& reading, const std::shared_ptr<Tool>& lookUp,
                                const std::shared_ptr<Tool>& readPage) {
  return Gathering(driver, reading, lookUp, readPage).run();
}

Outcome writeBrief(RunDriver& driver, const ResearchReading& reading, const GatheredResearch& gathered,
                   const std::shared_ptr<Tool>& writer, const Route& route) {
  if (gathered.evidence.empty()) {
    driver.enterPhase(Phase::compose, Lane::composer);
    driver.say(Research::noSourceMessage(reading, gathered.notes));
    return Outcome::unable;
  }
  const std::int64_t limit = reading.onePage ? 3500 : 10000;
  const auto now = std::chrono::system_clock::now();
  DocumentOutline outline = ResearchBrief::outline(reading, gathered.evidence, gathered.notes, now, driver.parts.locale);
  for (std::size_t perSource = 3; perSource >= 1 && outline.characterCount() > limit; --perSource) {
    outline = ResearchBrief::outline(reading, ResearchBrief::capped(gathered.evidence, perSource), gathered.notes, now,
                                     driver.parts.locale);
  }
  driver.earlier.push_back(EarlierResult{std::nullopt, std::string(EarlierResult::kernelProducer), Provenance::web,
                                         {Records{"outline", {outline.jsonValue()}}}});
  driver.enterPhase(Phase::check, Lane::checker);

  const ToolSpec spec = writer->spec();
  // Without a document tool the brief is written as Markdown by the text-file tool.
  const bool asDocument = spec.name == "write_document";
  const DocumentFormat format = asDocument ? reading.format : DocumentFormat::markdown;
  const std::string name = Research::briefFileName(reading, fileExtension(format));
  const std::string folder = reading.place.value_or(Judgement::defaultFolder(driver));
  const std::string path = Judgement::freeName(folder, name, {});
  JSONValue::Object arguments{{"path", JSONValue(path)}};
  if (asDocument) {
    arguments["format"] = JSONValue(std::string(toString(format)));
  } else {
    arguments["text"] = JSONValue(Research::markdownOf(outline));
  }
  const Compiled step{writer, ToolCall{spec.name, std::move(arguments)}, 0, std::nullopt};
  const std::vector<Change> preview = previewStep(driver, step);
  // The brief is a file the person did not name, written from the web: it
  // is always shown before it is made.
  Route asking = route;
  asking.cautious = true;
  askToMakeChanges(driver, {step}, {preview}, asking, gathered.steps, {}, std::nullopt);
  const ToolResult result = runApprovedStep(driver, step, gathered.steps, preview);

  driver.enterPhase(Phase::verify, Lane::verifier);
  std::optional<std::string> problem;
  if (const auto check = Judgement::checkChanges(driver.changes, driver.parts.scope, *driver.parts.world)) {
    driver.emit(Lane::verifier, {EngineEvent::Kind::Verified{check->first, check->second}});
    if (!check->second) problem = check->first;
  }
  std::vector<WebText> pages;
  for (const auto& [topic, text] : gathered.texts) pages.push_back(text);
  for (const auto& [line, passed] : ResearchBrief::facts(outline, gathered.evidence, pages)) {
    driver.emit(Lane::verifier, {EngineEvent::Kind::Verified{line, passed}});
    if (!passed && !problem) problem = line;
  }
  driver.enterPhase(Phase::compose, Lane::composer);

  std::optional<WrittenDocument> written;
  for (const Records& records : result.records) {
    if (records.kind != "document") continue;
    if (!records.items.empty()) written = WrittenDocument::fromJSON(records.items.front());
    break;
  }
  const auto shown = ResearchBrief::shownEvidence(outline, gathered.evidence);
  const auto listed = ResearchBrief::sources(shown);
  std::string first = "Wrote the brief to " + shortPath(driver, written ? written->path : path) + ": ";
  first += written ? (written->pages == 1 ? std::string("1 page") : plural(static_cast<std::size_t>(written->pages), "page", "pages"))
                   : std::string("written");
  first += ", " + plural(shown.size(), "quote", "quotes") + " from " + plural(listed.size(), "source", "sources");
  // The brief vouches for its quotes only when every check said so.
  first += problem ? "." : ", each found word for word in its source, read back and checked.";
  std::vector<std::string> paragraphs{first};

  std::size_t differing = 0;
  for (const auto& topic : reading.topics) {
    std::vector<Evidence> quotes;
    for (const Evidence& quote : shown)
      if (quote.topic == topic.words) quotes.push_back(quote);
    differing += ResearchBrief::disagreements(quotes, topic.words).size();
  }
  if (differing == 1) {
    paragraphs.push_back(
        "Two sources give different figures for one measure: both quotes are side by side in the brief.");
  } else if (differing > 1) {
    paragraphs.push_back("Sources give different figures for " + std::to_string(std::min<std::size_t>(differing, 3)) +
                         " measures: each pair of quotes is side by side in the brief.");
  }
  if (!asDocument && reading.format != DocumentFormat::markdown) {
    paragraphs.push_back("This copy of Ostrin writes documents only as text, so the brief is a Markdown file.");
  }
  for (const auto& note : gathered.notes) paragraphs.push_back(note);
  if (problem) paragraphs.push_back("Something is not as it should be: " + *problem + ".");

  driver.sources.clear();
  for (const auto& source : listed) driver.sources.push_back(SourceLink{source.title, source.address, source.publisher});
  std::string message;
  for (const auto& paragraph : paragraphs) message += (message.empty() ? "" : "\n\n") + paragraph;
  driver.say(message);
  return problem ? Outcome::partial : Outcome::completed;
}

std::optional<Outcome> runResearch(RunDriver& driver, const Route& route) {
  const auto reading = researchReading(driver);
  if (!reading) return std::nullopt;
  const auto lookUp = driver.parts.tool("look_up");
  const auto readPage = driver.parts.tool("read_page");
  auto writer = driver.parts.tool("write_document");
  if (!writer) writer = driver.parts.tool("write_text_file");
  if (!lookUp || !readPage || !writer) return std::nullopt;
  if (driver.phase != Phase::plan) driver.enterPhase(Phase::plan, Lane::planner);
  driver.emit(Lane::router, {EngineEvent::Kind::Understood{reading->chips()}});
  try {
    const GatheredResearch gathered = gatherResearch(driver, *reading, lookUp, readPage);
    return writeBrief(driver, *reading, gathered, writer, route);
  } catch (const Halt& halt) {
    driver.say(halt.text);
    return halt.outcome;
  }
}

}  // namespace ostrin::engine
