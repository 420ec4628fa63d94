/*
 * Turns a Tiled map into a saved map file. TmxReader parses the document into a MapFileImage and
 * checks each tile against the shape tables of the session's data tree. MapFileTransfer then loads
 * that image into the editor, the editor derives impassable cells, and saveMap writes the file.
 * Every failure before saveMap returns early.
 */
#include "tools/kvmap/TmxImporter.h"

#include "editor/EditorResources.h"
#include "editor/MapEditor.h"
#include "editor/MapFileImage.h"
#include "editor/MapFileTransfer.h"
#include "engine/shapes/MGL_ShapeTabManager.h"
#include "engine/shapes/NYM_PicTable.h"
#include "tools/kvmap/MapToolSession.h"
#include "tools/kvmap/TmxReader.h"

#include <QFile>

bool TmxImporter::import(const std::string& tmxPath, const std::string& mapPath,
                         std::string& error) {
    MapEditor* editor = session.editor();
    if (editor == nullptr) {
        error = "the editor could not start in this data tree";
        return false;
    }
    QFile file(QString::fromStdString(tmxPath));
    if (!file.open(QIODevice::ReadOnly)) {
        error = "cannot read " + tmxPath + ": " + file.errorString().toStdString();
        return false;
    }
    MGL_ShapeTabManager* tables = session.resources()->shapeTables();
    // Gives each tile set's shape count, or -1 when the tables or the set are missing, which the
    // reader reports as a set the data tree lacks.
    TmxReader reader([tables](int tileSet) {
        NYM_PicTable* table = tables != nullptr ? tables->getTable(tileSet) : nullptr;
        return table != nullptr ? table->getCount() : -1;
    });
    MapFileImage image;
    if (!reader.read(file.readAll(), image, error)) {
        error = tmxPath + ": " + error;
        return false;
    }
    MapFileTransfer(*editor).loadImage(tmxPath.c_str(), image);
    editor->refreshImpassables();
    if (editor->saveMap(mapPath.c_str()) == 0) {
        error = "cannot write " + mapPath + ": " + editor->lastFileError();
        return false;
    }
    return true;
}
