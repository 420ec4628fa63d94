/*
 * Runs the Export As Image command. The dialog opens with the last saved choices, and a save
 * dialog gives a path with the right suffix. The choices and that path's folder are saved, then
 * MapRasterizer draws the file under a cancellable progress dialog. Success writes the file name
 * to the message pane. Failures show an error box, except a cancellation, which returns false
 * without one.
 */
#include "app/ImageExport.h"

#include "app/ExportImageDialog.h"
#include "app/ui/UiAnswerer.h"
#include "editor/EditorResources.h"
#include "editor/MapEditor.h"
#include "editor/StatusPanes.h"
#include "engine/world/NYM_MapView.h"

#include <QFileInfo>
#include <QProgressDialog>

const QString ImageExport::cancelledText = QStringLiteral("cancelled");

MapRasterizer::Options ImageExport::optionsFor(const Settings::ImageExportChoice& choice) const {
    MapRasterizer::Options options;
    options.grid = choice.grid;
    options.walk = choice.walk;
    options.labels = choice.labels;
    options.scale = choice.scale;
    const MapEditor* editor = resources.mapScreen();
    const NYM_MapView* view = editor != nullptr ? editor->getMapView() : nullptr;
    // Without a map screen or view, area is left as constructed. A view scrolled to (40, 12)
    // showing 30 by 20 gives QRect(40, 12, 30, 20).
    if (choice.visibleArea && view != nullptr)
        options.area = QRect(view->getScrollX(), view->getScrollY(), view->visibleWidth(),
                             view->visibleHeight());
    return options;
}

bool ImageExport::run(const QString& mapPath, const QString& folder) {
    Settings settings;
    ExportImageDialog dialog(settings.imageExport(), owner);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    Settings::ImageExportChoice choice = dialog.choice();
    const QString path = askForFile(choice, mapPath, folder);
    if (path.isEmpty())
        return false;
    // Saved before writing, so a failed or cancelled write still remembers these choices and the
    // folder.
    choice.folder = QFileInfo(path).absolutePath();
    settings.setImageExport(choice);
    QString error;
    if (write(choice, path, error)) {
        StatusPanes::write(
            StatusPanes::messagePane,
            (QFileInfo(path).fileName() + QStringLiteral(": written")).toStdString());
        return true;
    }
    // cancelledText is the marker write sets for a cancellation, not a message to show.
    if (error != cancelledText)
        UiAnswerer::showError(owner, QStringLiteral("The picture was not written:\n%1").arg(error),
                              ExportImageDialog::caption);
    return false;
}

QString ImageExport::askForFile(const Settings::ImageExportChoice& choice, const QString& mapPath,
                                const QString& folder) const {
    const bool bmp = choice.format == QLatin1String("bmp");
    const QString suffix = bmp ? QStringLiteral("bmp") : QStringLiteral("png");
    UiFileRequest request;
    request.owner = owner;
    request.mode = UiFileDialogMode::Save;
    request.caption = ExportImageDialog::caption;
    // The last export's folder wins over the folder the caller passes.
    request.directory = choice.folder.isEmpty() ? folder : choice.folder;
    const QString base =
        mapPath.isEmpty() ? QStringLiteral("map") : QFileInfo(mapPath).completeBaseName();
    request.initialName = base + QLatin1Char('.') + suffix;
    request.filter = bmp ? QStringLiteral("BMP pictures (*.bmp)|*.bmp||")
                         : QStringLiteral("PNG pictures (*.png)|*.png||");
    const std::optional<UiFileChoice> chosen = UiAnswerer::chooseFile(request);
    if (!chosen)
        return {};
    QString path = chosen->fullPath;
    // The suffix is added when the name lacks it: "north" becomes "north.png", "north.PNG" is
    // kept, and "north.bmp" for PNG becomes "north.bmp.png".
    if (QFileInfo(path).suffix().compare(suffix, Qt::CaseInsensitive) != 0)
        path += QLatin1Char('.') + suffix;
    return path;
}

bool ImageExport::write(const Settings::ImageExportChoice& choice, const QString& path,
                        QString& error) {
    QProgressDialog progress(QStringLiteral("Drawing %1...").arg(QFileInfo(path).fileName()),
                             QStringLiteral("Cancel"), 0, 1, owner);
    progress.setWindowTitle(ExportImageDialog::caption);
    progress.setWindowModality(Qt::WindowModal);
    // The dialog appears only if the drawing lasts longer than progressDelayMs.
    progress.setMinimumDuration(progressDelayMs);
    // With auto-close off, reaching the maximum does not hide the dialog while the file is still
    // being written.
    progress.setAutoClose(false);
    progress.setValue(0);
    MapRasterizer rasterizer(resources);
    rasterizer.setProgress([&progress](int done, int total) {
        progress.setMaximum(total);
        progress.setValue(done);
        // Returning false tells the rasterizer to stop once Cancel has been pressed.
        return !progress.wasCanceled();
    });
    std::string reason;
    const bool written = rasterizer.write(optionsFor(choice), path.toStdString(), reason);
    if (!written)
        error = rasterizer.wasCancelled() ? cancelledText : QString::fromStdString(reason);
    return written;
}
