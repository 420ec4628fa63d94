/*
 * Shows every command with its keys in a table and keeps the page's own copy of the bindings in
 * `shown`. Every change goes through the same path: assign, clear, reset and import each build a
 * complete map and pass it to setKeys. setKeys rebuilds `shown` from that map, redraws the key
 * texts, recomputes conflicts, emits conflictsChanged and reapplies the filter. The table rows are
 * made once by fillRows and must exist before setKeys runs. Each row carries its command id in
 * kIdRole, and that id is how rows and entries in `shown` are matched.
 */
#include "app/ShortcutEditor.h"

#include "app/KeyCaptureButton.h"
#include "app/KeyMapFile.h"
#include "app/ui/UiAnswerer.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <map>

const QString ShortcutEditor::conflictText = QStringLiteral("also %1");

namespace {

enum Column { kCommand, kKeys, kConflict, kColumnCount };
constexpr int kIdRole = Qt::UserRole;
const QString keyFileFilter = QStringLiteral("Key files (*.keys)|*.keys|All files (*)|*||");
const QColor kConflictColour(190, 0, 0);

// Joins a command's keys in their platform text form, separated by "; ". For example, Ctrl+S and
// Ctrl+O might show as "Ctrl+S; Ctrl+O", and a command with no keys shows as an empty string.
QString keysText(const std::vector<QKeyCombination>& keys) {
    QStringList texts;
    for (const QKeyCombination combination : keys)
        texts << QKeySequence(combination).toString(QKeySequence::NativeText);
    return texts.join(QStringLiteral("; "));
}

} // namespace

ShortcutEditor::ShortcutEditor(QWidget* parent) : QWidget(parent) {
    filter = new QLineEdit(this);
    filter->setPlaceholderText(QStringLiteral("Filter by name or key"));
    filter->setClearButtonEnabled(true);
    connect(filter, &QLineEdit::textChanged, this, &ShortcutEditor::setFilter);
    rows = new QTableWidget(this);
    rows->setColumnCount(kColumnCount);
    rows->setHorizontalHeaderLabels(
        {QStringLiteral("Command"), QStringLiteral("Keys"), QStringLiteral("Conflict")});
    rows->horizontalHeader()->setStretchLastSection(true);
    rows->verticalHeader()->hide();
    rows->setSelectionBehavior(QAbstractItemView::SelectRows);
    rows->setSelectionMode(QAbstractItemView::SingleSelection);
    rows->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rows->setWordWrap(false);
    capture = new KeyCaptureButton(this);
    // A captured key is applied only when a row is selected; with no current row the capture is
    // ignored.
    connect(capture, &KeyCaptureButton::captured, this, [this](QKeyCombination combination) {
        const std::string id = selectedCommand();
        if (!id.empty())
            assign(id, combination);
    });
    // Double-clicking any cell does the same as clicking the capture button, for the row just
    // clicked.
    connect(rows, &QTableWidget::cellDoubleClicked, capture, &QPushButton::click);
    auto* clear = new QPushButton(QStringLiteral("&No Key"), this);
    connect(clear, &QPushButton::clicked, this, [this] {
        const std::string id = selectedCommand();
        if (!id.empty())
            clearKeys(id);
    });
    auto* reset = new QPushButton(QStringLiteral("&Reset to Defaults"), this);
    connect(reset, &QPushButton::clicked, this, &ShortcutEditor::resetToDefaults);
    auto* importButton = new QPushButton(QStringLiteral("&Import..."), this);
    connect(importButton, &QPushButton::clicked, this, &ShortcutEditor::askImport);
    auto* exportButton = new QPushButton(QStringLiteral("E&xport..."), this);
    connect(exportButton, &QPushButton::clicked, this, &ShortcutEditor::askExport);
    status = new QLabel(this);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button :
         {static_cast<QPushButton*>(capture), clear, reset, importButton, exportButton})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(filter);
    layout->addWidget(rows);
    layout->addLayout(buttons);
    layout->addWidget(status);
    // Starts from the bindings currently in force rather than the defaults.
    KeyBindings::KeyMap current;
    for (const KeyBindings::Command& command : KeyBindings::commands())
        current[command.id] = KeyBindings::keysOf(command);
    // Rows are created before setKeys, because setKeys, showRow and refreshConflicts all read the
    // items of each row.
    fillRows();
    setKeys(current);
}

void ShortcutEditor::fillRows() {
    const std::vector<KeyBindings::Command>& commands = KeyBindings::commands();
    rows->setRowCount(static_cast<int>(commands.size()));
    for (int row = 0; row < rows->rowCount(); ++row) {
        const KeyBindings::Command& command = commands[static_cast<std::size_t>(row)];
        auto* name = new QTableWidgetItem(command.text);
        name->setData(kIdRole, QString::fromStdString(command.id));
        rows->setItem(row, kCommand, name);
        rows->setItem(row, kKeys, new QTableWidgetItem);
        rows->setItem(row, kConflict, new QTableWidgetItem);
    }
    rows->resizeColumnToContents(kCommand);
}

// Finds a row by a linear scan that compares the stored id, so it works the same whichever rows
// the filter hides.
int ShortcutEditor::rowOf(const std::string& commandId) const {
    const QString id = QString::fromStdString(commandId);
    for (int row = 0; row < rows->rowCount(); ++row)
        if (rows->item(row, kCommand)->data(kIdRole).toString() == id)
            return row;
    return -1;
}

std::string ShortcutEditor::selectedCommand() const {
    const int row = rows->currentRow();
    return row < 0 ? std::string()
                   : rows->item(row, kCommand)->data(kIdRole).toString().toStdString();
}

// A command missing from `keys` gets its default keys. A command present with an empty list keeps
// no keys at all. This is why clearKeys stores an empty list and resetToDefaults passes an empty
// map. Ids that belong to no command are never copied into `shown`.
void ShortcutEditor::setKeys(const KeyBindings::KeyMap& keys) {
    for (const KeyBindings::Command& command : KeyBindings::commands()) {
        const auto given = keys.find(command.id);
        shown[command.id] =
            given != keys.end() ? given->second : KeyBindings::defaultKeysOf(command);
    }
    for (int row = 0; row < rows->rowCount(); ++row)
        showRow(row);
    refreshConflicts();
    // The filter is run again because it also matches key texts, which may have just changed.
    rows->resizeColumnToContents(kKeys);
    setFilter(filter->text());
}

void ShortcutEditor::showRow(int row) {
    const std::string id = rows->item(row, kCommand)->data(kIdRole).toString().toStdString();
    rows->item(row, kKeys)->setText(keysText(shown[id]));
}

void ShortcutEditor::assign(const std::string& commandId, QKeyCombination combination) {
    // The chosen key replaces every key the command had, and it is not taken away from any other
    // command; a clash shows up as a conflict instead.
    KeyBindings::KeyMap changed = shown;
    changed[commandId] = {combination};
    setKeys(changed);
}

void ShortcutEditor::clearKeys(const std::string& commandId) {
    KeyBindings::KeyMap changed = shown;
    changed[commandId].clear();
    setKeys(changed);
}

void ShortcutEditor::resetToDefaults() {
    setKeys({});
}

// Groups command ids by each key's combined value, counting a command once per key even if it
// lists that key twice. Any key with more than one owner puts all its owners into the result,
// without duplicates. Example: A holds Ctrl+S, and B holds Ctrl+S and Ctrl+O. Then owners[Ctrl+S]
// is {A, B} and owners[Ctrl+O] is {B}, so the result is {A, B}.
std::vector<std::string> ShortcutEditor::conflicting() const {
    std::map<int, std::vector<std::string>> owners;
    for (const auto& [id, combinations] : shown)
        for (const QKeyCombination combination : combinations) {
            std::vector<std::string>& ids = owners[combination.toCombined()];
            if (std::find(ids.begin(), ids.end(), id) == ids.end())
                ids.push_back(id);
        }
    std::vector<std::string> clashing;
    for (const auto& [combined, ids] : owners)
        if (ids.size() > 1)
            for (const std::string& id : ids)
                if (std::find(clashing.begin(), clashing.end(), id) == clashing.end())
                    clashing.push_back(id);
    return clashing;
}

// Each clashing row names the commands it shares a key with.
void ShortcutEditor::refreshConflicts() {
    const std::vector<std::string> clashing = conflicting();
    for (int row = 0; row < rows->rowCount(); ++row) {
        const std::string id = rows->item(row, kCommand)->data(kIdRole).toString().toStdString();
        QStringList others;
        // Only commands already found clashing are searched against the others, so rows without a
        // conflict skip this double loop.
        if (std::find(clashing.begin(), clashing.end(), id) != clashing.end())
            for (const QKeyCombination combination : shown[id])
                for (const auto& [otherId, otherKeys] : shown)
                    if (otherId != id && std::find(otherKeys.begin(), otherKeys.end(),
                                                   combination) != otherKeys.end())
                        others << KeyBindings::findCommand(otherId)->text;
        QTableWidgetItem* conflict = rows->item(row, kConflict);
        conflict->setText(others.isEmpty() ? QString() : conflictText.arg(others.join(", ")));
        const QBrush colour = others.isEmpty() ? QBrush() : QBrush(kConflictColour);
        // Every cell of a clashing row turns red, and rows without a conflict get a default brush,
        // which clears red left by an earlier conflict.
        for (int column = 0; column < kColumnCount; ++column)
            rows->item(row, column)->setForeground(colour);
    }
    status->setText(clashing.empty()
                        ? QString()
                        : QStringLiteral("Keys given to two commands are shown in red: give one "
                                         "of them another key first."));
    // Emitted on every refresh, even when the answer has not changed.
    emit conflictsChanged(!clashing.empty());
}

void ShortcutEditor::setFilter(const QString& text) {
    // Surrounding spaces are ignored and matching is case-insensitive. An empty filter shows every
    // row. A text such as "ctrl" matches any row whose key text contains "Ctrl".
    const QString wanted = text.trimmed();
    for (int row = 0; row < rows->rowCount(); ++row) {
        const bool shows =
            wanted.isEmpty() ||
            rows->item(row, kCommand)->text().contains(wanted, Qt::CaseInsensitive) ||
            rows->item(row, kKeys)->text().contains(wanted, Qt::CaseInsensitive);
        rows->setRowHidden(row, !shows);
    }
}

bool ShortcutEditor::importFile(const QString& path, QString& error) {
    KeyBindings::KeyMap read;
    if (!KeyMapFile::read(path, read, error))
        return false;
    // Commands the file does not mention keep their keys on the page. Commands it does mention
    // take the file's list in place of what they had.
    KeyBindings::KeyMap changed = shown;
    for (const auto& [id, combinations] : read)
        changed[id] = combinations;
    setKeys(changed);
    return true;
}

bool ShortcutEditor::exportFile(const QString& path, QString& error) const {
    return KeyMapFile::write(path, shown, error);
}

void ShortcutEditor::askImport() {
    runOnChosenFile(
        UiFileDialogMode::Open, QStringLiteral("Import Keys"), QString(),
        QStringLiteral("The keys were not imported:\n%1"),
        [this](const QString& path, QString& error) { return importFile(path, error); });
}

void ShortcutEditor::askExport() {
    runOnChosenFile(
        UiFileDialogMode::Save, QStringLiteral("Export Keys"), QStringLiteral("kvmapmaker.keys"),
        QStringLiteral("The keys were not exported:\n%1"),
        [this](const QString& path, QString& error) { return exportFile(path, error); });
}

// Asks for a key file and runs `action` on it; a failure is shown with `failure`'s words.
void ShortcutEditor::runOnChosenFile(UiFileDialogMode mode, const QString& caption,
                                     const QString& initialName, const QString& failure,
                                     const std::function<bool(const QString&, QString&)>& action) {
    UiFileRequest request;
    request.owner = this;
    request.mode = mode;
    request.caption = caption;
    request.filter = keyFileFilter;
    request.initialName = initialName;
    const std::optional<UiFileChoice> choice = UiAnswerer::chooseFile(request);
    QString error;
    // A cancelled dialog gives no choice and so does nothing. Only a failed action shows an error,
    // with the action's message put into `failure`.
    if (choice && !action(choice->fullPath, error))
        UiAnswerer::showError(this, failure.arg(error), caption);
}
