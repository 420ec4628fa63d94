#pragma once

#include <QDockWidget>

#include <memory>

class CMainFrame;
class EditorResources;
class MapDocumentSubscription;
class QTreeWidget;

// Every map of the data tree's Maps folder with its size, its links out and the links of
// other maps that lead into it, and its object counts; a map no link leads into shows 0 and
// is marked. A double-click opens the map (asking about unsaved changes first). It reads the
// folder again whenever a map is opened or saved.
class MapsDock : public QDockWidget {
    Q_OBJECT

public:
    static const QString title;
    // Links In next to the name: what a narrow dock should still show.
    enum Column { kMap, kLinksIn, kLinksOut, kSize, kMonsters, kNpcs, kTreasures, kColumnCount };

    MapsDock(EditorResources& resources, CMainFrame& frame);
    ~MapsDock() override;

    void refresh();
    QTreeWidget* table() const { return rows; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    CMainFrame& frame;
    QTreeWidget* rows = nullptr;
    std::unique_ptr<MapDocumentSubscription> documentEvents;
};
