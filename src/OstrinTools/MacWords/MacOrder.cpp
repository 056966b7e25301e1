#include "OstrinTools/MacWords/MacOrder.hpp"

#include "OstrinSpec/Coding/Hashing.hpp"

namespace ostrin::tools {
namespace {

std::size_t hashOfSetting(MacSetting setting) {
  return std::hash<std::string_view>{}(toString(setting));
}

std::size_t hashOfAct(MacAct act) {
  return std::hash<std::string_view>{}(toString(act));
}

}  // namespace

bool MacOrder::Several::operator==(const Several& other) const {
  return &orders == &other.orders || orders == other.orders;
}

MacOrder::MacOrder() = default;
MacOrder::MacOrder(const MacOrder&) = default;
MacOrder::MacOrder(MacOrder&&) noexcept = default;
MacOrder& MacOrder::operator=(const MacOrder&) = default;
MacOrder& MacOrder::operator=(MacOrder&&) noexcept = default;
MacOrder::~MacOrder() = default;

bool MacOrder::operator==(const MacOrder& other) const {
  return value == other.value;
}

}  // namespace ostrin::tools


std::size_t std::hash<ostrin::tools::MacTarget>::operator()(const ostrin::tools::MacTarget& target) const noexcept {
  std::size_t seed = target.value.index();
  std::visit(
      [&](const auto& c) {
        using Case = std::decay_t<decltype(c)>;
        if constexpr (std::is_same_v<Case, ostrin::tools::MacTarget::Flag>) {
          ostrin::hashCombine(seed, ostrin::hashOf(c.on));
        } else if constexpr (std::is_same_v<Case, ostrin::tools::MacTarget::Level>) {
          ostrin::hashCombine(seed, ostrin::hashOf(c.amount));
        } else if constexpr (std::is_same_v<Case, ostrin::tools::MacTarget::By>) {
          ostrin::hashCombine(seed, ostrin::hashOf(c.step));
        } else if constexpr (std::is_same_v<Case, ostrin::tools::MacTarget::Word>) {
          ostrin::hashCombine(seed, ostrin::hashOf(c.word));
        } else if constexpr (std::is_same_v<Case, ostrin::tools::MacTarget::Named>) {
          ostrin::hashCombine(seed, ostrin::hashOf(c.name));
        }
      },
      target.value);
  return seed;
}

std::size_t std::hash<ostrin::tools::PaneOrder>::operator()(const ostrin::tools::PaneOrder& order) const noexcept {
  return ostrin::hashFields(order.pane, order.there, order.why);
}

std::size_t std::hash<ostrin::tools::MacQuestion>::operator()(const ostrin::tools::MacQuestion& question) const noexcept {
  std::size_t seed = question.value.index();
  if (const auto* setting = question.as<ostrin::tools::MacQuestion::Setting>()) {
    ostrin::hashCombine(seed, ostrin::tools::hashOfSetting(setting->setting));
    ostrin::hashCombine(seed, ostrin::hashOf(setting->asked));
  }
  return seed;
}

std::size_t std::hash<ostrin::tools::MacHowTo>::operator()(const ostrin::tools::MacHowTo& howTo) const noexcept {
  std::size_t seed = howTo.value.index();
  if (const auto* setting = howTo.as<ostrin::tools::MacHowTo::Setting>()) {
    ostrin::hashCombine(seed, ostrin::tools::hashOfSetting(setting->setting));
    ostrin::hashCombine(seed, ostrin::hashOf(setting->target));
  } else if (const auto* act = howTo.as<ostrin::tools::MacHowTo::Act>()) {
    ostrin::hashCombine(seed, ostrin::tools::hashOfAct(act->act));
  } else if (const auto* pane = howTo.as<ostrin::tools::MacHowTo::Pane>()) {
    ostrin::hashCombine(seed, ostrin::hashOf(pane->order));
  }
  return seed;
}

std::size_t std::hash<ostrin::tools::MacOrder>::operator()(const ostrin::tools::MacOrder& order) const noexcept {
  std::size_t seed = order.value.index();
  std::visit(
      [&](const auto& c) {
        using Case = std::decay_t<decltype(c)>;
        if constexpr (std::is_same_v<Case, ostrin::tools::MacOrder::Set>) {
          ostrin::hashCombine(seed, ostrin::tools::hashOfSetting(c.setting));
          ostrin::hashCombine(seed, ostrin::hashOf(c.target));
        } else if constexpr (std::is_same_v<Case, ostrin::tools::MacOrder::Awake>) {
          ostrin::hashCombine(seed, ostrin::hashFields(c.minutes, c.display, c.untilDownload));
        } else if constexpr (std::is_same_v<Case, ostrin::tools::MacOrder::Act>) {
          ostrin::hashCombine(seed, ostrin::tools::hashOfAct(c.act));
        } else if constexpr (std::is_same_v<Case, ostrin::tools::MacOrder::Pane>) {
          ostrin::hashCombine(seed, ostrin::hashOf(c.order));
        } else if constexpr (std::is_same_v<Case, ostrin::tools::MacOrder::Question>) {
          ostrin::hashCombine(seed, ostrin::hashOf(c.question));
        } else if constexpr (std::is_same_v<Case, ostrin::tools::MacOrder::HowTo>) {
          ostrin::hashCombine(seed, ostrin::hashOf(c.howTo));
        } else if constexpr (std::is_same_v<Case, ostrin::tools::MacOrder::Unclear>) {
          ostrin::hashCombine(seed, ostrin::hashOf(c.followUp));
        } else if constexpr (std::is_same_v<Case, ostrin::tools::MacOrder::Several>) {
          ostrin::hashCombine(seed, ostrin::hashOf(c.orders));
        }
      },
      order.value);
  return seed;
}
