#include "Subcommands.hpp"

#include "OstrinEngine/Driver/LiveWorld.hpp"
#include "OstrinEngine/Reader/ReaderSetUp.hpp"
#include "OstrinEngine/Reader/Spelling.hpp"
#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Language/KnownSettings.hpp"
#include "OstrinSpec/Tools/Scope.hpp"
#include "Platform/Language/LocaleSetting.hpp"
#include "Platform/Language/TimeZoneSetting.hpp"

#include <cstdlib>
#include <iostream>
#include <string>

namespace ostrin::dev {
namespace {

int usage(std::string_view problem) {
  std::cerr << "ostrin-dev read: " << problem << ". Usage: ostrin-dev read [--now ISO-8601] [--zone ZONE] WORDS\n";
  return 2;
}

// The reader of the person's home folder, as a run builds it: its Desktop,
// Documents and Downloads are the places words may name, and the items in
// them are the names the words may mean. Nothing is changed.
engine::Reader homeReader(Date now, TimeZone zone) {
  const char* home = std::getenv("HOME");
  std::string base = home != nullptr && *home != '\0' ? std::string(home) : std::string("/");
  if (base.size() > 1 && base.back() == '/') base.pop_back();
  const std::string inside = base == "/" ? "" : base;
  const Scope scope(base, {inside + "/Desktop", inside + "/Documents", inside + "/Downloads"}, {},
                    inside + "/.ostrin/Holding");
  std::vector<engine::KnownItem> known;
  for (const auto& item : engine::LiveWorld().listFolder(scope, engine::World::inventoryLimit).items) {
    known.push_back({item.path, item.isFolder});
  }
  return engine::makeReader(scope, known, {}, now,
                            Calendar{std::move(zone), Locale{platform::currentLocaleIdentifier()}});
}

// The closed question as one case: {"tail": {"clause": 0, "text": "…"}}.
void writeOpen(ObjectEncoder& o, const engine::Reader::Open& open) {
  o.encoder().key("open");
  if (const auto* tail = open.as<engine::Reader::Open::Tail>()) {
    o.encoder().oneCase("tail", [&](ObjectEncoder& c) { c.field("clause", tail->clause).field("text", tail->text); });
  } else if (const auto* folder = open.as<engine::Reader::Open::FolderFor>()) {
    o.encoder().oneCase("folderFor",
                        [&](ObjectEncoder& c) { c.field("clause", folder->clause).field("text", folder->text); });
  } else if (const auto* pointer = open.as<engine::Reader::Open::PointerTo>()) {
    o.encoder().oneCase("pointer",
                        [&](ObjectEncoder& c) { c.field("clause", pointer->clause).field("words", pointer->words); });
  }
}

void printQuestion(const std::string& asked, const std::optional<engine::Reader::Open>& open) {
  Encoder encoder;
  // Keys in sorted order, as every other JSON the harness prints.
  encoder.object([&](ObjectEncoder& o) {
    if (open) writeOpen(o, *open);
    o.field("question", asked);
  });
  std::cout << encoder.text() << "\n";
}

}  // namespace

int runRead(Arguments arguments) {
  Date now = std::chrono::system_clock::now();
  TimeZone zone{platform::currentTimeZoneIdentifier()};
  std::string words;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if ((argument == "--now" || argument == "--zone") && words.empty()) {
      if (i + 1 == arguments.size()) return usage(std::string(argument) + " needs a value");
      const std::string_view value = arguments[++i];
      if (argument == "--now") {
        const auto instant = dateFromISOText(value);
        if (!instant) return usage("\"" + std::string(value) + "\" is not an ISO-8601 date");
        now = *instant;
      } else {
        if (!isKnownTimeZone(value)) {
          return usage("\"" + std::string(value) +
                       "\" is not a time zone this computer knows; give an IANA name such as Europe/Zurich");
        }
        zone = TimeZone{std::string(value)};
      }
      continue;
    }
    if (!words.empty()) words += " ";
    words += argument;
  }
  if (words.empty()) return usage("give the words to read");

  const auto reader = homeReader(now, std::move(zone));
  // As a run reads it: words mended and shorthand written out first.
  const auto clauses = engine::readRequestClauses(reader, engine::Spelling::respellFirstLine(words));
  if (!clauses) {
    printQuestion("what to do", std::nullopt);
    return 1;
  }
  engine::Reader::Decisions decisions;
  std::optional<std::string> asked;
  std::optional<engine::Reader::Open> open;
  const auto tasks = reader.readItems(clauses->clauses, clauses->quoted, decisions, asked, open);
  if (!tasks) {
    printQuestion(asked.value_or("what to do"), open);
    return 1;
  }
  std::cout << encodedValue(*tasks).jsonText() << "\n";
  return 0;
}

}  // namespace ostrin::dev
