#include "app/CommandIds.h"
#include "app/dialogs/MapObjectDialogs.h"
#include "editor/MapLink.h"
#include "tests/app/ShellTestSupport.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>

namespace shelltest {
namespace {

using L = CDlgLinkSrc;
using C = CDlgMapObject;

class DlgEndToEndTest : public ShellFixture {
protected:
    void clickToolButton(int commandId) {
        QWidget* button = frame->toolBar()->widgetForAction(frame->action(commandId));
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Alt+click at `point`; the chooser, then the dialog it opens, are worked by `inChooser`
    // and `inDialog` from inside their own event loops.
    void altClick(QPoint point, const std::function<void()>& inChooser,
                  const std::function<void()>& inLink) {
        UiTestDriver::onNextModal([&, inChooser, inLink](QWidget* chooser) {
            EXPECT_EQ(chooser, &dialogs().chooser);
            UiTestDriver::onNextModal([&, inLink](QWidget* link) {
                EXPECT_EQ(link, &dialogs().link);
                inLink();
            });
            inChooser();
        });
        QTest::mouseClick(view, Qt::LeftButton, Qt::AltModifier, point);
    }

    static void click(UiDialog& dialog, int id) {
        if (QCheckBox* box = dialog.checkBox(id))
            UiTestDriver::clickCheckBox(box);
        else
            UiTestDriver::clickButton(dialog.button(id));
    }

    MapObjectDialogs& dialogs() { return view->mapObjectDialogs(); }
};

// The chooser is the one the view installed on the map screen at start-up.
TEST_F(DlgEndToEndTest, ALinkMadeByAltClickIsSavedAndFoundAgainAfterOpening) {
    const QPoint point(260, 180);
    const QPoint tile = tileAt(point);
    altClick(
        point,
        [&] {
            EXPECT_EQ(dialogs().chooser.controlText(C::linkButtonId), "Create Link");
            EXPECT_FALSE(dialogs().chooser.isControlEnabled(C::deleteButtonId));
            click(dialogs().chooser, C::linkButtonId);
        },
        [&] {
            UiTestDriver::typeInto(dialogs().link.edit(L::linkNameId), "Gate");
            UiTestDriver::typeInto(dialogs().link.edit(L::toMapId), "town2");
            UiTestDriver::typeInto(dialogs().link.edit(L::toLinkId), "south");
            click(dialogs().link, L::fountainBoxId);
            UiTestDriver::chooseComboEntry(dialogs().link.comboBox(L::fountainListId), 3);
            click(dialogs().link, L::maxLevelBoxId);
            UiTestDriver::typeInto(dialogs().link.edit(L::maxLevelId), "40");
            UiTestDriver::clickButton(dialogs().link.button(UiDialog::okId));
        });
    testing::internal::CaptureStdout();
    MapLink* made = editor->getMapLink(tile.x(), tile.y());
    testing::internal::GetCapturedStdout();
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->linkName, "Gate");

    const QString path = QDir(QString::fromStdString(dataTree())).filePath("Maps/dialog-link.map");
    QFile::remove(path);
    answerer().queueFileChoice(path);
    clickToolButton(CommandIds::saveMap);
    ASSERT_TRUE(QFile::exists(path));

    testing::internal::CaptureStdout();
    editor->createMap(100, 100, 1);
    ASSERT_EQ(editor->getMapLink(tile.x(), tile.y()), nullptr);
    testing::internal::GetCapturedStdout();
    app->document()->markClean();
    answerer().queueFileChoice(path);
    clickToolButton(CommandIds::openMapFile);
    EXPECT_TRUE(answerer().messages().empty());

    altClick(
        point,
        [&] {
            EXPECT_EQ(dialogs().chooser.controlText(C::linkButtonId), "Modify Link");
            EXPECT_TRUE(dialogs().chooser.isControlEnabled(C::deleteButtonId));
            EXPECT_FALSE(dialogs().chooser.isControlEnabled(C::monsterButtonId));
            click(dialogs().chooser, C::linkButtonId);
        },
        [&] {
            CDlgLinkSrc& link = dialogs().link;
            EXPECT_EQ(link.controlText(L::linkNameId), "Gate");
            EXPECT_EQ(link.controlText(L::toMapId), "town2");
            EXPECT_EQ(link.controlText(L::toLinkId), "south");
            EXPECT_TRUE(link.isChecked(L::fountainBoxId));
            EXPECT_EQ(link.curSel(L::fountainListId), 3);
            EXPECT_TRUE(link.isChecked(L::maxLevelBoxId));
            EXPECT_EQ(link.controlText(L::maxLevelId), "40");
            EXPECT_FALSE(link.isChecked(L::minLevelBoxId));
            UiTestDriver::clickButton(link.button(UiDialog::cancelId));
        });
    QFile::remove(path);
}

} // namespace
} // namespace shelltest
