#include "OstrinDesign/Style/PageShowing.hpp"

namespace ostrin {

PageShowing::PageShowing(bool isShown, bool travels, bool isEnabled, QObject* parent)
    : QObject(parent), isShown_(isShown), travels_(travels), isEnabled_(isEnabled) {}

void PageShowing::update(bool isShown, bool travels, bool isEnabled) {
  if (isShown_ != isShown) {
    isShown_ = isShown;
    emit isShownChanged();
  }
  if (isEnabled_ != isEnabled) {
    isEnabled_ = isEnabled;
    emit isEnabledChanged();
  }
  if (travels_ != travels) {
    travels_ = travels;
    emit travelsChanged();
  }
}

bool PageShowing::isShownOrFree(const PageShowing* showing) {
  return showing == nullptr || showing->isShown();
}

}  // namespace ostrin
