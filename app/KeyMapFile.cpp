/*
 * Converts a KeyMap to and from "id = key" lines and stores those lines in a file. toLines writes
 * one line for each combination and "id =" for an empty list. fromLines reads into a fresh map and
 * hands it over only after every line has passed, so a file with a bad line changes nothing.
 */
#include "app/KeyMapFile.h"

#include "engine/base/AtomicFileWriter.h"

#include <QFile>
#include <QKeySequence>

const QString KeyMapFile::header =
    QStringLiteral("# KVMapMaker keys: command = keys, one key a line");

namespace {

// A file larger than 64 KiB is refused before it is read.
constexpr qsizetype kLargestFile = 64 * 1024;

// PortableText gives the same key names on every platform, and fromLines parses them back with the
// same format.
QString keyText(QKeyCombination keys) {
    return QKeySequence(keys).toString(QKeySequence::PortableText);
}

} // namespace

QStringList KeyMapFile::toLines(const KeyBindings::KeyMap& keys) {
    QStringList lines;
    for (const auto& [id, combinations] : keys) {
        const QString name = QString::fromStdString(id);
        // Without this line an empty list would write nothing, and on reading the command would
        // keep its defaults.
        if (combinations.empty())
            lines << name + QStringLiteral(" =");
        for (const QKeyCombination combination : combinations)
            lines << name + QStringLiteral(" = ") + keyText(combination);
    }
    return lines;
}

bool KeyMapFile::fromLines(const QStringList& lines, KeyBindings::KeyMap& keys, QString& error) {
    KeyBindings::KeyMap read;
    for (qsizetype number = 0; number < lines.size(); ++number) {
        const QString line = lines[number].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // Line numbers in messages count from 1 and include blank and comment lines; the quoted
        // line is cut to 60 characters.
        const auto fail = [&](const QString& why) {
            error = QStringLiteral("line %1 (%2): %3").arg(number + 1).arg(line.left(60), why);
            return false;
        };
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0)
            return fail(QStringLiteral("not \"command = keys\""));
        const std::string id = line.left(equals).trimmed().toStdString();
        if (KeyBindings::findCommand(id) == nullptr)
            return fail(QStringLiteral("no command is called that"));
        // Creating the entry before looking at the keys is what lets "paint =" record an empty
        // list. Repeated lines for the same id append to its list.
        std::vector<QKeyCombination>& combinations = read[id];
        const QString text = line.mid(equals + 1).trimmed();
        if (text.isEmpty())
            continue;
        const QKeySequence sequence = QKeySequence::fromString(text, QKeySequence::PortableText);
        // Only one combination is allowed per line: "Ctrl+K, Ctrl+S" is two and is refused.
        if (sequence.count() != 1 || sequence[0].key() == Qt::Key_unknown)
            return fail(QStringLiteral("not one key such as Ctrl+Shift+E"));
        combinations.push_back(sequence[0]);
    }
    keys = read;
    return true;
}

bool KeyMapFile::write(const QString& path, const KeyBindings::KeyMap& keys, QString& error) {
    // The header comes first, then the lines, each ending in a newline, the last one included.
    const QString text = (QStringList{header} + toLines(keys)).join(QLatin1Char('\n')) + '\n';
    std::string reason;
    if (AtomicFileWriter::writeFile(QFile::encodeName(path).toStdString(),
                                    text.toUtf8().toStdString(), &reason))
        return true;
    error = QString::fromStdString(reason);
    return false;
}

bool KeyMapFile::read(const QString& path, KeyBindings::KeyMap& keys, QString& error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return false;
    }
    if (file.size() > kLargestFile) {
        error = QStringLiteral("%1 is too large for a key file").arg(path);
        return false;
    }
    // Split at '\n' only; the trimmed() in fromLines removes a '\r' left by Windows line ends.
    return fromLines(QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')), keys, error);
}
