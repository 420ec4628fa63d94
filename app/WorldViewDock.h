#pragma once

#include "editor/WorldMapInfo.h"

#include <QDockWidget>
#include <QImage>
#include <QRect>

#include <map>
#include <memory>
#include <string>
#include <vector>

class CMainFrame;
class EditorResources;
class MapDocumentSubscription;
class WorldThumbnails;

// The maps of the data tree as one picture: a box per map with a small picture of it and its
// name, laid out in layers by how many links away from a starting map it lies (maps no link
// reaches last), and an arrow per link. A map nothing leads into has an orange frame.
// Clicking a map opens it; clicking near an arrow's middle opens the link's map with the
// link selected. What was read of a map file, and its picture, is kept until the file
// changes.
class WorldViewDock : public QDockWidget {
    Q_OBJECT

public:
    static const QString title;

    struct Node {
        std::string file;
        QString path;
        QRect box;
        bool linkedInto = false;
        // Null until drawn.
        QImage picture;
        // Where the picture goes inside the box, and the name below it.
        QRect pictureArea() const;
        QRect nameArea() const;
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
    WorldThumbnails& thumbnails() const { return *mapPictures; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showWholeRow();
    friend class WorldCanvas;
    // The maps of Maps/ that can be read, and their files.
    std::vector<WorldMapInfo> readMaps(std::vector<QString>& paths);
    void layOut(const std::vector<WorldMapInfo>& maps, const std::vector<QString>& mapPaths);
    void pictureReady(const QString& path);
    static QPoint arrowMiddle(const QRect& from, const QRect& to);

    CMainFrame& frame;
    QWidget* picture = nullptr;
    std::vector<Node> placed;
    std::vector<Arrow> links;
    std::unique_ptr<MapDocumentSubscription> documentEvents;
    WorldThumbnails* mapPictures = nullptr;
};
