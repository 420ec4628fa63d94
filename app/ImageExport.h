#pragma once

#include "app/Settings.h"
#include "editor/MapRasterizer.h"

#include <QString>

class EditorResources;
class QWidget;

// File > Export As Image: asks for the choices and the file, then draws the map with the
// renderer `kvmap render` uses, so both give the same pixels for the same options, and
// writes the file whole or not at all. A picture that takes longer than half a second shows
// its progress, with Cancel.
class ImageExport {
public:
    static constexpr int progressDelayMs = 500;
    static const QString cancelledText;

    ImageExport(EditorResources& resources, QWidget* owner) : resources(resources), owner(owner) {}

    // The whole command: the choices, the file, the picture. `mapPath` names the picture
    // after the map; `folder` is where the file dialog opens the first time. True when a
    // file was written.
    bool run(const QString& mapPath, const QString& folder);
    // Draws the map with `choice` into `path`; false with `error`, which is cancelledText
    // when the person cancelled.
    bool write(const Settings::ImageExportChoice& choice, const QString& path, QString& error);
    // The renderer's options for a choice: the visible area is the part the view shows.
    MapRasterizer::Options optionsFor(const Settings::ImageExportChoice& choice) const;

private:
    QString askForFile(const Settings::ImageExportChoice& choice, const QString& mapPath,
                       const QString& folder) const;

    EditorResources& resources;
    QWidget* owner;
};
