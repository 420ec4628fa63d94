#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

class QSettings;

// The program's one home for what it keeps between runs: the names its settings file and
// data folder go by, every settings key, and the move of both from where older versions kept
// them. A value that a hand-edited file spoiled reads as its default, with a trace line on
// the error stream, never as a failure.
//
// Files: ~/.config/kvmapmaker/kvmapmaker.conf (settings) and ~/.local/share/kvmapmaker/
// (the generated demo tree, recovery copies).
class Settings {
public:
    static const QString organisationName;
    static const QString applicationName;
    // The folder name under the user's data folder.
    static const QString folderName;
    static constexpr int recentMapCapacity = 4;

    // Gives the application the names every settings object of the program uses.
    static void useNames();
    // ~/.local/share/kvmapmaker (or the XDG data home's kvmapmaker); empty without a home.
    static QString dataFolder();
    // Where a generated demo tree goes, inside the data folder.
    static QString demoFolder();
    // ~/.cache/kvmapmaker (or the XDG cache home's kvmapmaker): what can be made again.
    static QString cacheFolder();

    // Moves the settings file and data folder of older versions (kept under "Local
    // AppWizard-Generated Applications") to their present places, once: nothing is moved
    // over what is already there. Remembered paths into the old data folder are rewritten.
    // Returns what it did, a line per move, for the trace.
    static QStringList moveFromOldLocation();
    static QStringList moveFromOldLocation(const QString& configHome, const QString& dataHome);

    // The user's settings.
    Settings();
    // Settings kept in an INI file of their own (tests, tools).
    explicit Settings(const QString& iniFile);
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    struct RecentMap {
        QString path;
        // The data tree the map was opened in; empty for entries of older versions.
        QString dataTree;
        bool operator==(const RecentMap&) const = default;
    };
    QList<RecentMap> recentMaps() const;
    void setRecentMaps(const QList<RecentMap>& maps);

    // The data tree used last by an editor started outside one.
    QString dataTree() const;
    void setDataTree(const QString& folder);

    QByteArray windowGeometry() const;
    void setWindowGeometry(const QByteArray& state);
    QByteArray dockLayout() const;
    void setDockLayout(const QByteArray& state);

    // The map view's zoom in percent; `fallback` when none (or no number) was saved.
    int zoom(int fallback) const;
    void setZoom(int percent);

    // Whether the Read Me box is shown at start ("Do not show again" clears it).
    bool showReadMe() const;
    void setShowReadMe(bool show);

    // The choices of the last Export As Image, offered again the next time.
    struct ImageExportChoice {
        bool grid = false;
        bool walk = false;
        bool labels = false;
        double scale = 1.0;
        bool visibleArea = false;
        QString format = QStringLiteral("png"); // "png" or "bmp"
        QString folder;
        bool operator==(const ImageExportChoice&) const = default;
    };
    static constexpr double smallestExportScale = 0.05;
    static constexpr double largestExportScale = 8.0;
    ImageExportChoice imageExport() const;
    void setImageExport(const ImageExportChoice& choice);

    // Preferences (Edit > Preferences). Each reads as its default when missing or spoiled.
    static const QColor defaultGridColour;
    // Seconds between recovery copies; 0 writes none.
    static constexpr int defaultRecoverySeconds = 60;
    static constexpr int shortestRecoverySeconds = 30;
    static constexpr int longestRecoverySeconds = 600;
    static constexpr int defaultViewZoom = 100;
    QColor gridColour() const;
    void setGridColour(const QColor& colour);
    // The light dashes of the selection's outline.
    static const QColor defaultSelectionColour;
    QColor selectionColour() const;
    void setSelectionColour(const QColor& colour);
    // Percent of the grid colour shown over the tiles.
    static constexpr int defaultGridOpacity = 100;
    static constexpr int lowestGridOpacity = 10;
    int gridOpacity() const;
    void setGridOpacity(int percent);
    // The impassable markers' colour; an invalid colour (the default) keeps their own.
    QColor impassableTint() const;
    void setImpassableTint(const QColor& colour);
    int recoverySeconds() const;
    void setRecoverySeconds(int seconds);
    // The zoom of a view that has none of its own saved (a first start), in percent.
    int defaultZoom() const;
    void setDefaultZoom(int percent);
    // Puts every preference above back to its default.
    void restoreDefaultPreferences();

    // Keys the person gave commands in place of the table's, as lines "action=keys".
    QStringList keyOverrides() const;
    void setKeyOverrides(const QStringList& lines);

    // Writes pending changes to disk now.
    void sync();

private:
    // The stored value when it has `type`, else nothing (and a trace line when it is there).
    QVariant typed(const QString& key, QMetaType::Type type, const char* expected) const;
    QString text(const QString& key) const;
    QByteArray bytes(const QString& key) const;
    bool flag(const QString& key, bool fallback) const;
    // A number in [lowest, highest], else `fallback` (with a trace line when one was there).
    double number(const QString& key, double fallback, double lowest, double highest) const;
    QColor colour(const QString& key, const QColor& fallback) const;
    void reportBadValue(const QString& key, const QVariant& value, const char* expected) const;

    std::unique_ptr<QSettings> store;
};
