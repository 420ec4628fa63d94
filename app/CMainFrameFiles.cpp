// The map file commands of the main frame: open, save, save as, the current file and its
// title, recent maps and dropped files.
#include "app/CMainFrame.h"

#include "app/CKVMapMakerDoc.h"
#include "app/ui/UiAnswerer.h"
#include "editor/MapDocument.h"
#include "editor/EditorResources.h"
#include "editor/MapEditor.h"
#include "editor/StatusPanes.h"

#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QUrl>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {


} // namespace

// Ctrl+O (the game filter) first forgets the undo and redo records; the toolbar's Open
// keeps them and rebuilds the walk codes afterwards.
void CMainFrame::openMapFile(bool gameFilterAndEmptyLists) {
    // Unsaved changes are settled first, so a Cancel returns with the map and its undo records as
    // they were.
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
    // The two Open entries differ in the filter offered (gameFilter for Ctrl+O, mapFileFilter for
    // the toolbar's Open) and in when the undo records are cleared or the walk codes rebuilt.
    request.filter = gameFilterAndEmptyLists ? gameFilter : mapFileFilter;
    const std::optional<UiFileChoice> choice = UiAnswerer::chooseFile(request);
    if (!choice)
        return;
    // loadMapFile reports a failed load itself; the walk-code rebuild below still runs on whatever
    // map the screen then holds.
    loadMapFile(choice->fullPath);
    if (!gameFilterAndEmptyLists)
        resources.mapScreen()->refreshImpassables();
}

bool CMainFrame::openMapPath(const QString& path) {
    if (!confirmUnsavedChanges())
        return false;
    // The path is made absolute first, so a relative command-line argument reaches the title, pane
    // 0 and the recent list as a full path.
    return loadMapFile(QFileInfo(path).absoluteFilePath());
}

// Opening with fopen first turns a missing or unreadable file into the system's own reason from
// errno; only a file that opens goes to the map screen, where a zero result counts as failure and
// lastFileError gives the reason.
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
    // Only a successful load changes pane 0, the clean mark, the title and the recent list; after
    // a failure mapPath keeps its old value.
    mapNowMatchesFile(path);
    tellOfObjectsOutsideMap();
    return true;
}

// Save As: always asks for the name.
bool CMainFrame::saveMapFile() {
    // The walk codes are brought up to date before the dialog, so the image written afterwards
    // carries them.
    resources.mapScreen()->refreshImpassables();
    UiFileRequest request;
    request.owner = this;
    request.mode = UiFileDialogMode::Save;
    request.caption = QStringLiteral("Save As");
    request.directory = fileDialogFolder();
    // A map that already has a file offers that file's name; an untitled one starts with an empty
    // name.
    request.initialName = mapPath.isEmpty() ? QString() : QFileInfo(mapPath).fileName();
    request.filter = mapFileFilter;
    const std::optional<UiFileChoice> choice = UiAnswerer::chooseFile(request);
    if (!choice)
        return false;
    return writeMapFile(withMapSuffix(choice->fullPath));
}

bool CMainFrame::saveToCurrentFile() {
    // With no file yet Save becomes Save As; otherwise it writes to mapPath without asking.
    if (mapPath.isEmpty())
        return saveMapFile();
    resources.mapScreen()->refreshImpassables();
    return writeMapFile(mapPath);
}

bool CMainFrame::writeMapFile(const QString& path) {
    MapEditor* editor = resources.mapScreen();
    // A zero from saveMap counts as failure: the person sees the path and lastFileError, and the
    // document stays modified with its old path.
    if (editor->saveMap(QFile::encodeName(path).constData()) == 0) {
        reportFileError(path, QString::fromStdString(editor->lastFileError()));
        return false;
    }
    mapNowMatchesFile(path);
    return true;
}

// Load and save both end here, so both leave the same state: the path in the message pane, the
// document clean, mapPath and the title set, and the path added to the recent maps.
void CMainFrame::mapNowMatchesFile(const QString& path) {
    StatusPanes::write(StatusPanes::messagePane, path.toStdString());
    doc.markClean();
    setCurrentMapPath(path);
    recentMaps.add(path);
}

// Example: /maps/town gets a dot and mapSuffix appended, while /maps/town.txt keeps its own suffix
// and is written as given.
QString CMainFrame::withMapSuffix(const QString& path) {
    if (!QFileInfo(path).suffix().isEmpty())
        return path;
    return path + QLatin1Char('.') + mapSuffix;
}

QString CMainFrame::fileDialogFolder() const {
    // The current map's folder is used while it still exists, so the next Open or Save As starts
    // where the last one ended; otherwise the Maps folder.
    if (!mapPath.isEmpty()) {
        const QFileInfo current(mapPath);
        if (current.absoluteDir().exists())
            return current.absolutePath();
    }
    return mapsDirectory;
}

// The title names the data tree too: two editors on two trees look different.
void CMainFrame::setCurrentMapPath(const QString& path) {
    mapPath = path;
    // Example: /home/u/maps/keep.map with dataRoot /home/u/game gives keep.map[*] (~/game) -
    // followed by windowTitleText; Qt puts the modified mark where [*] stands.
    const QString name = path.isEmpty() ? untitledName : QFileInfo(path).fileName();
    setWindowTitle(name + QStringLiteral("[*] (") + shownPath(dataRoot) + QStringLiteral(") - ") +
                   windowTitleText);
}

QString CMainFrame::shownPath(const QString& path) {
    const QString home = QDir::homePath();
    const QString native = QDir::toNativeSeparators(path);
    // Home plus a slash is required, so under home /home/u the path /home/u2/x is not shortened;
    // the comparison uses the path as given, and only the remainder after home gets native
    // separators.
    if (path == home || path.startsWith(home + QLatin1Char('/')))
        return QStringLiteral("~") + QDir::toNativeSeparators(path.mid(home.size()));
    return native;
}

QString CMainFrame::droppedMapPath(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls())
        return {};
    for (const QUrl& url : data->urls()) {
        const QFileInfo file(url.toLocalFile());
        // Only the first local file whose suffix matches mapSuffix regardless of case is taken;
        // remote URLs and other files are skipped, and of several maps dropped together only the
        // first opens.
        if (url.isLocalFile() && file.suffix().compare(mapSuffix, Qt::CaseInsensitive) == 0)
            return file.absoluteFilePath();
    }
    return {};
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    // A drag holding no map file stays unaccepted, so the window refuses the drop.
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
    // With an empty reason the box shows the path alone; otherwise the reason follows after a
    // blank line.
    UiAnswerer::showError(this, reason.isEmpty() ? path : path + QStringLiteral("\n\n") + reason,
                          fileErrorCaption);
}

// An entry of another data tree says so; choosing it asks where to open it.
void CMainFrame::fillRecentMapsMenu() {
    // The menu is rebuilt from scratch each time, so removed entries vanish and the numbering
    // restarts at 1.
    recentMenu->clear();
    const QList<RecentMaps::Entry> entries = recentMaps.list();
    for (int i = 0; i < entries.size(); ++i) {
        const RecentMaps::Entry entry = entries[i];
        // Numbers start at 1 and the ampersand makes each a keyboard mnemonic, for example &1
        // followed by the path.
        QString text =
            QStringLiteral("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(entry.path));
        if (isOtherDataTree(entry.dataTree))
            text += QStringLiteral("  (data tree %1)").arg(shownPath(entry.dataTree));
        QAction* item = recentMenu->addAction(text);
        item->setStatusTip(QStringLiteral("Open this map"));
        // The entry is captured by value, so the action still opens its own map after the list
        // changes.
        connect(item, &QAction::triggered, this, [this, entry] { openRecentMap(entry); });
    }
    if (entries.isEmpty())
        recentMenu->addAction(QStringLiteral("(none)"))->setEnabled(false);
}

bool CMainFrame::isOtherDataTree(const QString& tree) const {
    // An entry with no recorded data tree counts as this one and opens here; any other is made
    // absolute and compared with dataRoot as text.
    return !tree.isEmpty() && QDir(tree).absolutePath() != dataRoot;
}

bool CMainFrame::openRecentMap(const RecentMaps::Entry& entry) {
    if (!isOtherDataTree(entry.dataTree))
        return openMapPath(entry.path);
    UiMessageRequest question;
    question.owner = this;
    question.caption = windowTitleText;
    question.text = otherTreeText.arg(QFileInfo(entry.path).fileName(), shownPath(entry.dataTree),
                                      shownPath(dataRoot));
    question.buttons = UiMessageButtons::YesNoCancel;
    question.buttonTexts = {{UiMessageAnswer::Yes, QStringLiteral("Open in &Its Data Tree")},
                            {UiMessageAnswer::No, QStringLiteral("Open &Here")}};
    switch (UiAnswerer::current().messageBox(question)) {
    case UiMessageAnswer::Yes:
        return startEditorOn(entry);
    case UiMessageAnswer::No:
        return openMapPath(entry.path);
    default:
        return false;
    }
}

// Another editor, started in the map's own tree, opens it there; this one stays as it is.
bool CMainFrame::startEditorOn(const RecentMaps::Entry& entry) {
    // A tree without support/korrin.cfg is reported instead of starting an editor on it.
    if (!QFileInfo(QDir(entry.dataTree).filePath(QStringLiteral("support/korrin.cfg"))).isFile()) {
        reportFileError(entry.dataTree, QStringLiteral("This folder is no data tree any more."));
        return false;
    }
    // When set, editorStarter replaces the new process entirely and its result is returned as is.
    if (editorStarter)
        return editorStarter(entry.dataTree, entry.path);
    // The same program starts detached with the map path as its only argument and the data tree as
    // its working directory; true means only that the process started.
    if (QProcess::startDetached(QCoreApplication::applicationFilePath(), {entry.path},
                                entry.dataTree))
        return true;
    reportFileError(QCoreApplication::applicationFilePath(), runFailedText);
    return false;
}
