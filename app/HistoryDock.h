#pragma once

#include <QDockWidget>

#include <memory>

class EditorResources;
class MapDocumentSubscription;
class QListWidget;
class QMainWindow;

// The history dock: a first row for the state before any step, then every step of the undo side and
// of the redo side, named as the Edit menu names them, with the present step selected and the one
// the saved file holds marked. Clicking a row undoes or redoes the steps between, exactly
// as Undo and Redo do. It follows the document's history events.
class HistoryDock : public QDockWidget {
    Q_OBJECT

public:
    static const QString title;
    static const QString startText;
    static const QString savedMark;

    // Docks itself in `frame` (hidden until chosen in the View menu) and adds its toggle to
    // the frame's View menu.
    HistoryDock(EditorResources& resources, QMainWindow& frame);
    ~HistoryDock() override;

    // Goes to the state after row `row`'s step (row 0: before any step).
    void goToRow(int row);
    // The row of the present state.
    int currentRow() const;
    QListWidget* list() const { return rows; }

private:
    void refresh();

    EditorResources& resources;
    QListWidget* rows = nullptr;
    bool refreshing = false;
    std::unique_ptr<MapDocumentSubscription> documentEvents;
};
