/*
 * Reads and writes every kept value through one QSettings store, and moves the files kept under
 * the older organisation and application names to the present ones. The private readers (typed,
 * text, bytes, flag, number, colour) check each stored value. On a wrong type, unreadable text or
 * an out-of-range number they print one line through reportBadValue and return the caller's
 * fallback instead of failing. The public getters pair a key from the table below with a fallback
 * or a range, and the setters write values straight back, leaving the writing to disk to QSettings
 * or to sync.
 */
#include "app/Settings.h"

#include "engine/world/ZoomLevels.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <cstdio>

namespace {

// Group of the recent-maps list, holding keys File1, Tree1 and so on up to recentMapCapacity;
// setRecentMaps removes the whole group before it writes.
const QString recentSection = QStringLiteral("Recent File List");
const QString dataTreeKey = QStringLiteral("dataFolder");
const QString geometryKey = QStringLiteral("MainFrame/geometry");
const QString docksKey = QStringLiteral("MainFrame/docks");
const QString showReadMeKey = QStringLiteral("ReadMe/show");
const QString zoomKey = QStringLiteral("MainFrame/zoom");
const QString demoFolderName = QStringLiteral("demo-data");
const QString exportGridKey = QStringLiteral("ExportImage/grid");
const QString exportWalkKey = QStringLiteral("ExportImage/walk");
const QString exportLabelsKey = QStringLiteral("ExportImage/labels");
const QString exportScaleKey = QStringLiteral("ExportImage/scale");
const QString exportAreaKey = QStringLiteral("ExportImage/visibleArea");
const QString exportFormatKey = QStringLiteral("ExportImage/format");
const QString exportFolderKey = QStringLiteral("ExportImage/folder");
const QString gridColourKey = QStringLiteral("Preferences/gridColour");
const QString selectionColourKey = QStringLiteral("Preferences/selectionColour");
const QString gridOpacityKey = QStringLiteral("Preferences/gridOpacity");
const QString impassableTintKey = QStringLiteral("Preferences/impassableTint");
const QString recoveryKey = QStringLiteral("Preferences/recoverySeconds");
const QString defaultZoomKey = QStringLiteral("Preferences/defaultZoom");
const QString keysKey = QStringLiteral("Keys/overrides");
const QString pngFormat = QStringLiteral("png");
const QString bmpFormat = QStringLiteral("bmp");

// Where versions before the move kept their files.
const QString oldOrganisation = QStringLiteral("Local AppWizard-Generated Applications");
const QString oldApplication = QStringLiteral("KVMapMaker");

// Slot numbers count from 1, so recentPathKey(1) is the group followed by "/File1".
QString recentPathKey(int number) {
    return recentSection + QStringLiteral("/File%1").arg(number);
}

QString recentTreeKey(int number) {
    return recentSection + QStringLiteral("/Tree%1").arg(number);
}

// On Unix the no-argument QSettings keeps its file at this place under the config home once
// useNames has set both names, so the move and the path rewrite act on the file the program later
// reads.
QString configFileIn(const QString& configHome) {
    return QDir(configHome)
        .filePath(Settings::organisationName + "/" + Settings::applicationName + ".conf");
}

// Keys whose values are paths that may lie in the data folder.
QStringList pathKeys() {
    // Lists every key that can hold a path: the data tree and both keys of each recent-map slot,
    // whether or not the file has them.
    QStringList keys{dataTreeKey};
    for (int number = 1; number <= Settings::recentMapCapacity; ++number)
        keys << recentPathKey(number) << recentTreeKey(number);
    return keys;
}

// Rewrites only a value equal to `from` or lying under it; the added "/" leaves a sibling such as
// from + "2" alone. With from "/d/old" and value "/d/old/maps/a.map", the value becomes to +
// "/maps/a.map". Missing keys read as empty and are left untouched.
void rewritePaths(const QString& configFile, const QString& from, const QString& to) {
    QSettings moved(configFile, QSettings::IniFormat);
    for (const QString& key : pathKeys()) {
        const QString value = moved.value(key).toString();
        if (value == from || value.startsWith(from + "/"))
            moved.setValue(key, to + value.mid(from.size()));
    }
    moved.sync();
}

// Moves each top-level entry of oldFolder into newFolder by rename, adding one report line per
// attempt. It returns an empty list and moves nothing when oldFolder is missing or newFolder
// cannot be made. An entry whose name already exists in newFolder is skipped without a line, so a
// repeated run moves nothing over what is there. A failed rename leaves the entry where it was.
QStringList moveDataEntries(const QString& oldFolder, const QString& newFolder) {
    QStringList done;
    QDir old(oldFolder);
    if (!old.exists() || !QDir().mkpath(newFolder))
        return done;
    // Hidden is included so dot-files move too; NoDotAndDotDot keeps "." and ".." out of the list.
    const QStringList entries =
        old.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& name : entries) {
        const QString target = QDir(newFolder).filePath(name);
        if (QFileInfo::exists(target))
            continue;
        if (QDir().rename(old.filePath(name), target))
            done << QStringLiteral("moved %1 to %2").arg(old.filePath(name), target);
        else
            done << QStringLiteral("could not move %1 to %2").arg(old.filePath(name), target);
    }
    // The old folders go when they are empty; anything left in them stays.
    old.rmdir(old.absolutePath());
    // parent is the organisation folder that held the old application folder; rmdir removes it
    // only when nothing else is left in it.
    QDir parent = QFileInfo(old.absolutePath()).dir();
    parent.rmdir(parent.absolutePath());
    return done;
}

} // namespace

const QColor Settings::defaultGridColour = QColor(0, 0, 0);
const QColor Settings::defaultSelectionColour = QColor(255, 235, 60);

const QString Settings::organisationName = QStringLiteral("kvmapmaker");
const QString Settings::applicationName = QStringLiteral("kvmapmaker");
const QString Settings::folderName = QStringLiteral("kvmapmaker");

// Must run before a Settings is made with the no-argument constructor, since that QSettings takes
// the organisation and application names set here.
void Settings::useNames() {
    QCoreApplication::setOrganizationName(organisationName);
    QCoreApplication::setApplicationName(applicationName);
}

// An empty location, which Qt gives when it finds no writable place, yields an empty path rather
// than a relative one; demoFolder and cacheFolder keep the same rule.
QString Settings::dataFolder() {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return data.isEmpty() ? QString() : QDir(data).filePath(folderName);
}

QString Settings::demoFolder() {
    const QString data = dataFolder();
    return data.isEmpty() ? QString() : QDir(data).filePath(demoFolderName);
}

QString Settings::cacheFolder() {
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    return cache.isEmpty() ? QString() : QDir(cache).filePath(folderName);
}

QStringList Settings::moveFromOldLocation() {
    return moveFromOldLocation(
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}

// Order matters. The config file moves first, and only when the old file exists, no new file does
// and its folder can be made. Then the data entries move. Last, paths in whichever new config file
// now exists are rewritten from the old data folder to the new one. The rewrite runs even when
// nothing moved, but rewritten paths no longer start with the old folder, so repeating it changes
// nothing.
QStringList Settings::moveFromOldLocation(const QString& configHome, const QString& dataHome) {
    QStringList done;
    if (configHome.isEmpty() || dataHome.isEmpty())
        return done;
    const QString oldConfig =
        QDir(configHome).filePath(oldOrganisation + "/" + oldApplication + ".conf");
    const QString newConfig = configFileIn(configHome);
    const QString oldData = QDir(dataHome).filePath(oldOrganisation + "/" + oldApplication);
    const QString newData = QDir(dataHome).filePath(folderName);
    if (QFileInfo::exists(oldConfig) && !QFileInfo::exists(newConfig) &&
        QDir().mkpath(QFileInfo(newConfig).path())) {
        if (QDir().rename(oldConfig, newConfig)) {
            done << QStringLiteral("moved %1 to %2").arg(oldConfig, newConfig);
            // Removes the old organisation folder under the config home, which succeeds only when
            // it is empty.
            QDir(configHome).rmdir(oldOrganisation);
        } else {
            done << QStringLiteral("could not move %1 to %2").arg(oldConfig, newConfig);
        }
    }
    done << moveDataEntries(oldData, newData);
    if (QFileInfo::exists(newConfig))
        rewritePaths(newConfig, oldData, newData);
    return done;
}

// Holding the store by pointer lets the header make do with a forward declaration of QSettings.
Settings::Settings() : store(std::make_unique<QSettings>()) {}

Settings::Settings(const QString& iniFile)
    : store(std::make_unique<QSettings>(iniFile, QSettings::IniFormat)) {}

Settings::~Settings() = default;

void Settings::reportBadValue(const QString& key, const QVariant& value,
                              const char* expected) const {
    // The value is cut to 60 characters so a long spoiled entry does not flood the stream, and the
    // flush makes the line show at once.
    std::fprintf(stderr, "Settings: %s in %s is not %s (%s); its default is used\n",
                 qPrintable(key), qPrintable(store->fileName()), expected,
                 qPrintable(value.toString().left(60)));
    std::fflush(stderr);
}

// A missing key gives an invalid QVariant with no report. A present key of another type is
// reported and also gives an invalid QVariant, which text and bytes turn into an empty string or
// array.
QVariant Settings::typed(const QString& key, QMetaType::Type type, const char* expected) const {
    const QVariant value = store->value(key);
    if (!value.isValid())
        return {};
    if (value.typeId() != type) {
        reportBadValue(key, value, expected);
        return {};
    }
    return value;
}

QString Settings::text(const QString& key) const {
    return typed(key, QMetaType::QString, "a text").toString();
}

QByteArray Settings::bytes(const QString& key) const {
    return typed(key, QMetaType::QByteArray, "a saved state").toByteArray();
}

// Accepts a stored bool, or the words true and false in any case with surrounding spaces, so "
// TRUE " reads as true; text such as "1" or "yes" is reported and gives the fallback.
bool Settings::flag(const QString& key, bool fallback) const {
    const QVariant value = store->value(key);
    if (!value.isValid())
        return fallback;
    const QString word = value.toString().trimmed().toLower();
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    if (word == QLatin1String("true"))
        return true;
    if (word == QLatin1String("false"))
        return false;
    reportBadValue(key, value, "true or false");
    return fallback;
}

double Settings::number(const QString& key, double fallback, double lowest, double highest) const {
    const QVariant value = store->value(key);
    if (!value.isValid())
        return fallback;
    bool isNumber = false;
    const double read = value.toDouble(&isNumber);
    if (isNumber && read >= lowest && read <= highest)
        return read;
    reportBadValue(key, value,
                   qPrintable(QStringLiteral("a number from %1 to %2").arg(lowest).arg(highest)));
    return fallback;
}

QColor Settings::colour(const QString& key, const QColor& fallback) const {
    const QVariant value = store->value(key);
    if (!value.isValid())
        return fallback;
    // fromString accepts "#rrggbb" and the other forms QColor knows, such as colour names;
    // anything it rejects is invalid and gives the fallback.
    const QColor read = QColor::fromString(value.toString());
    if (read.isValid())
        return read;
    reportBadValue(key, value, "a colour such as #ff0000");
    return fallback;
}

QList<Settings::RecentMap> Settings::recentMaps() const {
    QList<RecentMap> maps;
    for (int number = 1; number <= recentMapCapacity; ++number) {
        // Slots are read from 1 to recentMapCapacity. A slot without a path is dropped, so gaps
        // close up and a tree without a path is ignored.
        RecentMap map{text(recentPathKey(number)), text(recentTreeKey(number))};
        if (!map.path.isEmpty())
            maps.append(map);
    }
    return maps;
}

void Settings::setRecentMaps(const QList<RecentMap>& maps) {
    // Removing the group first clears slots beyond the new list's length, and the Tree keys of
    // entries whose dataTree is now empty. Only the first recentMapCapacity maps are written.
    store->remove(recentSection);
    for (int i = 0; i < maps.size() && i < recentMapCapacity; ++i) {
        store->setValue(recentPathKey(i + 1), maps[i].path);
        if (!maps[i].dataTree.isEmpty())
            store->setValue(recentTreeKey(i + 1), maps[i].dataTree);
    }
}

QString Settings::dataTree() const {
    return text(dataTreeKey);
}

void Settings::setDataTree(const QString& folder) {
    store->setValue(dataTreeKey, folder);
}

QByteArray Settings::windowGeometry() const {
    return bytes(geometryKey);
}

void Settings::setWindowGeometry(const QByteArray& state) {
    store->setValue(geometryKey, state);
}

QByteArray Settings::dockLayout() const {
    return bytes(docksKey);
}

void Settings::setDockLayout(const QByteArray& state) {
    store->setValue(docksKey, state);
}

// Unlike defaultZoom, this value is not held to the zoom range: any whole number read is returned
// as it is.
int Settings::zoom(int fallback) const {
    const QVariant value = store->value(zoomKey);
    if (!value.isValid())
        return fallback;
    bool isNumber = false;
    const int percent = value.toInt(&isNumber);
    if (isNumber)
        return percent;
    reportBadValue(zoomKey, value, "a whole number");
    return fallback;
}

void Settings::setZoom(int percent) {
    store->setValue(zoomKey, percent);
}

bool Settings::showReadMe() const {
    return flag(showReadMeKey, true);
}

void Settings::setShowReadMe(bool show) {
    store->setValue(showReadMeKey, show);
}

// Each field starts at the struct's default and keeps it when its key is missing or spoiled. The
// format is lowered before the check, so "PNG" reads as "png"; an unknown non-empty word is
// reported.
Settings::ImageExportChoice Settings::imageExport() const {
    ImageExportChoice choice;
    choice.grid = flag(exportGridKey, choice.grid);
    choice.walk = flag(exportWalkKey, choice.walk);
    choice.labels = flag(exportLabelsKey, choice.labels);
    choice.scale = number(exportScaleKey, choice.scale, smallestExportScale, largestExportScale);
    choice.visibleArea = flag(exportAreaKey, choice.visibleArea);
    const QString format = text(exportFormatKey).toLower();
    if (format == bmpFormat || format == pngFormat)
        choice.format = format;
    else if (!format.isEmpty())
        reportBadValue(exportFormatKey, format, "png or bmp");
    choice.folder = text(exportFolderKey);
    return choice;
}

void Settings::setImageExport(const ImageExportChoice& choice) {
    store->setValue(exportGridKey, choice.grid);
    store->setValue(exportWalkKey, choice.walk);
    store->setValue(exportLabelsKey, choice.labels);
    store->setValue(exportScaleKey, choice.scale);
    store->setValue(exportAreaKey, choice.visibleArea);
    store->setValue(exportFormatKey, choice.format);
    store->setValue(exportFolderKey, choice.folder);
}

QColor Settings::gridColour() const {
    return colour(gridColourKey, defaultGridColour);
}

void Settings::setGridColour(const QColor& colour) {
    // name() stores "#rrggbb", a form colour() reads back; the alpha is not kept.
    store->setValue(gridColourKey, colour.name());
}

QColor Settings::selectionColour() const {
    return colour(selectionColourKey, defaultSelectionColour);
}

void Settings::setSelectionColour(const QColor& colour) {
    store->setValue(selectionColourKey, colour.name());
}

int Settings::gridOpacity() const {
    // Held to the range lowestGridOpacity to defaultGridOpacity (10 to 100); the cast truncates a
    // fractional value in that range.
    return static_cast<int>(
        number(gridOpacityKey, defaultGridOpacity, lowestGridOpacity, defaultGridOpacity));
}

void Settings::setGridOpacity(int percent) {
    store->setValue(gridOpacityKey, percent);
}

QColor Settings::impassableTint() const {
    return colour(impassableTintKey, QColor());
}

void Settings::setImpassableTint(const QColor& colour) {
    // An invalid colour removes the key, so impassableTint reads back its invalid default instead
    // of a stored name it could not parse.
    if (colour.isValid())
        store->setValue(impassableTintKey, colour.name());
    else
        store->remove(impassableTintKey);
}

int Settings::recoverySeconds() const {
    // number first holds the value to 0..longestRecoverySeconds, and the second check turns away 1
    // to 29. For example, 15 is reported and reads as 60, 0 stays 0 and writes no copies, and 700
    // is reported by number and also reads as 60.
    const int seconds =
        static_cast<int>(number(recoveryKey, defaultRecoverySeconds, 0, longestRecoverySeconds));
    if (seconds == 0 || seconds >= shortestRecoverySeconds)
        return seconds;
    reportBadValue(recoveryKey, seconds, "0 (off) or at least 30 seconds");
    return defaultRecoverySeconds;
}

void Settings::setRecoverySeconds(int seconds) {
    store->setValue(recoveryKey, seconds);
}

int Settings::defaultZoom() const {
    // Held to ZoomLevels::smallest..ZoomLevels::largest; a missing or out-of-range value gives
    // defaultViewZoom.
    return static_cast<int>(
        number(defaultZoomKey, defaultViewZoom, ZoomLevels::smallest, ZoomLevels::largest));
}

void Settings::setDefaultZoom(int percent) {
    store->setValue(defaultZoomKey, percent);
}

void Settings::restoreDefaultPreferences() {
    // Only the preference keys go; recent maps, window state, export choices and key overrides
    // stay.
    for (const QString& key : {gridColourKey, gridOpacityKey, impassableTintKey, selectionColourKey,
                               recoveryKey, defaultZoomKey})
        store->remove(key);
}

QStringList Settings::keyOverrides() const {
    const QVariant value = store->value(keysKey);
    if (!value.isValid())
        return {};
    // A list of one line can come back from the file as a plain string, so a string is taken as a
    // list of one.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList();
    if (value.typeId() == QMetaType::QString)
        return {value.toString()};
    reportBadValue(keysKey, value, "a list of action=keys lines");
    return {};
}

void Settings::setKeyOverrides(const QStringList& lines) {
    // An empty list removes the key instead of storing it, so the next read takes the missing-key
    // path and gives an empty list.
    if (lines.isEmpty())
        store->remove(keysKey);
    else
        store->setValue(keysKey, lines);
}

void Settings::sync() {
    store->sync();
}
