#include "OstrinDesign/Surfaces/QuestionCardModel.hpp"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace ostrin {
namespace {

ApprovalRequest modelTrashRequest(int files) {
  ApprovalRequest request;
  request.tier = RiskTier::reversibleWrite;
  request.title = "Move these to the Trash?";
  request.confirmLabel = "Move to Trash";
  request.undoable = true;
  for (int i = 0; i < files; ++i) {
    Change change;
    change.id = UUID::random();
    change.kind = Change::Kind::trashed;
    change.path = "/home/a/f" + std::to_string(i);
    change.summary = "Trash f" + std::to_string(i);
    request.changes.push_back(change);
  }
  return request;
}

TEST(QuestionCardModel, AGatedCardConfirmsOnlyOnceEverythingIsShown) {
  std::unique_ptr<QuestionCardModel> model(QuestionCardModel::fromApproval(modelTrashRequest(12), 6, true));
  QSignalSpy confirmed(model.get(), &QuestionCardModel::confirmed);
  QSignalSpy showsAll(model.get(), &QuestionCardModel::showsAllChanged);
  EXPECT_TRUE(model->gated());
  EXPECT_EQ(model->visibleItems().size(), 6);
  model->confirm();
  EXPECT_EQ(confirmed.count(), 0);

  model->toggleShowAll();
  EXPECT_EQ(showsAll.count(), 1);
  EXPECT_FALSE(model->gated());
  EXPECT_TRUE(model->confirmTakesReturn());
  EXPECT_EQ(model->visibleItems().size(), 12);
  model->confirm();
  model->confirm();
  model->cancel();
  EXPECT_EQ(confirmed.count(), 1);
  EXPECT_TRUE(model->answered());
}

TEST(QuestionCardModel, PointingNotifiesOnlyOnARealChange) {
  std::unique_ptr<QuestionCardModel> model(QuestionCardModel::fromApproval(modelTrashRequest(3), 6, true));
  QSignalSpy pointed(model.get(), &QuestionCardModel::pointedChanged);
  const QString first = model->visibleItems()[0].toMap()["id"].toString();
  const QString second = model->visibleItems()[1].toMap()["id"].toString();
  model->point(first);
  model->point(first);
  EXPECT_EQ(pointed.count(), 1);
  EXPECT_EQ(model->caption(), "Trash f0");
  // Leaving a tile that is no longer pointed keeps the newer one.
  model->point(second);
  model->leave(first);
  EXPECT_EQ(model->pointed(), second);
  model->leave(second);
  EXPECT_EQ(model->pointed(), "");
  EXPECT_EQ(pointed.count(), 3);
  EXPECT_EQ(model->caption(), "3 items");
}

TEST(QuestionCardModel, DeclineAnswersOnce) {
  std::unique_ptr<QuestionCardModel> model(QuestionCardModel::fromApproval(modelTrashRequest(12), 6, true));
  QSignalSpy cancelled(model.get(), &QuestionCardModel::cancelled);
  QSignalSpy confirmed(model.get(), &QuestionCardModel::confirmed);
  model->cancel();
  model->toggleShowAll();
  model->confirm();
  EXPECT_EQ(cancelled.count(), 1);
  EXPECT_EQ(confirmed.count(), 0);
}

}  // namespace
}  // namespace ostrin
