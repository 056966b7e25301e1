#include "Ostrin_Kivo/Launch/LaunchOptions.hpp"

#include "OstrinLiteLive/Sandbox/Sandboxes.hpp"

namespace {

using ostrin::kivo::LaunchOptions;
using Problem = LaunchOptions::Problem;
using Arguments = std::vector<std::string>;

constexpr const char* launchHome = "/home/ana";
constexpr const char* launchCwd = "/home/ana/work";
const std::vector<std::string> launchHomes{"/home/ana", "/root"};

LaunchOptions parsedLaunch(const Arguments& arguments) {
  Arguments whole{"/usr/bin/ostrin"};
  whole.insert(whole.end(), arguments.begin(), arguments.end());
  return LaunchOptions::parse(whole, launchCwd, launchHome, launchHomes);
}

LaunchOptions launchWith(std::optional<std::string> sandbox, bool routines, bool quiet, bool after) {
  return LaunchOptions{std::move(sandbox), routines, quiet, after};
}

TEST(LaunchOptions, ReadsItsThreeArgumentsAndIgnoresTheRest) {
  struct LaunchCase {
    Arguments arguments;
    LaunchOptions options;
  };
  const std::vector<LaunchCase> cases{
      {{}, launchWith(std::nullopt, false, false, false)},
      {{"-NSDocumentRevisionsDebugMode", "YES", "--verbose"}, launchWith(std::nullopt, false, false, false)},
      {{"-sandbox", "/tmp/box"}, launchWith("/tmp/box", false, false, false)},
      {{"-sandbox", "/tmp/box/"}, launchWith("/tmp/box", false, false, false)},
      {{"-sandbox", "~/boxes/one"}, launchWith("/home/ana/boxes/one", false, false, false)},
      {{"-sandbox", "box"}, launchWith("/home/ana/work/box", false, false, false)},
      {{"-sandbox", "/tmp/a/../box/./inner"}, launchWith("/tmp/box/inner", false, false, false)},
      {{"-sandbox", "/tmp/one", "-sandbox", "/home/ana"}, launchWith("/tmp/one", false, false, false)},
      {{"-OstrinOpenedForRoutines", "YES"}, launchWith(std::nullopt, true, false, false)},
      {{"-OstrinOpenedForRoutines", "yes"}, launchWith(std::nullopt, false, false, false)},
      {{"-OstrinOpenedForRoutines"}, launchWith(std::nullopt, false, false, false)},
      {{"-OstrinAfterUpdate", "window"}, launchWith(std::nullopt, false, false, true)},
      {{"-OstrinAfterUpdate", "quiet"}, launchWith(std::nullopt, false, true, true)},
      {{"-OstrinAfterUpdate", "later"}, launchWith(std::nullopt, false, false, true)},
      {{"-OstrinAfterUpdate"}, launchWith(std::nullopt, false, false, false)},
      {{"-OstrinAfterUpdate", "-OstrinOpenedForRoutines", "YES"}, launchWith(std::nullopt, true, false, true)},
      {{"-sandbox", "/tmp/box", "-OstrinAfterUpdate", "quiet"}, launchWith("/tmp/box", false, true, true)},
  };
  for (const LaunchCase& c : cases) {
    EXPECT_EQ(parsedLaunch(c.arguments), c.options) << testing::PrintToString(c.arguments);
  }
}

TEST(LaunchOptions, ABadSandboxArgumentIsAProblemWithItsSentence) {
  const std::string missing = "-sandbox needs a folder after it, such as -sandbox /tmp/ostrin-sandbox.";
  const std::string homeRefusal = *ostrin::live::Sandboxes::problem("/home/ana", launchHomes);
  struct ProblemCase {
    Arguments arguments;
    Problem problem;
  };
  const std::vector<ProblemCase> cases{
      {{"-sandbox"}, Problem(Problem::Kind::missingFolder, missing)},
      {{"-OstrinAfterUpdate", "quiet", "-sandbox"}, Problem(Problem::Kind::missingFolder, missing)},
      {{"-sandbox", "-OstrinAfterUpdate", "quiet"}, Problem(Problem::Kind::missingFolder, missing)},
      {{"-sandbox", "~"}, Problem(Problem::Kind::notASandbox, homeRefusal)},
      {{"-sandbox", "/home/ana/work/.."}, Problem(Problem::Kind::notASandbox, homeRefusal)},
      {{"-sandbox", "/home"}, Problem(Problem::Kind::notASandbox,
                                      *ostrin::live::Sandboxes::problem("/home", launchHomes))},
  };
  for (const ProblemCase& c : cases) {
    try {
      parsedLaunch(c.arguments);
      ADD_FAILURE() << "no problem for " << testing::PrintToString(c.arguments);
    } catch (const Problem& problem) {
      EXPECT_EQ(problem, c.problem) << testing::PrintToString(c.arguments);
      EXPECT_EQ(std::string(problem.what()), c.problem.sentence);
    }
  }
}

}  // namespace
