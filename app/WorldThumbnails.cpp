/*
 * Supplies map thumbnails without blocking. picture first tries an in-memory entry for the file's
 * absolute path whose stamp still matches, then a PNG in the cache folder named by a hash of the
 * stamp. Otherwise it queues the path. drawNext runs one kvmap process at a time, reusing a single
 * QProcess. drawn records failed stamps in refused, queues the next draw, and emits pictureReady,
 * after which a caller's next picture call reads the new cache file.
 */
#include "app/WorldThumbnails.h"

#include "app/Settings.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

const QString WorldThumbnails::programName = QStringLiteral("kvmap");

namespace {

constexpr const char* kCacheSubfolder = "world-pictures";
// A run still going when the editor closes is given this long to finish its file.
constexpr int kFinishWaitMs = 2000;

} // namespace

// When Settings has no cache folder, cacheFolder stays empty and picture returns a null image for
// every path.
WorldThumbnails::WorldThumbnails(QObject* parent)
    : QObject(parent), program(QDir(QCoreApplication::applicationDirPath()).filePath(programName)),
      cacheFolder(Settings::cacheFolder().isEmpty()
                      ? QString()
                      : QDir(Settings::cacheFolder()).filePath(kCacheSubfolder)) {}

WorldThumbnails::~WorldThumbnails() {
    if (isDrawing()) {
        // Disconnecting first keeps a finish during the wait from calling drawn on an object that
        // is being destroyed.
        process->disconnect(this);
        process->waitForFinished(kFinishWaitMs);
    }
}

// A change to either the modification time or the size makes a new stamp, and so a new cache file
// name; the older cache file is not removed here.
QString WorldThumbnails::stampOf(const QFileInfo& file) {
    return file.absoluteFilePath() + QLatin1Char('|') +
           QString::number(file.lastModified().toMSecsSinceEpoch()) + QLatin1Char('|') +
           QString::number(file.size());
}

QString WorldThumbnails::cacheFileFor(const QString& stamp) const {
    // The SHA-1 of the stamp, in hex, gives a 40-character file name of the same length whatever
    // the path.
    const QByteArray hash = QCryptographicHash::hash(stamp.toUtf8(), QCryptographicHash::Sha1);
    return QDir(cacheFolder).filePath(QString::fromLatin1(hash.toHex()) + QStringLiteral(".png"));
}

bool WorldThumbnails::isDrawing() const {
    return process != nullptr && process->state() != QProcess::NotRunning;
}

QImage WorldThumbnails::picture(const QString& path) {
    const QFileInfo file(path);
    if (!file.isFile() || cacheFolder.isEmpty())
        return {};
    const QString stamp = stampOf(file);
    const auto found = known.constFind(file.absoluteFilePath());
    if (found != known.constEnd() && found->stamp == stamp)
        return found->image;
    // Loading from the file path gives a null image when the cache file is missing or unreadable.
    QImage cached(cacheFileFor(stamp));
    if (!cached.isNull()) {
        known.insert(file.absoluteFilePath(), {stamp, cached});
        return cached;
    }
    // A path already queued or being drawn is not queued again, so repeated paints ask only once.
    const bool asked = waiting.contains(file.absoluteFilePath()) ||
                       (isDrawing() && drawingPath == file.absoluteFilePath());
    // A stamp kvmap failed on is not retried until the file changes and gets a new stamp.
    if (!asked && !refused.contains(stamp)) {
        waiting.append(file.absoluteFilePath());
        drawNext();
    }
    return {};
}

void WorldThumbnails::drawNext() {
    if (isDrawing() || waiting.isEmpty())
        return;
    drawingPath = waiting.takeFirst();
    const QFileInfo file(drawingPath);
    // The stamp is taken when drawing starts, so the cache name matches the file as kvmap reads
    // it, even if it changed while queued.
    drawingStamp = stampOf(file);
    // If the cache folder cannot be made, the stamp is marked refused through drawn(false).
    if (!QDir().mkpath(cacheFolder)) {
        drawn(false);
        return;
    }
    // Output goes to the null device, so nothing kvmap prints is kept.
    if (process == nullptr) {
        process = new QProcess(this);
        process->setStandardOutputFile(QProcess::nullDevice());
        process->setStandardErrorFile(QProcess::nullDevice());
        connect(process, &QProcess::finished, this,
                [this](int exitCode, QProcess::ExitStatus status) {
                    drawn(status == QProcess::NormalExit && exitCode == 0);
                });
        connect(process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
            // A program that fails to start does not emit finished, so this handler is what
            // reports it; other errors end in finished.
            if (error == QProcess::FailedToStart)
                drawn(false);
        });
    }
    // The map's own tree, whatever tree the editor was started in.
    QDir tree = file.dir();
    // For a map at tree/maps/a.map, kvmap runs in tree.
    tree.cdUp();
    process->setWorkingDirectory(tree.absolutePath());
    // Counts every start attempt, including ones that then fail to start.
    ++started;
    process->start(program, {QStringLiteral("thumbnail"), drawingPath, QStringLiteral("-o"),
                             cacheFileFor(drawingStamp), QStringLiteral("--size"),
                             QString::number(pictureSide)});
}

void WorldThumbnails::drawn(bool succeeded) {
    // Copied before drawingPath is cleared so the signal below still names the finished map.
    const QString path = drawingPath;
    const QString stamp = drawingStamp;
    drawingPath.clear();
    if (!succeeded)
        refused.insert(stamp);
    // The next map is started from the event loop: this may run inside the process's own
    // signal.
    QMetaObject::invokeMethod(
        this, [this] { drawNext(); }, Qt::QueuedConnection);
    // Emitted after the queued call; if a listener's picture call starts the next draw at once,
    // the queued drawNext finds a process running and returns.
    if (succeeded)
        emit pictureReady(path);
}
