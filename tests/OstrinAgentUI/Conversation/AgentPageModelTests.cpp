#include "OstrinAgentUI/Conversation/AgentPageModel.hpp"
#include "OstrinAgentUI/Conversation/GettingReady.hpp"
#include "MemorySettings.hpp"
#include "ModelFixtures.hpp"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <string>

namespace ostrin {
namespace {

using namespace fixtures;

}  // namespace

TEST(AgentPageModel, StartersAreAskedWithTheirDuplicates) {
  ModelFixture runs;
  AgentPageModel page(runs.model, nullptr);
  WelcomeStarters welcome;
  Starter duplicates;
  duplicates.kind = "doc.on.doc";
  duplicates.request = "Delete these";
  duplicates.duplicates = {DuplicateGroup{"abc", 10, {}}};
  welcome.noticed = {duplicates};
  welcome.work = Starters::work();
  QSignalSpy changed(&page, &AgentPageModel::welcomeChanged);
  page.setWelcome(welcome);
  page.setWelcome(welcome);
  EXPECT_EQ(changed.count(), 1);
  EXPECT_TRUE(page.welcomeData()[QStringLiteral("known")].toBool());

  EXPECT_TRUE(page.askStarter(QStringLiteral("nothing such")).isEmpty());
  const auto id = page.askStarter(QStringLiteral("doc.on.doc"));
  ASSERT_FALSE(id.isEmpty());
  const auto* run = runs.model.run(*UUID::fromString(id.toStdString()));
  EXPECT_EQ(run->duplicates, duplicates.duplicates);
  EXPECT_FALSE(runs.engine->starts[0].context);
}

TEST(AgentPageModel, AvailabilityReachesTheRunsAndReadinessForgetsTheDownload) {
  ModelFixture runs;
  auto settings = std::make_shared<MemorySettings>();
  AgentPageModel page(runs.model, settings);
  QSignalSpy availability(&page, &AgentPageModel::availabilityChanged);
  page.setAvailability(AgentAvailability::gettingReady);
  EXPECT_FALSE(page.ready());
  EXPECT_EQ(page.downloadingLine(), QStringLiteral("Downloading now"));
  // The start is written to the settings the product gave, never elsewhere.
  EXPECT_EQ(settings->lists[GettingReady::key].size(), 1U);
  EXPECT_EQ(runs.model.agentUnavailableText(), QStringLiteral("gettingReady"));
  EXPECT_EQ(page.unavailableData()[QStringLiteral("actionTitle")].toString(), QStringLiteral("Show Progress"));
  page.setAvailability(AgentAvailability::ready);
  EXPECT_TRUE(settings->lists[GettingReady::key].empty());
  EXPECT_TRUE(runs.model.agentUnavailableText().isEmpty());
  EXPECT_EQ(availability.count(), 2);
}

}  // namespace ostrin
