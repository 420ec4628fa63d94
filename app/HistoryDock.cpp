/*
 * Lists the document's history as rows: row 0 is the start, then the undo steps oldest first, then
 * the redo steps, so the present row equals the undo count. Clicking a row asks the map editor to
 * move by the difference in rows. Every history event rebuilds the whole list.
 */
#include "app/HistoryDock.h"

#include "app/FrameMenus.h"
#include "editor/EditorResources.h"
#include "editor/MapDocumentSubscription.h"
#include "editor/MapEditor.h"

#include <QAction>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>

const QString HistoryDock::title = QStringLiteral("History");
const QString HistoryDock::startText = QStringLiteral("<start>");
const QString HistoryDock::savedMark = QStringLiteral("  (saved)");

namespace {

// Steps that Redo would bring back are shown fainter, as in other editors.
constexpr Qt::GlobalColor kRedoColour = Qt::gray;

} // namespace

HistoryDock::HistoryDock(EditorResources& resources, QMainWindow& frame)
    : QDockWidget(title, &frame), resources(resources) {
    setObjectName(QStringLiteral("historyDock"));
    rows = new QListWidget(this);
    rows->setUniformItemSizes(true);
    // A click jumps; the keyboard stays with the map.
    rows->setFocusPolicy(Qt::NoFocus);
    setWidget(rows);
    connect(rows, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!refreshing)
            goToRow(row);
    });
    documentEvents = std::make_unique<MapDocumentSubscription>(resources.document());
    documentEvents->onHistoryChanged = [this] { refresh(); };
    frame.addDockWidget(Qt::RightDockWidgetArea, this);
    // It stays hidden until its View toggle is used, but the refresh below still fills it so it is
    // current when shown.
    hide();
    QAction* toggle = toggleViewAction();
    toggle->setText(QStringLiteral("&History"));
    toggle->setStatusTip(QStringLiteral("Show or hide the list of undo and redo steps"));
    FrameMenus::viewMenu(frame)->addAction(toggle);
    refresh();
}

HistoryDock::~HistoryDock() = default;

int HistoryDock::currentRow() const {
    return static_cast<int>(resources.document().history().undoCount());
}

void HistoryDock::goToRow(int row) {
    MapEditor* editor = resources.mapScreen();
    if (editor == nullptr || row < 0 || row >= rows->count())
        return;
    // From present row 2, clicking row 5 passes 3 and clicking row 0 passes -2.
    editor->moveInHistory(row - currentRow());
    // A refused or partial move still shows where the history stands.
    refresh();
}

void HistoryDock::refresh() {
    const CommandHistory& history = resources.document().history();
    QStringList names{startText};
    // Oldest step first: the undo side is listed from its far end.
    const std::vector<std::string> undone = history.undoNames();
    for (auto it = undone.rbegin(); it != undone.rend(); ++it)
        names << QString::fromStdString(*it);
    for (const std::string& name : history.redoNames())
        names << QString::fromStdString(name);
    const int present = currentRow();
    // The saved depth is compared as a row number; a depth equal to the undo count marks the
    // present row, and one matching no row marks none.
    const long saved = history.savedDepth();
    // clear and setCurrentRow emit currentRowChanged, and without this flag each rebuild would
    // call goToRow and move the history itself.
    refreshing = true;
    rows->clear();
    for (int row = 0; row < names.size(); ++row) {
        auto* item = new QListWidgetItem(row == saved ? names[row] + savedMark : names[row]);
        // Rows after the present one are the redo side.
        if (row > present)
            item->setForeground(kRedoColour);
        rows->addItem(item);
    }
    rows->setCurrentRow(present);
    refreshing = false;
}
