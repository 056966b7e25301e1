#include "OstrinVitals/Checkup/Signing.hpp"

#include <gtest/gtest.h>

namespace ostrin::vitals {
namespace {

TEST(Signing, TheShortNameDropsTheCertificatesKindAndTeam) {
  using Signing::Signer;
  struct SignerCase {
    Signer signer;
    std::optional<std::string> shown;
  };
  for (const auto& c : std::vector<SignerCase>{
           {{"Apple Development: Someone", true, true, "T"}, "Apple"},
           {{"Developer ID Application: Example Corp (AB12CD34)", true, false, "AB12CD34"}, "Example Corp"},
           {{"3rd Party Mac Developer Application: Shop (Q1)", true, false, std::nullopt}, "Shop"},
           {{"Odd name)", true, false, std::nullopt}, "Odd name)"},
           {{std::nullopt, true, false, "TEAM1"}, "TEAM1"},
           {{std::nullopt, false, false, std::nullopt}, std::nullopt}}) {
    EXPECT_EQ(c.signer.shownName(), c.shown) << c.signer.name.value_or("(none)");
  }
}

TEST(Signing, NoProgramHereCarriesASignatureToRead) {
  EXPECT_EQ(Signing::read("/bin/sh"), std::nullopt);
}

}  // namespace
}  // namespace ostrin::vitals
