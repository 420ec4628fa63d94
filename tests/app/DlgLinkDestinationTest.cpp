#include "app/dialogs/CDlgLinkSrc.h"
#include "editor/MapFileImage.h"
#include "editor/MapLink.h"
#include "engine/pack/CompressedFile.h"
#include "tests/app/DlgTestSupport.h"

#include <QComboBox>
#include <QDir>
#include <QTemporaryDir>

#include <filesystem>
#include <tuple>

namespace {

using namespace dlgtest;
using L = CDlgLinkSrc;

constexpr int col = 7;
constexpr int row = 9;

// The Link dialog's destination choosers on maps written into the tree's Maps folder.
class DlgLinkDestinationTest : public DialogFixture {
protected:
    void TearDown() override {
        for (const QString& made : madeFiles)
            QFile::remove(made);
        DialogFixture::TearDown();
    }

    QString mapsPath(const QString& name) {
        const QString path = QDir::current().filePath("Maps/" + name);
        madeFiles.push_back(path);
        return path;
    }

    void writeMap(const QString& name,
                  const std::vector<std::tuple<int, int, const char*>>& links) {
        MapFileImage image;
        image.reset(60, 60);
        for (const auto& [linkCol, linkRow, linkName] : links)
            image.links.push_back(
                std::make_unique<MapLink>(linkCol, linkRow, linkName, "elsewhere", "1"));
        CompressedFile out(static_cast<int>(image.payloadSize()));
        ASSERT_TRUE(image.write(out));
        ASSERT_NE(out.compressAndFlush(QFile::encodeName(mapsPath(name)).constData()), 0);
    }

    void writeDamaged(const QString& name) {
        QFile file(mapsPath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a map at all");
    }

    void runOnTile(const std::function<void()>& steps) {
        const SelectedObjectCell cell = select(col, row);
        drive(
            dialog, [&] { dialog.runFor(*editor, cell); }, steps);
    }

    QStringList entries(int id) const {
        QStringList texts;
        for (int k = 0; k < dialog.itemCount(id); ++k)
            texts << dialog.itemText(id, k);
        return texts;
    }

    // Picks entry `position` of the link list with the keyboard, as a person would.
    void chooseLink(int position) {
        QComboBox* combo = dialog.comboBox(L::toLinkId);
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Home, Qt::ControlModifier);
        combo->setCurrentIndex(-1);
        for (int k = 0; k <= position; ++k)
            QTest::keyClick(combo, Qt::Key_Down);
    }

    MapLink* link() { return editor->getMapLink(col, row); }

    CDlgLinkSrc dialog;
    std::vector<QString> madeFiles;
};

// The map list holds the file names of Maps/ (a damaged map too); the link list follows the
// map field, typed in any case and without ".map", and shows each link's number, name and
// tile while the field takes what names the link: its name, or its number when the name is
// empty or an earlier link answers to it.
TEST_F(DlgLinkDestinationTest, TheListsFollowTheMapAndChoosingPutsWhatNamesTheLink) {
    writeMap("dest-a.map", {{3, 4, "South"}, {10, 12, ""}, {5, 5, "SOUTH"}, {7, 8, "North"}});
    writeMap("dest-b.map", {{2, 2, "Gate"}});
    writeDamaged("dest-bad.map");
    runOnTile([&] {
        const QStringList maps = entries(L::toMapId);
        for (const char* name : {"dest-a.map", "dest-b.map", "dest-bad.map"})
            EXPECT_TRUE(maps.contains(name)) << name;
        EXPECT_TRUE(std::is_sorted(maps.begin(), maps.end()));
        EXPECT_EQ(entries(L::toLinkId), QStringList());

        type(dialog, L::toMapId, "DEST-A");
        EXPECT_EQ(entries(L::toLinkId), (QStringList{"1  South  (3, 4)", "2  (10, 12)",
                                                     "3  SOUTH  (5, 5)", "4  North  (7, 8)"}));
        const QString named[] = {"South", "2", "3", "North"};
        for (int position = 0; position < 4; ++position) {
            chooseLink(position);
            EXPECT_EQ(dialog.controlText(L::toLinkId), named[position]) << position;
        }

        type(dialog, L::toMapId, "dest-b.map");
        EXPECT_EQ(entries(L::toLinkId), QStringList{"1  Gate  (2, 2)"});
        EXPECT_EQ(dialog.controlText(L::toLinkId), "North") << "the field keeps its text";
        for (const char* nothing : {"dest-bad.map", "nowhere"}) {
            type(dialog, L::toMapId, nothing);
            EXPECT_EQ(entries(L::toLinkId), QStringList()) << nothing;
        }

        type(dialog, L::linkNameId, "Gate");
        type(dialog, L::toMapId, "DEST-A");
        type(dialog, L::toLinkId, "4");
        pressOk(dialog);
    });
    ASSERT_NE(link(), nullptr);
    EXPECT_STREQ(link()->toMap, "DEST-A") << "stored as typed";
    EXPECT_STREQ(link()->toLink, "4") << "a typed number stays a number";

    // Opening again shows the stored texts and the stored map's links.
    runOnTile([&] {
        EXPECT_EQ(dialog.controlText(L::toMapId), "DEST-A");
        EXPECT_EQ(dialog.controlText(L::toLinkId), "4");
        EXPECT_EQ(dialog.itemCount(L::toLinkId), 4);
        dialog.endDialog(UiDialog::cancelId);
    });
}

// Typed text is never completed from the lists.
TEST_F(DlgLinkDestinationTest, TypedTextIsKeptAsTyped) {
    writeMap("dest-long-name.map", {{3, 4, "Southern Gate"}});
    runOnTile([&] {
        type(dialog, L::toMapId, "dest-long");
        type(dialog, L::toLinkId, "South");
        EXPECT_EQ(dialog.controlText(L::toMapId), "dest-long");
        EXPECT_EQ(dialog.controlText(L::toLinkId), "South");
        type(dialog, L::toMapId, "dest-long-name");
        type(dialog, L::toLinkId, "1");
        EXPECT_EQ(dialog.controlText(L::toLinkId), "1");
        pressOk(dialog);
    });
    ASSERT_NE(link(), nullptr);
    EXPECT_STREQ(link()->toMap, "dest-long-name");
    EXPECT_STREQ(link()->toLink, "1");
}

// Without a Maps folder the lists stay empty and the dialog works as before.
TEST_F(DlgLinkDestinationTest, NoMapsFolderLeavesTheListsEmpty) {
    const std::filesystem::path tree = std::filesystem::current_path();
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    std::filesystem::current_path(empty.path().toStdString());
    runOnTile([&] {
        EXPECT_EQ(dialog.itemCount(L::toMapId), 0);
        type(dialog, L::linkNameId, "Gate");
        type(dialog, L::toMapId, "town2");
        EXPECT_EQ(dialog.itemCount(L::toLinkId), 0);
        type(dialog, L::toLinkId, "south");
        pressOk(dialog);
    });
    std::filesystem::current_path(tree);
    ASSERT_NE(link(), nullptr);
    EXPECT_STREQ(link()->toMap, "town2");
    EXPECT_STREQ(link()->toLink, "south");
}

} // namespace
