#include "OstrinAgentUI/Conversation/AgentPageModel.hpp"
#include "OstrinAgentUI/Conversation/GettingReady.hpp"
#include "OstrinDesign/Style/Design.hpp"
#include "ModelFixtures.hpp"

#include <QDir>
#include <QImage>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ostrin {
namespace {

using namespace fixtures;
using ViewKind = EngineEvent::Kind;

// Where the screenshots are kept, for a person to look at after a run.
QString shotPath(const QString& name) {
  QDir folder(QStringLiteral(OSTRIN_AGENT_SCREENSHOTS));
  folder.mkpath(QStringLiteral("."));
  return folder.filePath(name);
}

struct PageView {
  ModelFixture runs;
  AgentPageModel page{runs.model, nullptr};
  QQuickView view;

  PageView() {
    page.hour = [] { return 9; };
    view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    installDesign(*view.engine());
    view.setInitialProperties({{QStringLiteral("agent"), QVariant::fromValue(static_cast<QObject*>(&page))}});
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/OstrinAgentUI/AgentPage.qml")));
  }
  // The page goes first and the window lets go of its textures, which the
  // scene graph otherwise keeps past the window's end.
  ~PageView() {
    view.setSource(QUrl());
    view.releaseResources();
    view.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  PageView(const PageView&) = delete;
  PageView& operator=(const PageView&) = delete;

  // The page drawn at that size, once the named items have come in (their
  // arrivals fade them in).
  QImage shot(int width, int height, const QString& name, const std::vector<const char*>& arriving) {
    view.resize(width, height);
    view.show();
    EXPECT_TRUE(pumpUntil([&] {
      if (!view.isExposed()) return false;
      for (const char* named : arriving) {
        for (const auto* found : items(named)) {
          for (const auto* item = found; item; item = item->parentItem()) {
            if (item->opacity() < 1) return false;
          }
        }
      }
      return true;
    }));
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
    QImage image = view.grabWindow();
    image.save(shotPath(name));
    return image;
  }

  QQuickItem* item(const char* name) const {
    const auto found = items(name);
    return found.empty() ? nullptr : found.front();
  }
  // The field the person types into, inside the composer.
  QQuickItem* composerField() const {
    auto* composer = item("composer");
    if (!composer) return nullptr;
    const auto fields = composer->findChildren<QQuickItem*>();
    const auto found = std::find_if(fields.begin(), fields.end(),
                                    [](const QQuickItem* field) { return field->inherits("QQuickTextInput"); });
    return found == fields.end() ? nullptr : *found;
  }
  // Items made by repeaters are not the page's QObject children, so the tree of items is walked.
  std::vector<QQuickItem*> items(const char* name) const {
    std::vector<QQuickItem*> found;
    std::vector<QQuickItem*> pending{view.rootObject()};
    while (!pending.empty()) {
      auto* next = pending.back();
      pending.pop_back();
      if (next->objectName() == QLatin1String(name)) found.push_back(next);
      const auto children = next->childItems();
      pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    return found;
  }
};

// Whether the item shows something: its rectangle in the picture holds more
// than one colour.
bool inked(const QImage& image, const QQuickItem* item) {
  if (!item || !item->isVisible() || item->width() < 1 || item->height() < 1) return false;
  const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
  const qreal scale = image.devicePixelRatio();
  const QRect pixels = QRect(int(box.x() * scale), int(box.y() * scale), int(box.width() * scale),
                             int(box.height() * scale)).intersected(image.rect());
  if (pixels.isEmpty()) return false;
  QSet<QRgb> colours;
  for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
    for (int x = pixels.left(); x <= pixels.right(); ++x) colours.insert(image.pixel(x, y));
  }
  return colours.size() > 1;
}

}  // namespace

TEST(AgentPageView, EmptyConversationGreetsWithStarters) {
  PageView page;
  ASSERT_EQ(page.view.status(), QQuickView::Ready) << page.view.errors().value(0).toString().toStdString();
  const auto image = page.shot(640, 660, QStringLiteral("agent-page-welcome-640x660.png"), {"starterTile"});
  EXPECT_TRUE(inked(image, page.item("welcomeGreeting")));
  EXPECT_TRUE(inked(image, page.item("orb")));
  EXPECT_TRUE(inked(image, page.item("composer")));
  const auto tiles = page.items("starterTile");
  ASSERT_EQ(tiles.size(), 3U);
  EXPECT_TRUE(inked(image, tiles[0]));
  EXPECT_EQ(page.item("welcomeGreeting")->property("text").toString(), QStringLiteral("Good morning"));
}

TEST(AgentPageView, RunningRequestShowsItsWordsQuestionAndAnswerAsPlainText) {
  PageView page;
  ASSERT_EQ(page.view.status(), QQuickView::Ready);
  const auto id = page.runs.sendWords("<b>tidy</b> my desktop");
  page.runs.emitEvent(id, ViewKind::PlanProposed{"Tidy.", {plannedStep(0, "trash_items", "Trash the old files.")}});
  page.runs.emitEvent(id, ViewKind::AnswerDelta{"<img src=\"http://example.org/x.png\">Two files are old."});
  page.runs.emitEvent(id, ViewKind::ApprovalRequested{approvalAbout(
                              0, {fileChange(Change::Kind::trashed, "/h/a.pdf", "Trash a.pdf")})});
  page.runs.deliver(3);
  const auto image =
      page.shot(1320, 880, QStringLiteral("agent-page-question-1320x880.png"), {"stepsLineText", "runAnswer"});
  for (const char* name : {"ownerBubble", "stepsLineText", "questionCard", "runAnswer", "orb"}) {
    EXPECT_TRUE(inked(image, page.item(name))) << name;
  }
  EXPECT_FALSE(page.item("welcomeGreeting") && page.item("welcomeGreeting")->isVisible());
  // Markup in the answer is shown as the characters it is, never read.
  const auto* answer = page.item("runAnswer");
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer->property("textFormat").toInt(), int(Qt::PlainText));
  EXPECT_TRUE(answer->property("text").toString().startsWith(QStringLiteral("<img")));
}

// Without a model the panel says why the agent cannot run, yet the composer
// stays: a file request typed there is sent, since code reads and carries it
// out; once there are turns the bar takes the panel's place above the composer.
TEST(AgentPageView, UnavailableAgentExplainsAndStillTakesRequests) {
  PageView page;
  page.page.setAvailability(AgentAvailability::appleIntelligenceOff);
  ASSERT_EQ(page.view.status(), QQuickView::Ready);
  const auto empty = page.shot(640, 660, QStringLiteral("agent-page-unavailable-640x660.png"), {});
  EXPECT_TRUE(inked(empty, page.item("unavailableTitle")));
  EXPECT_TRUE(inked(empty, page.item("composer")));
  EXPECT_FALSE(page.item("unavailableBarText") && page.item("unavailableBarText")->isVisible());
  EXPECT_EQ(page.runs.model.agentUnavailableText(), QStringLiteral("appleIntelligenceOff"));

  auto* field = page.composerField();
  ASSERT_NE(field, nullptr);
  field->setProperty("text", QStringLiteral("delete the PDFs in Downloads"));
  ASSERT_TRUE(QMetaObject::invokeMethod(field, "accepted"));
  ASSERT_EQ(page.runs.engine->starts.size(), 1U);
  EXPECT_EQ(page.runs.engine->starts[0].request, "Taken: delete the PDFs in Downloads");
  EXPECT_EQ(field->property("text").toString(), QString());

  const auto turn = page.shot(640, 660, QStringLiteral("agent-page-unavailable-turn-640x660.png"), {});
  EXPECT_TRUE(inked(turn, page.item("unavailableBarText")));
  EXPECT_TRUE(inked(turn, page.item("composer")));
  EXPECT_TRUE(inked(turn, page.item("ownerBubble")));
  EXPECT_FALSE(page.item("unavailableTitle")->isVisible());
}

}  // namespace ostrin
