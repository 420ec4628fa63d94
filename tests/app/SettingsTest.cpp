/*
 * Checks Settings against a config file in a temporary directory. One object writes values and a
 * second one opened on the same path reads them back. Values stored in the wrong shape read as
 * their defaults. moveFromOldLocation carries an older config and data layout into the new one
 * exactly once, rewriting stored paths that pointed into the old data folder.
 */
#include "app/Settings.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Makes the parent folders first. A failed ASSERT_TRUE here leaves only this helper, not the
// calling test.
void writeText(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// A file that cannot be opened reads as an empty array, so a missing file never equals non-empty
// content.
QByteArray readText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(SettingsTest, ValuesRoundTripAndRecentMapsKeepTheirDataTree) {
    QTemporaryDir dir;
    const QString file = dir.filePath("kvmapmaker.conf");
    {
        // The writer lives only in this block, so it is gone before the second object opens the
        // same file.
        Settings settings(file);
        EXPECT_TRUE(settings.showReadMe()) << "shown until asked not to";
        settings.setShowReadMe(false);
        settings.setDataTree("/games/kv");
        settings.setWindowGeometry(QByteArray("\x01\x02", 2));
        // Five maps are stored. The second has an empty data tree, which must survive as empty.
        settings.setRecentMaps({{"/maps/a.map", "/games/kv"},
                                {"/maps/b.map", {}},
                                {"/maps/c.map", "/demo"},
                                {"/maps/d.map", "/demo"},
                                {"/maps/e.map", "/demo"}});
    }
    // A fresh object on the same path sees only what reached the file.
    Settings again(file);
    EXPECT_FALSE(again.showReadMe());
    EXPECT_EQ(again.dataTree(), "/games/kv");
    EXPECT_EQ(again.windowGeometry(), QByteArray("\x01\x02", 2));
    const QList<Settings::RecentMap> expected = {{"/maps/a.map", "/games/kv"},
                                                 {"/maps/b.map", {}},
                                                 {"/maps/c.map", "/demo"},
                                                 {"/maps/d.map", "/demo"}};
    // The fifth entry is dropped and the order is kept.
    EXPECT_EQ(again.recentMaps(), expected) << "four at most";
}

// A hand-edited file with values of the wrong shape reads as the defaults.
TEST(SettingsTest, BadStoredValuesFallBackToTheirDefaults) {
    QTemporaryDir dir;
    const QString file = dir.filePath("kvmapmaker.conf");
    // "one, two" and "x, y" read back as lists rather than strings, "perhaps" is no boolean, and
    // geometry is plain text instead of the @ByteArray form that docks uses.
    writeText(file, "[General]\n"
                    "dataFolder=one, two\n"
                    "[MainFrame]\n"
                    "geometry=not a saved state\n"
                    "docks=@ByteArray(ab)\n"
                    "[ReadMe]\n"
                    "show=perhaps\n"
                    "[Recent%20File%20List]\n"
                    "File1=/maps/a.map\n"
                    "File2=x, y\n"
                    "Tree1=@ByteArray(zz)\n");
    Settings settings(file);
    EXPECT_TRUE(settings.showReadMe());
    EXPECT_TRUE(settings.dataTree().isEmpty());
    EXPECT_TRUE(settings.windowGeometry().isEmpty());
    // The docks value is in byte-array form, so it is kept while geometry falls back.
    EXPECT_EQ(settings.dockLayout(), QByteArray("ab"));
    // File2 is dropped whole, while File1 stays with an empty tree because Tree1 is not text.
    const QList<Settings::RecentMap> expected = {{"/maps/a.map", {}}};
    EXPECT_EQ(settings.recentMaps(), expected);
}

TEST(SettingsTest, OldLocationMovesOnceWithItsPathsRewritten) {
    QTemporaryDir home;
    const QString config = home.filePath("config");
    const QString data = home.filePath("data");
    const QString oldData = data + "/Local AppWizard-Generated Applications/KVMapMaker";
    writeText(oldData + "/demo-data/support/korrin.cfg", "config");
    writeText(oldData + "/recovery/copy.map", "copy");
    writeText(config + "/Local AppWizard-Generated Applications/KVMapMaker.conf",
              ("[General]\ndataFolder=" + oldData +
               "/demo-data\n"
               "[Recent%20File%20List]\nFile1=" +
               oldData +
               "/demo-data/Maps/town.map\n"
               "File2=/elsewhere/b.map\n")
                  .toUtf8());
    // Something already in the new place is never replaced.
    writeText(data + "/kvmapmaker/recovery/own.map", "own");

    // The returned list reports what was moved, here two entries.
    const QStringList done = Settings::moveFromOldLocation(config, data);
    EXPECT_EQ(done.size(), 2) << done.join('\n').toStdString();
    const QString newData = data + "/kvmapmaker";
    EXPECT_EQ(readText(newData + "/demo-data/support/korrin.cfg"), "config");
    // The existing file in the new recovery folder is kept, and the old recovery copy stays in the
    // old place.
    EXPECT_EQ(readText(newData + "/recovery/own.map"), "own");
    EXPECT_TRUE(QFile::exists(oldData + "/recovery/copy.map")) << "left where it was";

    // The moved config lands in a kvmapmaker folder under the config root.
    Settings moved(config + "/kvmapmaker/kvmapmaker.conf");
    EXPECT_EQ(moved.dataTree(), newData + "/demo-data");
    ASSERT_EQ(moved.recentMaps().size(), 2);
    EXPECT_EQ(moved.recentMaps()[0].path, newData + "/demo-data/Maps/town.map");
    // A path outside the old data folder is carried over unchanged.
    EXPECT_EQ(moved.recentMaps()[1].path, "/elsewhere/b.map");
    EXPECT_FALSE(QFile::exists(config + "/Local AppWizard-Generated Applications"));

    // With the old config gone, a second call finds nothing to move.
    EXPECT_TRUE(Settings::moveFromOldLocation(config, data).isEmpty()) << "once";
}
