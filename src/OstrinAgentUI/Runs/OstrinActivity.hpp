#pragma once
// Whether the agent is working anywhere in the program, for the window's
// chrome. Every run model reports its own flag; the shared one is on while
// any of them works, so one model finishing never hides another's work.

#include <QObject>

#include <set>

namespace ostrin {

class OstrinActivity : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool isWorking READ isWorking NOTIFY isWorkingChanged)

 public:
  // The one instance, made on first use on the program's main thread.
  static OstrinActivity& shared();

  bool isWorking() const { return !working_.empty(); }
  // A model's own flag; a model that goes away reports false.
  void report(const void* model, bool working);

 signals:
  void isWorkingChanged();

 private:
  OstrinActivity() = default;
  std::set<const void*> working_;
};

}  // namespace ostrin
