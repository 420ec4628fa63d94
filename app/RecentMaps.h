#pragma once

#include "app/Settings.h"

#include <QList>
#include <QString>
#include <QStringList>

// The maps most recently opened or saved, newest first, each with the data tree it was
// opened in, kept in the settings so that they outlive the run. Entries whose file is gone
// are dropped when read.
class RecentMaps {
public:
    static constexpr int capacity = Settings::recentMapCapacity;
    using Entry = Settings::RecentMap;

    // The entries as stored, without the files that no longer exist (which are forgotten).
    QList<Entry> list() const;
    // Their paths alone.
    QStringList entries() const;
    // `path` becomes the newest entry, opened in `dataTree` (the working folder when not
    // given); the oldest beyond the capacity is forgotten.
    void add(const QString& path, const QString& dataTree = {});
};
