// View > History: every step named as the Edit menu names it, the present one selected, the
// saved one marked; a click goes to any step and gives exactly that step's map.
#include "tests/app/ShellTestSupport.h"

#include "app/HistoryDock.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>

using namespace shelltest;

namespace {

class HistoryDockTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        dock = frame->findChild<HistoryDock*>();
        ASSERT_NE(dock, nullptr);
        dock->show();
        settle();
    }

    void TearDown() override {
        dock->hide();
        ShellFixture::TearDown();
    }

    QListWidget* rows() const { return dock->list(); }

    QStringList rowTexts() const {
        QStringList texts;
        for (int row = 0; row < rows()->count(); ++row)
            texts << rows()->item(row)->text();
        return texts;
    }

    void clickRow(int row) {
        const QRect place = rows()->visualItemRect(rows()->item(row));
        QTest::mouseClick(rows()->viewport(), Qt::LeftButton, {}, place.center());
    }

    // Paints `count` strokes on different tiles; the map's bytes before the first and after
    // each.
    std::vector<QByteArray> paintSteps(int count) {
        std::vector<QByteArray> files{mapBytes()};
        for (int step = 0; step < count; ++step) {
            chooseTile(1, 20 + step);
            QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(80 + 40 * step, 120 + 12 * step));
            files.push_back(mapBytes());
        }
        return files;
    }

    // The Edit menu's name of the step Undo would take back now.
    QString undoMenuName() const {
        QString text = frame->action(CommandIds::undo)->text();
        text = text.left(text.indexOf(QLatin1Char('\t')));
        return text.mid(QStringLiteral("&Undo ").size());
    }

    HistoryDock* dock = nullptr;
};

TEST_F(HistoryDockTest, ItIsInTheViewMenuAndListsEveryStepAsTheEditMenuNamesIt) {
    QMenu* viewMenu = nullptr;
    for (QAction* action : frame->menuBar()->actions())
        if (action->text() == QLatin1String("&View"))
            viewMenu = action->menu();
    ASSERT_NE(viewMenu, nullptr);
    EXPECT_TRUE(viewMenu->actions().contains(dock->toggleViewAction()));

    EXPECT_EQ(rowTexts(), QStringList{HistoryDock::startText + HistoryDock::savedMark});
    paintSteps(2);
    testing::internal::CaptureStdout();
    editor->fillMapAsStep();
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(rows()->count(), 4);
    EXPECT_EQ(rows()->currentRow(), 3);
    EXPECT_EQ(rows()->item(3)->text(), undoMenuName());
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(rows()->currentRow(), 2) << "the dock follows Undo from the keyboard";
    EXPECT_EQ(rows()->item(2)->text(), undoMenuName());
    EXPECT_EQ(rows()->count(), 4) << "the redo side stays listed";
}

// Ten steps back by one click and forward again, each click landing on exactly the file of
// its step; a new action then drops the redo rows.
TEST_F(HistoryDockTest, AClickGoesToThatStepExactly) {
    const std::vector<QByteArray> files = paintSteps(10);
    ASSERT_EQ(rows()->count(), 11);
    for (const int row : {0, 7, 3, 10, 1, 5}) {
        SCOPED_TRACE(row);
        clickRow(row);
        EXPECT_EQ(rows()->currentRow(), row);
        EXPECT_EQ(resources->document().history().undoCount(), static_cast<std::size_t>(row));
        EXPECT_TRUE(mapBytes() == files[static_cast<std::size_t>(row)]);
    }
    EXPECT_TRUE(view->hasFocus()) << "the keyboard stays with the map";
    chooseTile(1, 20);
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(300, 300));
    EXPECT_EQ(rows()->count(), 7);
    EXPECT_EQ(rows()->currentRow(), 6);
}

// The row that matches the saved file carries the mark, and loses it when that state can no
// longer come back.
TEST_F(HistoryDockTest, TheSavedStepIsMarked) {
    paintSteps(3);
    const QString path =
        QString::fromStdString((fs::temp_directory_path() / "kv-history-dock.map").string());
    answerer().queueFileChoice(path);
    frame->onCommand(CommandIds::saveAs);
    EXPECT_TRUE(rows()->item(3)->text().endsWith(HistoryDock::savedMark));
    clickRow(1);
    EXPECT_TRUE(app->document()->isModified());
    EXPECT_TRUE(rows()->item(3)->text().endsWith(HistoryDock::savedMark));
    clickRow(3);
    EXPECT_FALSE(app->document()->isModified());
    clickRow(2);
    chooseTile(1, 20);
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(300, 300));
    for (const QString& text : rowTexts())
        EXPECT_FALSE(text.endsWith(HistoryDock::savedMark)) << text.toStdString();
    QFile::remove(path);
}

} // namespace
