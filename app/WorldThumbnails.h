#pragma once

#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

class QFileInfo;
class QProcess;

// Small pictures of the data tree's maps for the World view. Each is drawn by
// `kvmap thumbnail` in a process of its own, one map at a time, so the editor never waits
// for one, and kept in a cache folder under a name made of the map's path, modification
// time and size: a map is drawn again only after its file changed, and pictures already
// read stay in memory.
class WorldThumbnails : public QObject {
    Q_OBJECT

public:
    // The longer side of a picture, in pixels.
    static constexpr int pictureSide = 160;
    static const QString programName;

    explicit WorldThumbnails(QObject* parent = nullptr);
    ~WorldThumbnails() override;

    // kvmap beside the editor, and a folder of the user's cache; tests choose their own.
    void setProgram(const QString& path) { program = path; }
    void setCacheFolder(const QString& folder) { cacheFolder = folder; }

    // The picture of the map file `path`; null while it is being drawn (it is asked for
    // then, and pictureReady follows) or when it cannot be drawn.
    QImage picture(const QString& path);
    bool isDrawing() const;
    // Processes started since the editor started: each is one picture drawn.
    int drawsStarted() const { return started; }

    // What names one version of a file: its path, modification time and size.
    static QString stampOf(const QFileInfo& file);

signals:
    void pictureReady(const QString& path);

private:
    struct Known {
        QString stamp;
        QImage image;
    };

    QString cacheFileFor(const QString& stamp) const;
    void drawNext();
    void drawn(bool succeeded);

    QString program;
    QString cacheFolder;
    QHash<QString, Known> known;
    QStringList waiting;
    // Stamps kvmap could not draw, not asked for again.
    QSet<QString> refused;
    QProcess* process = nullptr;
    QString drawingPath;
    QString drawingStamp;
    int started = 0;
};
