#pragma once

#include <QKeyCombination>
#include <QObject>

#include <functional>
#include <map>
#include <vector>

class QWidget;

// Keys that run commands of one window before anything else sees them, as an accelerator
// table does: they win over menu mnemonics (Alt+F is a browser category, not the File menu)
// and reach the window whichever of its widgets has the focus. They work from the editor's
// other windows too (the Tile Set browser), but not while a modal dialog is open or a text
// field is being typed in.
class AcceleratorTable : public QObject {
    Q_OBJECT

public:
    using CommandRunner = std::function<void(int id)>;

    AcceleratorTable(QWidget* window, CommandRunner runner);
    ~AcceleratorTable() override;

    void add(QKeyCombination keys, int commandId);
    void clear() { commands.clear(); }
    // The command of `keys`, or 0.
    int commandOf(QKeyCombination keys) const;
    // Every key combination the table holds.
    std::vector<QKeyCombination> keys() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool reachesWindow(QObject* object) const;

    QWidget* window;
    CommandRunner runCommand;
    std::map<int, int> commands; // key combination as int -> command id
};
