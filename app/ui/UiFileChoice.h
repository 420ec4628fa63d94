#pragma once

#include <QString>

// The file a file dialog was answered with: its full path and its name alone.
struct UiFileChoice {
    QString fullPath;
    QString fileName;

    // The choice for `path`, made absolute; the name is its last component.
    static UiFileChoice fromPath(const QString& path);
};
