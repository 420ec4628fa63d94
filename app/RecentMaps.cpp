/*
 * Keeps the recent-map list in Settings, reading it fresh on each call and writing it back only
 * after a change.
 */
#include "app/RecentMaps.h"

#include <QDir>
#include <QFileInfo>

QList<RecentMaps::Entry> RecentMaps::list() const {
    Settings settings;
    const QList<Entry> stored = settings.recentMaps();
    QList<Entry> present;
    for (const Entry& entry : stored)
        if (QFileInfo(entry.path).isFile())
            present.append(entry);
    if (present != stored)
        settings.setRecentMaps(present);
    return present;
}

QStringList RecentMaps::entries() const {
    QStringList paths;
    for (const Entry& entry : list())
        paths.append(entry.path);
    return paths;
}

void RecentMaps::add(const QString& path, const QString& dataTree) {
    // Both paths are made absolute, so one map reached by different relative paths stays a single
    // entry; an empty tree stands for the working folder.
    const Entry newest{QFileInfo(path).absoluteFilePath(),
                       QDir(dataTree.isEmpty() ? QDir::currentPath() : dataTree).absolutePath()};
    Settings settings;
    QList<Entry> maps = settings.recentMaps();
    // An older entry for this path is removed before prepending, so reopening a map moves it to
    // the front.
    maps.removeIf([&](const Entry& entry) { return entry.path == newest.path; });
    maps.prepend(newest);
    while (maps.size() > capacity)
        maps.removeLast();
    settings.setRecentMaps(maps);
}
