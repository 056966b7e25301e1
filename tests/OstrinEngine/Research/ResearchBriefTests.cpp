#include "OstrinEngine/Research/ResearchBrief.hpp"

#include <gtest/gtest.h>

#include <chrono>

namespace ostrin::engine {
namespace {

Evidence briefQuoteFrom(const std::string& site, std::string quote, std::string topic = "Eiffel Tower") {
  return Evidence{std::move(quote), std::move(topic), "About " + site, "https://" + site + "/page", site,
                  WebText::Part::page, "2026-12-16T10:00:00Z", 0};
}

TEST(ResearchBrief, FiguresOfTwoSourcesDifferOnlyWhenTheyMeasureTheSameThing) {
  struct FigureCase {
    std::string first;
    std::string second;
    std::optional<std::pair<std::string, std::string>> figures;
  };
  const std::vector<FigureCase> cases{
      {"The tower is 330 metres tall.", "The tower is 324 meters tall.",
       std::pair<std::string, std::string>{"330 metres", "324 meters"}},
      {"It was founded in 1889 by the city.", "The company was founded in 1887 by the city.",
       std::pair<std::string, std::string>{"1889", "1887"}},
      {"the bridge was painted in 1889 again", "the bridge was painted in 1887 again", std::nullopt},
      {"The hall opened in 1889.", "The hall was visited in 1887.", std::nullopt},
      {"The trail is 3 km long.", "The trail is 40 km long.", std::nullopt},
      {"The trail is 0 km long.", "The trail is 5 km long.", std::nullopt},
      {"Unemployment reached 12% last spring.", "Unemployment reached 15 per cent last spring.",
       std::pair<std::string, std::string>{"12%", "15 per cent"}},
      {"The project cost $5 million in total.", "The project cost $7 million in total.",
       std::pair<std::string, std::string>{"$5 million", "$7 million"}},
      // A thousand times more is no different figure for the same sum.
      {"The project cost $5 million in total.", "The project cost $7 billion in total.", std::nullopt},
      {"The dam holds 12 years of water.", "The dam was first filled in 1998.", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto found = ResearchBrief::disagreements(
        {briefQuoteFrom("one.example", c.first), briefQuoteFrom("two.example", c.second)}, "Eiffel Tower");
    if (!c.figures) {
      EXPECT_TRUE(found.empty()) << c.first << " / " << c.second;
      continue;
    }
    ASSERT_EQ(found.size(), 1u) << c.first << " / " << c.second;
    EXPECT_EQ(found[0].figures, *c.figures);
  }
  // Two quotes of one source never disagree.
  EXPECT_TRUE(ResearchBrief::disagreements({briefQuoteFrom("one.example", "The tower is 330 metres tall."),
                                            briefQuoteFrom("one.example", "The tower is 324 metres tall.")},
                                           "Eiffel Tower")
                  .empty());
}

TEST(ResearchBrief, MeasuresNeedAUnitACurrencyOrAYear) {
  struct MeasureCase {
    std::string quote;
    std::vector<std::pair<double, std::string>> measures;
  };
  const std::vector<MeasureCase> cases{
      {"It counts 1,234 of them.", {}},
      {"It counts 2,020 of them.", {}},
      {"It was finished in 2020.", {{2020, "year"}}},
      {"It was built in 500 BC.", {{500, "year"}}},
      {"It is 324 m tall.", {}},
      {"It weighs 7,300 tonnes.", {{7300, "tonne"}}},
      {"It cost US$2.5 billion.", {{2.5e9, "US$"}}},
  };
  for (const auto& c : cases) {
    std::vector<std::pair<double, std::string>> found;
    for (const auto& measure : ResearchBrief::measures(c.quote, {})) found.emplace_back(measure.value, measure.unit);
    EXPECT_EQ(found, c.measures) << c.quote;
  }
}

TEST(ResearchBrief, NumbersSourcesByFirstAppearanceAndCapsQuotesPerSource) {
  const std::vector<Evidence> quotes{briefQuoteFrom("a.example", "First quote from A."),
                                     briefQuoteFrom("b.example", "First quote from B."),
                                     briefQuoteFrom("a.example", "Second quote from A."),
                                     briefQuoteFrom("c.example", "First quote from C."),
                                     briefQuoteFrom("b.example", "Second quote from B.")};
  const auto sources = ResearchBrief::sources(quotes);
  ASSERT_EQ(sources.size(), 3u);
  EXPECT_EQ(ResearchBrief::quoteLine(quotes[2], sources), "\u201CSecond quote from A.\u201D \u2013 About a.example [1]");
  EXPECT_EQ(ResearchBrief::quoteLine(quotes[3], sources), "\u201CFirst quote from C.\u201D \u2013 About c.example [3]");
  const auto capped = ResearchBrief::capped(quotes, 1);
  ASSERT_EQ(capped.size(), 3u);
  EXPECT_EQ(capped[1].quote, "First quote from B.");
}

TEST(ResearchBrief, SourceLinesKeepATitlesOwnMarkAndAnUnreadableTimeAsStored) {
  ResearchBrief::Source source{2, "Is coffee healthy?", "https://coffee.example/", "coffee.example",
                               WebText::Part::opening, "2026-12-16"};
  EXPECT_EQ(ResearchBrief::sourceLine(source, Locale{"en_US"}),
            "[2] Is coffee healthy? coffee.example, the article's opening: https://coffee.example/. Read 2026-12-16.");
  source.title = "Coffee";
  source.part = WebText::Part::entry;
  EXPECT_EQ(ResearchBrief::sourceLine(source, Locale{"en_US"}),
            "[2] Coffee. coffee.example, its entry: https://coffee.example/. Read 2026-12-16.");
  EXPECT_EQ(ResearchBrief::readTime("2026-12-16T10:05:00Z", Locale{"en_GB"}, TimeZone{"UTC"}),
            "16 December 2026, 10:05");
}

TEST(ResearchBrief, TheOutlineQuotesEveryLineAndItsChecksFindThemInThePagesRead) {
  ResearchReading reading;
  reading.question = "How tall is the Eiffel Tower?";
  reading.topics = {{"Eiffel Tower", "Eiffel Tower"}};
  const std::vector<Evidence> quotes{briefQuoteFrom("one.example", "The tower is 330 metres tall."),
                                     briefQuoteFrom("two.example", "The tower is 324 meters tall.")};
  const auto outline = ResearchBrief::outline(reading, quotes, {"A note."}, std::chrono::system_clock::now(),
                                              Locale{"en_US"});
  EXPECT_EQ(outline.title, "Eiffel Tower");
  EXPECT_TRUE(outline.subtitle.ends_with(" \u00B7 2 sources \u00B7 every line quoted from its source"));
  EXPECT_EQ(outline.tables().size(), 1u) << "the two figures stand side by side";
  EXPECT_EQ(ResearchBrief::shownEvidence(outline, quotes), quotes);

  // The first page holds its quote behind a citation mark; the second page
  // does not hold its quote at all.
  const std::vector<WebText> pages{
      WebText{"About one.example", "https://one.example/page", "one.example", WebText::Part::page,
              "Paris. The tower is 330 metres[12] tall. It is iron.", "", ""},
      WebText{"About two.example", "https://two.example/page", "two.example", WebText::Part::page,
              "The tower is tall.", "", ""}};
  const auto checks = ResearchBrief::facts(outline, quotes, pages);
  ASSERT_EQ(checks.size(), 3u);
  EXPECT_EQ(checks[0], ResearchBrief::Check("1 of 2 quotes found word for word in their sources", false));
  EXPECT_EQ(checks[1], ResearchBrief::Check("2 of 2 lines carry the mark of a listed source", true));
  EXPECT_EQ(checks[2], ResearchBrief::Check("2 sources listed with the address and the time each was read", true));
}

TEST(ResearchBrief, ACompareOutlineNotesATopicWithoutQuotes) {
  ResearchReading reading;
  reading.question = "Compare tea and coffee.";
  reading.topics = {{"tea", "tea"}, {"coffee", "coffee"}};
  reading.compares = true;
  const auto outline = ResearchBrief::outline(reading, {briefQuoteFrom("tea.example", "Tea is a drink of leaves.", "tea")},
                                              {}, std::chrono::system_clock::now(), Locale{"en_US"});
  const bool noted = std::any_of(outline.blocks.begin(), outline.blocks.end(), [](const auto& block) {
    return block.kind == DocumentOutline::Block::Kind::note && block.text == "No source had a sentence on coffee.";
  });
  EXPECT_TRUE(noted);
  EXPECT_TRUE(outline.subtitle.ends_with(" \u00B7 1 source \u00B7 every line quoted from its source"));
}

}  // namespace
}  // namespace ostrin::engine
