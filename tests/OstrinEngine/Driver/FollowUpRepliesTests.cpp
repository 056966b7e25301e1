#include "OstrinEngine/Driver/Continuing.hpp"

#include <gtest/gtest.h>

namespace ostrin::engine {
namespace {

using Join = FollowUp::Join;
using Option = FollowUp::Option;

const std::vector<Option> workOrHome{{"Work", {"work"}, "place", "Work"}, {"Home", {"home"}, "place", "Home"}};
const std::vector<Option> three{{"A", {"alpha"}, "x", "A"}, {"B", {"beta"}, "x", "B"}, {"C", {"gamma ray"}, "x", "C"}};

std::vector<std::string> labels(const std::vector<Option>& options) {
  std::vector<std::string> result;
  for (const auto& option : options) result.push_back(option.label);
  return result;
}

TEST(NamedOptions, PicksByOrdinalOrByWords) {
  struct Case {
    const char* reply;
    const std::vector<Option>* options;
    std::vector<std::string> named;
  };
  const Case cases[] = {
      {"the other", &workOrHome, {"Home"}},
      {"second", &workOrHome, {"Home"}},
      {"third", &workOrHome, {}},
      {"work please", &workOrHome, {"Work"}},
      {"both work and home", &workOrHome, {}},
      {"1", &workOrHome, {"Work"}},
      {"the other", &three, {"B"}},
      {"the third one", &three, {"C"}},
      {"a gamma ray one", &three, {"C"}},
      {"gamma", &three, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(labels(Continuing::namedOptions(c.reply, *c.options)), c.named) << c.reply;
}

TEST(JoinAnswer, CompletesTheRequestByOptionOrJoin) {
  const std::vector<Join> address{{"address", " ", {"to"}, "Anna"}};
  const std::vector<Join> remind{{"what", " to ", {"to"}, std::nullopt}};
  const std::vector<Join> details{{"details", ": ", {"about"}, std::nullopt}};
  struct Case {
    const char* reply;
    const char* request;
    const std::vector<Join>* joins;
    const std::vector<Option>* options;
    std::optional<std::string> completed;
  };
  const std::vector<Join> none;
  const std::vector<Option> noOptions;
  const Case cases[] = {
      {"to Anna Smith", "email Anna", &address, &noOptions, "email Anna Smith"},
      {"Anna Smith, anna@example.com", "email Anna", &address, &noOptions, "email Anna Smith <anna@example.com>"},
      {"anna@example.com", "email Anna", &address, &noOptions, "email anna@example.com"},
      {"anna smith anna@example.com", "email Anna", &address, &noOptions, "email anna@example.com"},
      {"to call Ben", "remind me", &remind, &noOptions, "remind me to call Ben"},
      {"call Ben", "remind me.", &remind, &noOptions, "remind me to call Ben"},
      {"about the rent", "write a note", &details, &noOptions, "write a note, about the rent"},
      {"the rent", "write a note", &details, &noOptions, "write a note: the rent"},
      {"report.pdf", "open", &none, &noOptions, "open report.pdf"},
      {"the second", "meet at place", &none, &workOrHome, "meet at Home"},
      {"both", "meet at place", &none, &workOrHome, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Continuing::joinAnswer(c.reply, c.request, *c.joins, *c.options), c.completed) << c.reply;
  }
}

TEST(JoinAnswer, KeepsTheFurtherLinesOfTheRequest) {
  const std::vector<Join> name{{"name", " called ", {"called"}, std::nullopt}};
  EXPECT_EQ(Continuing::joinAnswerKeepingLines("Trip", "make a zip\n/h/a.jpg\n\"/h/b c.jpg\"", name, {}),
            "make a zip called Trip\n/h/a.jpg\n/h/b c.jpg");
  EXPECT_EQ(Continuing::joinAnswerKeepingLines("both", "meet at place\n/h/a", {}, workOrHome), std::nullopt);
}

TEST(StartsNewRequest, TellsARequestOfItsOwnFromAnAnswer) {
  const std::vector<Join> note{{"note", " ", {}, std::nullopt}};
  const std::vector<Join> files{{"files", " ", {}, std::nullopt}};
  const std::vector<Join> emailCue{{"files", " ", {"email"}, std::nullopt}};
  EXPECT_FALSE(Continuing::startsNewRequest("check the dates first", note, {}));
  EXPECT_TRUE(Continuing::startsNewRequest("check the dates first", files, {}));
  EXPECT_TRUE(Continuing::startsNewRequest("open safari", note, {}));
  EXPECT_TRUE(Continuing::startsNewRequest("open safari", files, {}));
  EXPECT_TRUE(Continuing::startsNewRequest("email tom", files, {}));
  EXPECT_FALSE(Continuing::startsNewRequest("email tom", emailCue, {}));
  EXPECT_TRUE(Continuing::startsNewRequest("what is the weather", files, {}));
  EXPECT_TRUE(Continuing::startsNewRequest("please, stop", files, {}));
  EXPECT_FALSE(Continuing::startsNewRequest("the invoices", files, {}));
  EXPECT_FALSE(Continuing::startsNewRequest("open the work one", files, workOrHome));
}

TEST(Substitute, ReplacesTheFirstWholeWordIgnoringCase) {
  EXPECT_EQ(Continuing::substitute("it", "report.pdf", "Edit it"), "Edit report.pdf");
  EXPECT_EQ(Continuing::substitute("anna", "Anna Berg", "email Anna and anna"), "email Anna Berg and anna");
  EXPECT_EQ(Continuing::substitute("place", "Home", "meet there"), "meet there Home");
  EXPECT_EQ(Continuing::substitute("a.b", "$1 \\x", "see a.b not axb"), "see $1 \\x not axb");
}

TEST(Recipient, ReadsANamedOrBareAddress) {
  EXPECT_EQ(Continuing::recipient("Anna Smith, anna@example.com"), "Anna Smith <anna@example.com>");
  EXPECT_EQ(Continuing::recipient("her name is Anna Berg at anna@example.co.uk"), "Anna Berg <anna@example.co.uk>");
  EXPECT_EQ(Continuing::recipient("anna smith anna@example.com"), "anna@example.com");
  EXPECT_EQ(Continuing::recipient("Anna Maria Smith Jones <anna@example.com>"), "anna@example.com");
  EXPECT_EQ(Continuing::recipient("no address here"), std::nullopt);
}

}  // namespace
}  // namespace ostrin::engine
