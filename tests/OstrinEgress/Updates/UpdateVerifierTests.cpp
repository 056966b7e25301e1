#include "OstrinEgress/Updates/UpdateVerifier.hpp"

#include "../Platform/TemporaryFolder.hpp"
#include "UpdateFixtures.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace ostrin::egress {
namespace {

namespace fs = std::filesystem;
using FailureKind = UpdateFailure::Kind;

std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(folder, ignored)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class UpdateVerifierTest : public testing::Test {
 protected:
  UpdateItem itemFor(const std::string& archive, std::string build = "120") const {
    return UpdateItem{build, "1.2", std::nullopt, "https://updates.example/a", static_cast<std::int64_t>(archive.size()),
                      key.signatureText(archive)};
  }
  std::optional<FailureKind> failureOf(const std::string& archive, const UpdateItem& item) const {
    try {
      verifier.stage(archive, item, folder.path());
    } catch (const UpdateFailure& failure) {
      return failure.kind();
    }
    return std::nullopt;
  }

  TestSigningKey key;
  UpdateVerifier verifier{key.publicKey(), "org.ostrin.kivo"};
  platform::TemporaryFolder folder;
};

TEST_F(UpdateVerifierTest, StagesASignedArchiveWithItsRecord) {
  const std::string archive = writeArchive(programEntries(key, "Ostrin", "org.ostrin.kivo", "120"));
  const std::string staged = verifier.stage(archive, itemFor(archive), folder.path());
  EXPECT_EQ(staged, folder.path() + "/Ready/Ostrin");
  EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"Ready"});
  EXPECT_EQ(namesIn(folder.path() + "/Ready"), (std::vector<std::string>{"Ostrin", "update.json"}));
  EXPECT_EQ(readyRecord(folder.path()), (ReadyRecord{"120", "1.2"}));
  EXPECT_EQ(fs::status(staged + "/bin/ostrin").permissions() & fs::perms::owner_exec, fs::perms::owner_exec);
  EXPECT_NO_THROW(verifier.checkApp(staged, "120"));
}

TEST_F(UpdateVerifierTest, RefusesBadDownloadsBeforeWritingAnything) {
  const std::string archive = writeArchive(programEntries(key, "Ostrin", "org.ostrin.kivo", "120"));
  TestSigningKey otherKey;
  struct Case {
    const char* name;
    UpdateItem item;
    FailureKind failure;
  };
  UpdateItem longer = itemFor(archive);
  longer.length = static_cast<std::int64_t>(archive.size()) + 1;
  UpdateItem negative = itemFor(archive);
  negative.length = -1;
  UpdateItem notBase64 = itemFor(archive);
  notBase64.edSignature = "not base64!";
  UpdateItem otherSigner = itemFor(archive);
  otherSigner.edSignature = otherKey.signatureText(archive);
  const Case cases[] = {{"one byte more", longer, FailureKind::wrongLength},
                        {"negative length", negative, FailureKind::wrongLength},
                        {"signature not base64", notBase64, FailureKind::badSignature},
                        {"signed by another key", otherSigner, FailureKind::badSignature}};
  for (const Case& c : cases) {
    EXPECT_EQ(failureOf(archive, c.item), c.failure) << c.name;
    EXPECT_TRUE(namesIn(folder.path()).empty()) << c.name;
  }
  UpdateItem noLength = itemFor(archive);
  noLength.length.reset();
  EXPECT_EQ(failureOf(archive, noLength), std::nullopt) << "without a length there is no size check";

  std::string tampered = archive;
  tampered[tampered.find("words")] = 'W';
  EXPECT_EQ(failureOf(tampered, itemFor(archive)), FailureKind::badSignature);
}

TEST_F(UpdateVerifierTest, RefusesArchivesThatAreNotOneListedProgram) {
  TestSigningKey otherKey;
  auto strayFile = programEntries(key, "Ostrin", "org.ostrin.kivo", "120");
  strayFile.push_back(fileEntry(".hidden", "x"));
  auto unlisted = programEntries(key, "Ostrin", "org.ostrin.kivo", "120");
  unlisted.push_back(fileEntry("Ostrin/extra", "x"));
  auto changedFile = programEntries(key, "Ostrin", "org.ostrin.kivo", "120");
  changedFile[3].bytes += "!";
  auto changedMode = programEntries(key, "Ostrin", "org.ostrin.kivo", "120");
  changedMode[2].mode = 0644;
  auto withoutManifest = programEntries(key, "Ostrin", "org.ostrin.kivo", "120");
  withoutManifest.pop_back();
  struct Case {
    const char* name;
    std::vector<ArchiveEntry> entries;
    FailureKind failure;
  };
  const Case cases[] = {
      {"two top entries", strayFile, FailureKind::noApp},
      {"nothing at all", {}, FailureKind::noApp},
      {"a file at the top", {fileEntry("Ostrin", "x")}, FailureKind::noApp},
      {"manifest without signature", withoutManifest, FailureKind::noApp},
      {"manifest signed by another key", programEntries(otherKey, "Ostrin", "org.ostrin.kivo", "120"),
       FailureKind::badManifest},
      {"another program", programEntries(key, "Ostrin", "org.other.app", "120"), FailureKind::wrongApp},
      {"another build", programEntries(key, "Ostrin", "org.ostrin.kivo", "1.2"), FailureKind::wrongVersion},
      {"a file the list does not name", unlisted, FailureKind::badManifest},
      {"a file changed after listing", changedFile, FailureKind::badManifest},
      {"a mode changed after listing", changedMode, FailureKind::badManifest},
  };
  for (const Case& c : cases) {
    const std::string archive = writeArchive(c.entries);
    EXPECT_EQ(failureOf(archive, itemFor(archive)), c.failure) << c.name;
    EXPECT_TRUE(namesIn(folder.path()).empty()) << c.name << ": the work folder never survives";
  }
}

TEST_F(UpdateVerifierTest, ANewStagingReplacesTheOldAndAFailedOneLeavesIt) {
  const std::string first = writeArchive(programEntries(key, "Ostrin", "org.ostrin.kivo", "120"));
  verifier.stage(first, itemFor(first), folder.path());
  const std::string bad = writeArchive(programEntries(key, "Ostrin", "org.ostrin.kivo", "999"));
  EXPECT_EQ(failureOf(bad, itemFor(bad, "121")), FailureKind::wrongVersion);
  EXPECT_EQ(readyRecord(folder.path()), (ReadyRecord{"120", "1.2"}));
  const std::string second = writeArchive(programEntries(key, "Kivo", "org.ostrin.kivo", "121"));
  verifier.stage(second, itemFor(second, "121"), folder.path());
  EXPECT_EQ(namesIn(folder.path() + "/Ready"), (std::vector<std::string>{"Kivo", "update.json"}));
}

TEST_F(UpdateVerifierTest, AStagedProgramAlteredLaterFailsItsCheck) {
  const std::string archive = writeArchive(programEntries(key, "Ostrin", "org.ostrin.kivo", "120"));
  const std::string staged = verifier.stage(archive, itemFor(archive), folder.path());
  std::ofstream(staged + "/data.txt", std::ios::app) << "changed";
  EXPECT_THROW(verifier.checkApp(staged, "120"), UpdateFailure);
  fs::remove(staged + "/data.txt");
  fs::create_symlink("/etc/passwd", staged + "/data.txt");
  EXPECT_THROW(verifier.checkApp(staged, "120"), UpdateFailure);
}

TEST(UpdateKeys, ReadOnlyThirtyTwoByteKeys) {
  TestSigningKey key;
  EXPECT_TRUE(publicKeyFromText(key.publicKeyText()));
  EXPECT_FALSE(publicKeyFromText(""));
  EXPECT_FALSE(publicKeyFromText("c2hvcnQ="));
  EXPECT_FALSE(publicKeyFromText(key.publicKeyText() + "AAAA"));
}

TEST(UpdateFailureText, SaysWhatWentWrong) {
  EXPECT_STREQ(UpdateFailure::of(UpdateFailure::Kind::feed, "304").what(), "The update feed answered 304.");
  EXPECT_STREQ(UpdateFailure::of(UpdateFailure::Kind::wrongVersion, "1.2").what(),
               "The update is version 1.2, not the one the feed names.");
  EXPECT_STREQ(UpdateFailure::of(UpdateFailure::Kind::badSignature).what(),
               "The update's signature did not match Ostrin's key, so it was not used.");
}

}  // namespace
}  // namespace ostrin::egress
