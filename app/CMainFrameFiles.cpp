// The map file commands of the main frame: open, save, save as, the current file and its
// title, recent maps and dropped files.
#include "app/CMainFrame.h"

#include "app/CKVMapMakerDoc.h"
#include "app/ui/UiAnswerer.h"
#include "editor/MapDocument.h"
#include "editor/EditorResources.h"
#include "editor/MapEditor.h"
#include "editor/StatusPanes.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {


} // namespace

// Ctrl+O (the game filter) first forgets the undo and redo records; the toolbar's Open
// keeps them and rebuilds the walk codes afterwards.
void CMainFrame::openMapFile(bool gameFilterAndEmptyLists) {
    if (!confirmUnsavedChanges())
        return;
    if (gameFilterAndEmptyLists) {
        resources.document().history().clear();
    }
    UiFileRequest request;
    request.owner = this;
    request.mode = UiFileDialogMode::Open;
    request.caption = QStringLiteral("Open");
    request.directory = fileDialogFolder();
    request.filter = gameFilterAndEmptyLists ? gameFilter : mapFileFilter;
    const std::optional<UiFileChoice> choice = UiAnswerer::chooseFile(request);
    if (!choice)
        return;
    loadMapFile(choice->fullPath);
    if (!gameFilterAndEmptyLists)
        resources.mapScreen()->refreshImpassables();
}

bool CMainFrame::openMapPath(const QString& path) {
    if (!confirmUnsavedChanges())
        return false;
    return loadMapFile(QFileInfo(path).absoluteFilePath());
}

bool CMainFrame::loadMapFile(const QString& path) {
    const QByteArray nativePath = QFile::encodeName(path);
    MapEditor* editor = resources.mapScreen();
    std::FILE* file = std::fopen(nativePath.constData(), "rb");
    if (file == nullptr) {
        reportFileError(path, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    std::fclose(file);
    if (editor->loadMap(nativePath.constData()) == 0) {
        reportFileError(path, QString::fromStdString(editor->lastFileError()));
        return false;
    }
    mapNowMatchesFile(path);
    tellOfObjectsOutsideMap();
    return true;
}

// Save As: always asks for the name.
bool CMainFrame::saveMapFile() {
    resources.mapScreen()->refreshImpassables();
    UiFileRequest request;
    request.owner = this;
    request.mode = UiFileDialogMode::Save;
    request.caption = QStringLiteral("Save As");
    request.directory = fileDialogFolder();
    request.initialName = mapPath.isEmpty() ? QString() : QFileInfo(mapPath).fileName();
    request.filter = mapFileFilter;
    const std::optional<UiFileChoice> choice = UiAnswerer::chooseFile(request);
    if (!choice)
        return false;
    return writeMapFile(withMapSuffix(choice->fullPath));
}

bool CMainFrame::saveToCurrentFile() {
    if (mapPath.isEmpty())
        return saveMapFile();
    resources.mapScreen()->refreshImpassables();
    return writeMapFile(mapPath);
}

bool CMainFrame::writeMapFile(const QString& path) {
    MapEditor* editor = resources.mapScreen();
    if (editor->saveMap(QFile::encodeName(path).constData()) == 0) {
        reportFileError(path, QString::fromStdString(editor->lastFileError()));
        return false;
    }
    mapNowMatchesFile(path);
    return true;
}

void CMainFrame::mapNowMatchesFile(const QString& path) {
    StatusPanes::write(StatusPanes::messagePane, path.toStdString());
    doc.markClean();
    setCurrentMapPath(path);
    recentMaps.add(path);
}

QString CMainFrame::withMapSuffix(const QString& path) {
    if (!QFileInfo(path).suffix().isEmpty())
        return path;
    return path + QLatin1Char('.') + mapSuffix;
}

QString CMainFrame::fileDialogFolder() const {
    if (!mapPath.isEmpty()) {
        const QFileInfo current(mapPath);
        if (current.absoluteDir().exists())
            return current.absolutePath();
    }
    return mapsDirectory;
}

void CMainFrame::setCurrentMapPath(const QString& path) {
    mapPath = path;
    const QString name = path.isEmpty() ? untitledName : QFileInfo(path).fileName();
    setWindowTitle(name + QStringLiteral("[*] - ") + windowTitleText);
}

QString CMainFrame::droppedMapPath(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls())
        return {};
    for (const QUrl& url : data->urls()) {
        const QFileInfo file(url.toLocalFile());
        if (url.isLocalFile() && file.suffix().compare(mapSuffix, Qt::CaseInsensitive) == 0)
            return file.absoluteFilePath();
    }
    return {};
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    if (!droppedMapPath(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
    const QString path = droppedMapPath(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    // The prompt and the load run once the drop is over, not inside the drag's own loop.
    QMetaObject::invokeMethod(
        this, [this, path] { openMapPath(path); }, Qt::QueuedConnection);
}

void CMainFrame::reportFileError(const QString& path, const QString& reason) {
    UiAnswerer::showError(this, reason.isEmpty() ? path : path + QStringLiteral("\n\n") + reason,
                          fileErrorCaption);
}

void CMainFrame::fillRecentMapsMenu() {
    recentMenu->clear();
    const QStringList paths = recentMaps.entries();
    for (int i = 0; i < paths.size(); ++i) {
        const QString path = paths[i];
        QAction* item = recentMenu->addAction(
            QStringLiteral("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(path)));
        item->setStatusTip(QStringLiteral("Open this map"));
        connect(item, &QAction::triggered, this, [this, path] { openMapPath(path); });
    }
    if (paths.isEmpty())
        recentMenu->addAction(QStringLiteral("(none)"))->setEnabled(false);
}
