#include "FakeProduct.hpp"
#include "OstrinDesign/Shell/AppState.hpp"
#include "OstrinDesign/Style/Design.hpp"
#include "OstrinDesign/Surfaces/QuestionCardModel.hpp"

#include <QDir>
#include <QImage>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace ostrin {
namespace {

// The agent page as a test gives it: the card of a pending question over a
// prompt bar, as the agent module's page lays them out.
constexpr const char* shellAgentPage = R"(
import QtQuick
import OstrinDesign
Item {
    QuestionCard {
        objectName: "card"
        card: pendingCard
        x: 40; y: 60
        width: parent.width - 80
    }
    PromptBar {
        objectName: "prompt"
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
        x: 40
        width: parent.width - 80
        placeholder: "Ask Ostrin Kivo"
    }
}
)";

ApprovalRequest shellTrashRequest() {
  ApprovalRequest request;
  request.tier = RiskTier::reversibleWrite;
  request.title = "Move 2 PDFs to the Trash <b>now</b>?";
  request.confirmLabel = "Move to Trash";
  request.undoable = true;
  for (const char* name : {"report <img src=x.png>.pdf", "taxes.pdf"}) {
    Change change;
    change.id = UUID::random();
    change.kind = Change::Kind::trashed;
    change.path = std::string("/home/a/Downloads/") + name;
    change.summary = std::string("Trash ") + name;
    request.changes.push_back(change);
  }
  return request;
}

class ShellView : public testing::Test {
 protected:
  void SetUp() override {
    view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    installDesign(*view.engine());
    card.reset(QuestionCardModel::fromApproval(shellTrashRequest(), QuestionCard::defaultLimit, true));
    view.rootContext()->setContextProperty(QStringLiteral("pendingCard"), card.get());
    agentPage = new QQmlComponent(view.engine(), &view);
    agentPage->setData(shellAgentPage, QUrl::fromLocalFile(QDir::currentPath() + QStringLiteral("/AgentPage.qml")));
    ASSERT_TRUE(agentPage->isReady()) << agentPage->status() << " " << agentPage->errorString().toStdString();
    product.sidebarModel.setFolders({"/home/a", "/home/a/<b>Documents"}, {});
    product.busyRequest.clear();
    state.setReady(&product);
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setInitialProperties({{QStringLiteral("state"), QVariant::fromValue(&state)},
                               {QStringLiteral("agentPage"), QVariant::fromValue(agentPage)}});
    view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/OstrinDesign/AppRoot.qml")));
    ASSERT_EQ(view.status(), QQuickView::Ready) << errorsOf(view);
  }

  // The scene graph frees its textures when the window lets go of them and
  // the deferred deletions run, not when the window is destroyed.
  void TearDown() override {
    view.setSource({});
    view.releaseResources();
    view.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  static std::string errorsOf(const QQuickView& shown) {
    std::string out;
    for (const auto& error : shown.errors()) out += error.toString().toStdString() + "\n";
    return out;
  }

  void showAt(int width, int height) {
    view.resize(width, height);
    view.show();
    view.requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    (void)QTest::qWaitFor([&] { return view.isActive(); }, 2000);
  }

  QImage grabbed(const QString& name) {
    QCoreApplication::processEvents();
    const QImage image = view.grabWindow();
    QDir().mkpath(QStringLiteral("screenshots"));
    image.save(QStringLiteral("screenshots/") + name + QStringLiteral(".png"));
    return image;
  }

  static void eachItem(QQuickItem* item, const std::function<void(QQuickItem*)>& visit) {
    visit(item);
    for (auto* child : item->childItems()) eachItem(child, visit);
  }

  // A visible text item that shows exactly the text.
  QQuickItem* textItem(const QString& text) {
    QQuickItem* found = nullptr;
    eachItem(view.contentItem(), [&](QQuickItem* item) {
      if (!found && item->inherits("QQuickText") && item->property("text").toString() == text && item->isVisible() &&
          item->opacity() > 0)
        found = item;
    });
    return found;
  }

  // The text stands in the window and something is drawn where it stands.
  static void expectDrawn(const QImage& image, QQuickItem* item, const QString& text) {
    ASSERT_NE(item, nullptr) << text.toStdString();
    const QRect area = item->mapRectToScene(item->boundingRect()).toAlignedRect().intersected(image.rect());
    ASSERT_FALSE(area.isEmpty()) << text.toStdString() << " lies outside the window";
    std::set<QRgb> colours;
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = area.left(); x <= area.right(); ++x) colours.insert(image.pixel(x, y));
    }
    EXPECT_GT(colours.size(), 2u) << text.toStdString() << " is blank on screen";
  }

  QQuickView view;
  FakeProduct product;
  AppState state;
  std::unique_ptr<QuestionCardModel> card;
  QQmlComponent* agentPage = nullptr;
};

TEST_F(ShellView, TheAgentPageShowsItsCardAndTheSidebarAtBothWindowSizes) {
  for (const auto& [width, height] : {std::pair{1320, 880}, std::pair{640, 660}}) {
    showAt(width, height);
    const QImage image = grabbed(QStringLiteral("shell-%1x%2").arg(width).arg(height));
    ASSERT_EQ(image.width(), width * static_cast<int>(view.devicePixelRatio()));
    expectDrawn(image, textItem(QStringLiteral("Agent")), "Agent");
    expectDrawn(image, textItem(QStringLiteral("Library")), "Library");
    expectDrawn(image, textItem(card->title()), card->title());
    expectDrawn(image, textItem(QStringLiteral("You can undo this.")), "You can undo this.");
  }
  EXPECT_FALSE(product.widths.empty());
}

TEST_F(ShellView, PersonAndFileTextsAreNeverReadAsMarkup) {
  showAt(1320, 880);
  product.busyRequest = QStringLiteral("tidy <img src=\"http://example.com/y.png\">");
  emit product.changed();
  QCoreApplication::processEvents();
  int marked = 0;
  eachItem(view.contentItem(), [&](QQuickItem* item) {
    if (!item->inherits("QQuickText")) return;
    const QString text = item->property("text").toString();
    if (!text.contains('<')) return;
    ++marked;
    EXPECT_EQ(item->property("textFormat").toInt(), 0) << text.toStdString() << " is not plain text";
  });
  // The card's title, its tiles, the Documents folder and the busy request.
  EXPECT_GE(marked, 4);
}

TEST_F(ShellView, AHiddenPagesCardTakesNeitherReturnNorEscape) {
  showAt(1320, 880);
  ASSERT_TRUE(view.isActive());
  QSignalSpy confirmed(card.get(), &QuestionCardModel::confirmed);
  QSignalSpy cancelled(card.get(), &QuestionCardModel::cancelled);
  (void)product.pageShowing(QStringLiteral("agent"));
  product.show(QStringLiteral("privacy"));
  QCoreApplication::processEvents();
  QTest::keyClick(&view, Qt::Key_Return);
  QTest::keyClick(&view, Qt::Key_Escape);
  EXPECT_EQ(confirmed.count(), 0);
  EXPECT_EQ(cancelled.count(), 0);

  product.show(QStringLiteral("agent"));
  QCoreApplication::processEvents();
  QTest::keyClick(&view, Qt::Key_Return);
  EXPECT_EQ(confirmed.count(), 1);
}

TEST_F(ShellView, ASwitchToAPageNotYetBuiltReportsWhenItWasDrawn) {
  showAt(1320, 880);
  product.page = QStringLiteral("storage");
  product.stillInFront = QStringLiteral("agent");
  product.visited.append(QStringLiteral("storage"));
  product.makingStep = 1;
  emit product.changed();
  QCoreApplication::processEvents();
  ASSERT_FALSE(product.appeared.empty());
  EXPECT_EQ(product.appeared.back(), (std::pair<QString, int>{QStringLiteral("storage"), 1}));
  // The old page stays in front until the change ends.
  EXPECT_NE(textItem(card->title()), nullptr);
}

TEST(AppRootView, StartingAndFailureViewsSayWhereStartUpIs) {
  QQuickView view;
  view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
  installDesign(*view.engine());
  AppState state;
  view.setInitialProperties({{QStringLiteral("state"), QVariant::fromValue(&state)}});
  view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/OstrinDesign/AppRoot.qml")));
  ASSERT_EQ(view.status(), QQuickView::Ready);
  const auto shows = [&](const QString& text) {
    bool found = false;
    std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
      if (item->inherits("QQuickText") && item->property("text").toString() == text) found = true;
      for (auto* child : item->childItems()) visit(child);
    };
    visit(view.contentItem());
    return found;
  };
  EXPECT_TRUE(shows(QStringLiteral("Getting Ostrin Kivo ready")));
  state.setFailed(QStringLiteral("The support folder cannot be written."));
  QCoreApplication::processEvents();
  EXPECT_TRUE(shows(QStringLiteral("Ostrin Kivo could not start")));
  EXPECT_TRUE(shows(QStringLiteral("The support folder cannot be written.")));
}

}  // namespace
}  // namespace ostrin
