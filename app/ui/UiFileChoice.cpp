/*
 * Builds the choice from QFileInfo's absolute path and its last name component.
 */
#include "app/ui/UiFileChoice.h"

#include <QFileInfo>

UiFileChoice UiFileChoice::fromPath(const QString& path) {
    const QFileInfo info(path);
    return UiFileChoice{info.absoluteFilePath(), info.fileName()};
}
