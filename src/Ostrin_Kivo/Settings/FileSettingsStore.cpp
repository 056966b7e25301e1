#include "Ostrin_Kivo/Settings/FileSettingsStore.hpp"

#include "Ostrin_Kivo/Settings/BinaryPlist.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <optional>
#include <string_view>

namespace ostrin::kivo {

namespace {

// Settings are flat; a file nested deeper than this is refused rather than
// read down to the end of the stack.
constexpr int plistDeepest = 64;

std::optional<PlistNode> readPlistElement(QXmlStreamReader& reader, int depth) {
  if (depth > plistDeepest) return std::nullopt;
  PlistNode node;
  node.element = reader.name().toString().toStdString();
  QString text;
  while (reader.readNext() != QXmlStreamReader::EndElement) {
    if (reader.isStartElement()) {
      std::optional<PlistNode> child = readPlistElement(reader, depth + 1);
      if (!child) return std::nullopt;
      node.children.push_back(std::move(*child));
    } else if (reader.isCharacters()) {
      text += reader.text();
    } else if (reader.hasError()) {
      return std::nullopt;
    }
  }
  if (node.children.empty()) node.text = text.toStdString();
  return node;
}

// The top value of an XML property list, or none when the bytes are not one.
std::optional<PlistNode> readXmlPlist(const QByteArray& bytes) {
  QXmlStreamReader reader(bytes);
  std::optional<PlistNode> top;
  while (!reader.atEnd()) {
    reader.readNext();
    if (reader.isStartElement()) {
      if (reader.name() != QLatin1String("plist")) return std::nullopt;
      while (reader.readNextStartElement()) {
        if (top) return std::nullopt;
        top = readPlistElement(reader, 0);
        if (!top) return std::nullopt;
      }
    }
  }
  if (reader.hasError()) return std::nullopt;
  return top;
}

// The top-level dictionary of the file, or none when the bytes are no
// property list, XML or binary, whose top level is a dictionary.
std::optional<std::map<std::string, PlistNode>> readPlistDictionary(const QByteArray& bytes) {
  std::optional<PlistNode> top;
  const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  if (isBinaryPlist(view)) {
    try {
      top = readBinaryPlist(view);
    } catch (const BinaryPlistError&) {
      return std::nullopt;
    }
  } else {
    top = readXmlPlist(bytes);
  }
  if (!top || top->element != "dict" || top->children.size() % 2 != 0) return std::nullopt;
  std::map<std::string, PlistNode> values;
  for (std::size_t i = 0; i < top->children.size(); i += 2) {
    if (top->children[i].element != "key") return std::nullopt;
    values.insert_or_assign(top->children[i].text, top->children[i + 1]);
  }
  return values;
}

void writePlistNode(QXmlStreamWriter& writer, const PlistNode& node) {
  const QString element = QString::fromStdString(node.element);
  if (node.children.empty() && node.text.empty() && node.element != "string" && node.element != "key") {
    writer.writeEmptyElement(element);
  } else if (node.children.empty()) {
    writer.writeTextElement(element, QString::fromStdString(node.text));
  } else {
    writer.writeStartElement(element);
    for (const PlistNode& child : node.children) writePlistNode(writer, child);
    writer.writeEndElement();
  }
}

}  // namespace

FileSettingsStore::FileSettingsStore(std::string file) : file_(std::move(file)) {
  QFile input(QString::fromStdString(file_));
  if (!input.open(QIODevice::ReadOnly)) return;
  if (auto values = readPlistDictionary(input.readAll())) values_ = std::move(*values);
}

std::optional<bool> FileSettingsStore::boolValue(const std::string& key) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return std::nullopt;
  if (found->second.element == "true") return true;
  if (found->second.element == "false") return false;
  return std::nullopt;
}

void FileSettingsStore::setBool(bool value, const std::string& key) {
  values_.insert_or_assign(key, PlistNode{value ? "true" : "false", {}, {}});
  save();
}

std::optional<std::vector<std::string>> FileSettingsStore::strings(const std::string& key) const {
  const auto found = values_.find(key);
  if (found == values_.end() || found->second.element != "array") return std::nullopt;
  std::vector<std::string> values;
  for (const PlistNode& item : found->second.children) {
    if (item.element != "string") return std::nullopt;
    values.push_back(item.text);
  }
  return values;
}

void FileSettingsStore::setStrings(const std::vector<std::string>& values, const std::string& key) {
  PlistNode array{"array", {}, {}};
  for (const std::string& value : values) array.children.push_back(PlistNode{"string", value, {}});
  values_.insert_or_assign(key, std::move(array));
  save();
}

void FileSettingsStore::save() const {
  const QString path = QString::fromStdString(file_);
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) return;
  QSaveFile output(path);
  if (!output.open(QIODevice::WriteOnly)) return;
  QXmlStreamWriter writer(&output);
  writer.setAutoFormatting(true);
  writer.setAutoFormattingIndent(-1);
  writer.writeStartDocument();
  writer.writeDTD(QStringLiteral(
      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">"));
  writer.writeStartElement(QStringLiteral("plist"));
  writer.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
  writer.writeStartElement(QStringLiteral("dict"));
  for (const auto& [key, value] : values_) {
    writer.writeTextElement(QStringLiteral("key"), QString::fromStdString(key));
    writePlistNode(writer, value);
  }
  writer.writeEndElement();
  writer.writeEndElement();
  writer.writeEndDocument();
  if (writer.hasError()) {
    output.cancelWriting();
    return;
  }
  output.commit();
}

std::string FileSettingsStore::sandboxFile(const std::string& sandbox) {
  return QDir(QString::fromStdString(sandbox)).filePath(QStringLiteral(".ostrin/App.plist")).toStdString();
}

std::string FileSettingsStore::personalFile(const QProcessEnvironment& environment) {
  QString configHome = environment.value(QStringLiteral("XDG_CONFIG_HOME"));
  // The XDG rule: a relative or empty value is ignored.
  if (configHome.isEmpty() || QDir::isRelativePath(configHome)) {
    configHome = QDir(environment.value(QStringLiteral("HOME"))).filePath(QStringLiteral(".config"));
  }
  return QDir(configHome).filePath(QStringLiteral("ostrin/App.plist")).toStdString();
}

}  // namespace ostrin::kivo
