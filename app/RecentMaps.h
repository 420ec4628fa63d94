#pragma once

#include <QString>
#include <QStringList>

// The maps most recently opened or saved, newest first, kept in the application's settings
// so that they outlive the run. Entries whose file is gone are dropped when read.
class RecentMaps {
public:
    static constexpr int capacity = 4;
    static const QString organisationName;
    static const QString applicationName;

    // The settings names every QSettings of the program uses; main() sets them.
    static void useSettingsNames();

    // The list as stored, without the files that no longer exist (which are forgotten).
    QStringList entries() const;
    // `path` becomes the newest entry; the oldest beyond the capacity is forgotten.
    void add(const QString& path);

private:
    static QStringList load();
    static void store(const QStringList& paths);
};
