#pragma once

#include "editor/WorldMapInfo.h"

#include <QDockWidget>
#include <QRect>

#include <memory>
#include <string>
#include <vector>

class CMainFrame;
class EditorResources;
class MapDocumentSubscription;

// The maps of the data tree as one picture: a box per map, laid out in layers by how many
// links away from a starting map it lies (maps no link reaches last), and an arrow per link.
// A map nothing leads into has an orange frame. Clicking a map opens it; clicking near an
// arrow's middle opens the link's map with the link selected.
class WorldViewDock : public QDockWidget {
    Q_OBJECT

public:
    static const QString title;

    struct Node {
        std::string file;
        QRect box;
        bool linkedInto = false;
    };
    struct Arrow {
        int from = 0;
        int to = 0;
        std::string linkName;
    };

    WorldViewDock(EditorResources& resources, CMainFrame& frame);
    ~WorldViewDock() override;

    void refresh();
    const std::vector<Node>& nodes() const { return placed; }
    const std::vector<Arrow>& arrows() const { return links; }
    // What a click at a point of the picture does; false when it hits nothing.
    bool clickAt(QPoint point);
    QWidget* canvas() const { return picture; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    friend class WorldCanvas;
    void layOut(const std::vector<WorldMapInfo>& maps);
    static QPoint arrowMiddle(const QRect& from, const QRect& to);

    CMainFrame& frame;
    QWidget* picture = nullptr;
    std::vector<Node> placed;
    std::vector<Arrow> links;
    std::unique_ptr<MapDocumentSubscription> documentEvents;
};
