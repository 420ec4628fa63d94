#include "app/RecentMaps.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>

namespace {

const QString sectionName = QStringLiteral("Recent File List");

QString entryKey(int number) {
    return sectionName + QStringLiteral("/File%1").arg(number);
}

} // namespace

const QString RecentMaps::organisationName =
    QStringLiteral("Local AppWizard-Generated Applications");
const QString RecentMaps::applicationName = QStringLiteral("KVMapMaker");

void RecentMaps::useSettingsNames() {
    QCoreApplication::setOrganizationName(organisationName);
    QCoreApplication::setApplicationName(applicationName);
}

QStringList RecentMaps::load() {
    QSettings settings;
    QStringList paths;
    for (int number = 1; number <= capacity; ++number) {
        const QString path = settings.value(entryKey(number)).toString();
        if (!path.isEmpty())
            paths.append(path);
    }
    return paths;
}

void RecentMaps::store(const QStringList& paths) {
    QSettings settings;
    settings.remove(sectionName);
    for (int i = 0; i < paths.size() && i < capacity; ++i)
        settings.setValue(entryKey(i + 1), paths[i]);
}

QStringList RecentMaps::entries() const {
    const QStringList stored = load();
    QStringList present;
    for (const QString& path : stored)
        if (QFileInfo(path).isFile())
            present.append(path);
    if (present != stored)
        store(present);
    return present;
}

void RecentMaps::add(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList paths = load();
    paths.removeAll(absolute);
    paths.prepend(absolute);
    while (paths.size() > capacity)
        paths.removeLast();
    store(paths);
}
