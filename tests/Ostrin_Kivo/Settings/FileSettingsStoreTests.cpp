#include "Ostrin_Kivo/Settings/FileSettingsStore.hpp"

#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace {

using ostrin::kivo::FileSettingsStore;

std::string storeFileText(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll().toStdString();
}

void writeStoreFile(const std::string& path, const std::string& text) {
  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(text.data(), static_cast<qint64>(text.size()));
}

std::string storeBytesFromHex(std::string_view hex) {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
  }
  return bytes;
}

std::string plistOf(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n" + body + "\n</plist>\n";
}

class FileSettingsStoreTest : public testing::Test {
 protected:
  std::string file() const { return FileSettingsStore::sandboxFile(folder.path().toStdString()); }
  QTemporaryDir folder;
};

TEST_F(FileSettingsStoreTest, ReadsEachKeyOnlyAsItsOwnKind) {
  std::filesystem::create_directories(std::filesystem::path(file()).parent_path());
  writeStoreFile(file(), plistOf(R"(<dict>
  <key>welcomed</key><true/>
  <key>freesSpace</key><false/>
  <key>summonShortcut</key><array><string>off</string></array>
  <key>pinnedFolders</key><array><string>/a</string><string></string><string>/b &amp; c</string></array>
  <key>mixed</key><array><string>x</string><integer>3</integer></array>
  <key>count</key><integer>4</integer>
</dict>)"));
  const FileSettingsStore store(file());
  struct BoolCase {
    const char* key;
    std::optional<bool> value;
  };
  for (const BoolCase& c : {BoolCase{"welcomed", true}, BoolCase{"freesSpace", false},
                            BoolCase{"summonShortcut", std::nullopt}, BoolCase{"count", std::nullopt},
                            BoolCase{"absent", std::nullopt}}) {
    EXPECT_EQ(store.boolValue(c.key), c.value) << c.key;
  }
  using Strings = std::vector<std::string>;
  struct StringsCase {
    const char* key;
    std::optional<Strings> value;
  };
  for (const StringsCase& c :
       {StringsCase{"summonShortcut", Strings{"off"}}, StringsCase{"pinnedFolders", Strings{"/a", "", "/b & c"}},
        StringsCase{"welcomed", std::nullopt}, StringsCase{"mixed", std::nullopt},
        StringsCase{"count", std::nullopt}, StringsCase{"absent", std::nullopt}}) {
    EXPECT_EQ(store.strings(c.key), c.value) << c.key;
  }
}

TEST_F(FileSettingsStoreTest, AFileThatIsNoDictionaryReadsAsEmpty) {
  std::filesystem::create_directories(std::filesystem::path(file()).parent_path());
  std::string deep;
  for (int i = 0; i < 200'000; ++i) deep += "<array>";
  for (int i = 0; i < 200'000; ++i) deep += "</array>";
  for (const std::string& text :
       {plistOf("<array><string>welcomed</string></array>"), plistOf("<string>welcomed</string>"),
        std::string("<plist><dict><key>welcomed</key><true/>"), std::string("bplist00\x08\x09", 10),
        plistOf("<dict><key>welcomed</key></dict>"), plistOf("<dict><true/><true/></dict>"), std::string(),
        // Nested far deeper than any settings: refused, not read to the end of the stack.
        plistOf("<dict><key>welcomed</key><true/><key>deep</key>" + deep + "</dict>"),
        // A binary list whose top level is the array ["welcomed"].
        storeBytesFromHex("62706c6973743030a1015877656c636f6d6564080a00000000000001010000000000000002000000000000000000"
                          "00000000000013")}) {
    writeStoreFile(file(), text);
    const FileSettingsStore store(file());
    EXPECT_EQ(store.boolValue("welcomed"), std::nullopt) << text;
  }
}

TEST_F(FileSettingsStoreTest, ABinaryFileIsReadAndWrittenBackAsXmlWithEveryValue) {
  std::filesystem::create_directories(std::filesystem::path(file()).parent_path());
  // Another writer's binary list of "welcomed" true, "summonShortcut" ["off"],
  // "launches" 42 and "when" 2026-12-18 03:00:00 UTC.
  writeStoreFile(file(), storeBytesFromHex(
                             "62706c6973743030d40102030405060809586c61756e636865735e73756d6d6f6e53686f7274637574587765"
                             "6c636f6d6564547768656e102aa107536f6666093341c86a6c9800000008111a293237393b3f400000000000"
                             "000101000000000000000a00000000000000000000000000000049"));
  FileSettingsStore store(file());
  EXPECT_EQ(store.boolValue("welcomed"), true);
  EXPECT_EQ(store.strings("summonShortcut"), std::vector<std::string>{"off"});
  EXPECT_EQ(store.boolValue("launches"), std::nullopt);

  store.setBool(false, "freesSpace");
  const std::string text = storeFileText(file());
  EXPECT_TRUE(text.starts_with("<?xml")) << text;
  for (const char* kept : {"<key>launches</key>", "<integer>42</integer>", "<date>2026-12-18T03:00:00Z</date>"}) {
    EXPECT_NE(text.find(kept), std::string::npos) << kept << " in " << text;
  }
  const FileSettingsStore again(file());
  EXPECT_EQ(again.boolValue("welcomed"), true);
  EXPECT_EQ(again.boolValue("freesSpace"), false);
  EXPECT_EQ(again.strings("summonShortcut"), std::vector<std::string>{"off"});
}

TEST_F(FileSettingsStoreTest, TheFirstSetOnAFreshSandboxMakesTheFolderAndTheFile) {
  FileSettingsStore store(file());
  EXPECT_FALSE(std::filesystem::exists(file()));
  store.setBool(true, "welcomed");
  store.setStrings({"off"}, "summonShortcut");

  const FileSettingsStore again(file());
  EXPECT_EQ(again.boolValue("welcomed"), true);
  EXPECT_EQ(again.strings("summonShortcut"), std::vector<std::string>{"off"});
  EXPECT_NE(storeFileText(file()).find("<plist version=\"1.0\">"), std::string::npos);
}

TEST_F(FileSettingsStoreTest, KeysItDoesNotKnowSurviveEverySave) {
  std::filesystem::create_directories(std::filesystem::path(file()).parent_path());
  writeStoreFile(file(), plistOf(R"(<dict>
  <key>future</key><dict><key>depth</key><integer>3</integer><key>list</key><array/></dict>
  <key>welcomed</key><array><string>stray</string></array>
</dict>)"));
  FileSettingsStore store(file());
  EXPECT_EQ(store.boolValue("welcomed"), std::nullopt);
  store.setBool(false, "readsSelection");
  store.setBool(true, "welcomed");

  const FileSettingsStore again(file());
  EXPECT_EQ(again.boolValue("welcomed"), true);
  EXPECT_EQ(again.boolValue("readsSelection"), false);
  const std::string text = storeFileText(file());
  EXPECT_NE(text.find("<key>depth</key>"), std::string::npos) << text;
  EXPECT_NE(text.find("<integer>3</integer>"), std::string::npos) << text;
  EXPECT_NE(text.find("<array/>"), std::string::npos) << text;
}

TEST_F(FileSettingsStoreTest, AChangeMadeByAnotherWriterIsOverwrittenByTheNextSet) {
  FileSettingsStore store(file());
  store.setBool(true, "welcomed");
  writeStoreFile(file(), plistOf("<dict><key>other</key><true/></dict>"));
  store.setBool(true, "automaticUpdates");
  const FileSettingsStore again(file());
  EXPECT_EQ(again.boolValue("other"), std::nullopt);
  EXPECT_EQ(again.boolValue("welcomed"), true);
}

TEST_F(FileSettingsStoreTest, AnUnwritableFolderKeepsTheValueInMemory) {
  const std::string blocked = folder.filePath(QStringLiteral("blocked")).toStdString();
  writeStoreFile(blocked, "a file where the folder should be");
  FileSettingsStore store(FileSettingsStore::sandboxFile(blocked));
  store.setBool(true, "welcomed");
  EXPECT_EQ(store.boolValue("welcomed"), true);
  EXPECT_EQ(FileSettingsStore(FileSettingsStore::sandboxFile(blocked)).boolValue("welcomed"), std::nullopt);
}

TEST(FileSettingsStorePlaces, TheSandboxOrTheXdgConfigHomeHoldsTheFile) {
  EXPECT_EQ(FileSettingsStore::sandboxFile("/tmp/box"), "/tmp/box/.ostrin/App.plist");
  struct PlaceCase {
    const char* configHome;
    const char* file;
  };
  for (const PlaceCase& c : {PlaceCase{"/home/ana/.cfg", "/home/ana/.cfg/ostrin/App.plist"},
                             PlaceCase{"", "/home/ana/.config/ostrin/App.plist"},
                             PlaceCase{"relative/cfg", "/home/ana/.config/ostrin/App.plist"}}) {
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("HOME"), QStringLiteral("/home/ana"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromLatin1(c.configHome));
    EXPECT_EQ(FileSettingsStore::personalFile(environment), c.file) << c.configHome;
  }
}

}  // namespace
