#pragma once

#include "app/KeyBindings.h"
#include "app/ui/UiFileRequest.h"

#include <QWidget>

#include <functional>

class KeyCaptureButton;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// The Keyboard page of Preferences: every command and tool with its keys, filterable by
// name. A row's keys change by pressing the new key; a key given to two commands is shown
// against both and must be resolved before the page's keys can be kept. The keys can be
// put back to the defaults, and exported to or imported from a key file.
class ShortcutEditor : public QWidget {
    Q_OBJECT

public:
    static const QString conflictText;

    explicit ShortcutEditor(QWidget* parent = nullptr);

    // Every command's keys as the page shows them.
    const KeyBindings::KeyMap& keys() const { return shown; }
    void setKeys(const KeyBindings::KeyMap& keys);
    // The row's command gets exactly `combination` as its key.
    void assign(const std::string& commandId, QKeyCombination combination);
    void clearKeys(const std::string& commandId);
    void resetToDefaults();
    // Commands sharing a key with another, by id.
    std::vector<std::string> conflicting() const;
    bool hasConflicts() const { return !conflicting().empty(); }

    // The text filter: rows whose command name or keys do not contain it are hidden.
    void setFilter(const QString& text);
    bool importFile(const QString& path, QString& error);
    bool exportFile(const QString& path, QString& error) const;

    QTableWidget* table() const { return rows; }
    QLineEdit* filterEdit() const { return filter; }
    KeyCaptureButton* captureButton() const { return capture; }
    // The row of a command, or -1.
    int rowOf(const std::string& commandId) const;

signals:
    void conflictsChanged(bool any);

private:
    void fillRows();
    void showRow(int row);
    void refreshConflicts();
    std::string selectedCommand() const;
    void askImport();
    void askExport();
    void runOnChosenFile(UiFileDialogMode mode, const QString& caption, const QString& initialName,
                         const QString& failure,
                         const std::function<bool(const QString&, QString&)>& action);

    KeyBindings::KeyMap shown;
    QLineEdit* filter = nullptr;
    QTableWidget* rows = nullptr;
    KeyCaptureButton* capture = nullptr;
    QLabel* status = nullptr;
};
