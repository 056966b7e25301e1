#include "OstrinSpec/Compiling/Compilation.hpp"

#include "OstrinSpec/Coding/Hashing.hpp"

namespace ostrin {

Compilation Compilation::answered(std::string said, std::optional<ReplyOffer> offer, std::vector<Chip> chips) {
  Compilation compilation;
  compilation.said = std::move(said);
  compilation.ending = Ending::answered;
  compilation.chips = std::move(chips);
  compilation.offer = std::move(offer);
  return compilation;
}

Compilation Compilation::finished(std::string said, Ending ending, std::vector<Chip> chips) {
  Compilation compilation;
  compilation.said = std::move(said);
  compilation.ending = ending;
  compilation.chips = std::move(chips);
  return compilation;
}

Compilation Compilation::asking(FollowUp followUp, std::vector<Chip> chips) {
  Compilation compilation;
  compilation.said = followUp.question;
  compilation.ending = Ending::asking;
  compilation.chips = std::move(chips);
  compilation.followUp = std::move(followUp);
  return compilation;
}

Compilation Compilation::needsConnection(Connection connection, std::optional<std::string> said,
                                         std::vector<Chip> chips) {
  return answered(said ? std::move(*said) : refusedText(connection), ReplyOffer::openPrivacySettings(connection),
                  std::move(chips));
}

const Compilation& Compilation::notMineValue() {
  static const Compilation compilation = [] {
    Compilation notMine;
    notMine.ending = Ending::unable;
    notMine.notMine = true;
    return notMine;
  }();
  return compilation;
}

}  // namespace ostrin

std::size_t std::hash<ostrin::Compilation>::operator()(const ostrin::Compilation& value) const noexcept {
  return ostrin::hashFields(value.approach, value.steps, value.said, value.ending, value.chips, value.records,
                            value.memo, value.followUp, value.offer, value.notMine);
}
