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
  for (const std::string& text :
       {plistOf("<array><string>welcomed</string></array>"), plistOf("<string>welcomed</string>"),
        std::string("<plist><dict><key>welcomed</key><true/>"), std::string("bplist00\x08\x09", 10),
        plistOf("<dict><key>welcomed</key></dict>"), plistOf("<dict><true/><true/></dict>"), std::string()}) {
    writeStoreFile(file(), text);
    const FileSettingsStore store(file());
    EXPECT_EQ(store.boolValue("welcomed"), std::nullopt) << text;
  }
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
