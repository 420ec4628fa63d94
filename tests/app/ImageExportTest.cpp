// File > Export As Image: the same pictures as `kvmap render` of the saved map, the choices
// remembered, the whole map or the part the view shows.
#include "tests/app/ShellTestSupport.h"

#include "app/ExportImageDialog.h"
#include "app/ImageExport.h"
#include "editor/MapLink.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QImage>
#include <QProcess>
#include <QRadioButton>
#include <QTimer>

using namespace shelltest;

namespace {

// One combination of the export options. Its fields feed both the in-app export choice and the
// kvmap command-line flags, so both sides render the same picture.
struct ExportCase {
    const char* name;
    bool grid;
    bool walk;
    bool labels;
    double scale;
    const char* format;
};

// Together these cases cover both formats, each overlay alone and all three together, and the
// scales 1, 0.5 and 0.25.
constexpr ExportCase kCases[] = {
    {"plain png", false, false, false, 1.0, "png"},
    {"plain bmp", false, false, false, 1.0, "bmp"},
    {"grid and labels", true, false, true, 1.0, "png"},
    {"walk tint", false, true, false, 1.0, "png"},
    {"everything at half scale", true, true, true, 0.5, "png"},
    {"grid bmp at quarter scale", true, false, false, 0.25, "bmp"},
};

class ImageExportTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // The folder is named after the process id and emptied first, so files from an earlier run
        // are never read as this run's output.
        folder = fs::temp_directory_path() / ("kv-export-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        makeSmallMapWithObjects();
    }

    void TearDown() override {
        fs::remove_all(folder);
        ShellFixture::TearDown();
    }

    // A map that shows every option: houses on grass, a link, a monster source, a treasure.
    void makeSmallMapWithObjects() {
        testing::internal::CaptureStdout();
        editor->createMap(50, 50, 1);
        editor->fillMap();
        testing::internal::GetCapturedStdout();
        // Places tile set 171, shape 0 in six columns (3 to 8) along view height 300, then adds
        // one object of each kind the export can show.
        chooseTile(171, 0);
        testing::internal::CaptureStdout();
        for (int col = 3; col < 9; ++col)
            editor->placeTile(col * MapEditor::tileWidth + 50, 300, MapEditor::placeQuietly);
        editor->addMapLink(new MapLink(4, 6, "Gate", "town", "south"));
        editor->setMonsterSource(8, 10, "orc", 3);
        editor->setTreasure(6, 12, 7);
        editor->refreshImpassables();
        testing::internal::GetCapturedStdout();
    }

    // saveMap reports success as 1. The path is handed to kvmap, so both renderers start from the
    // same saved file.
    std::string savedMap() {
        const std::string path = (folder / "probe.map").string();
        testing::internal::CaptureStdout();
        EXPECT_EQ(editor->saveMap(path.c_str()), 1);
        testing::internal::GetCapturedStdout();
        return path;
    }

    // Runs the kvmap tool's render subcommand on the saved map, with one flag per option in the
    // case. It waits up to 120 seconds and prints kvmap's error output if the exit code is not
    // zero. The returned image is whatever kvmap wrote to kvmap.<format>.
    QImage kvmapRender(const std::string& map, const ExportCase& options) {
        const QString out =
            QString::fromStdString((folder / "kvmap.").string()) + QLatin1String(options.format);
        QStringList args{"--data", QString::fromStdString(dataTree()),
                         "render", QString::fromStdString(map),
                         "-o",     out};
        if (options.grid)
            args << "--grid";
        if (options.walk)
            args << "--walk";
        if (options.labels)
            args << "--labels";
        args << "--scale" << QString::number(options.scale);
        QProcess kvmap;
        kvmap.start(QString::fromStdString(
                        (fs::path(KV_BINARY_DIR) / "tools" / "kvmap" / "kvmap").string()),
                    args);
        EXPECT_TRUE(kvmap.waitForFinished(120000));
        EXPECT_EQ(kvmap.exitCode(), 0) << kvmap.readAllStandardError().toStdString();
        return QImage(out);
    }

    static Settings::ImageExportChoice choiceOf(const ExportCase& options) {
        Settings::ImageExportChoice choice;
        choice.grid = options.grid;
        choice.walk = options.walk;
        choice.labels = options.labels;
        choice.scale = options.scale;
        choice.format = QString::fromLatin1(options.format);
        return choice;
    }

    // Writes through ImageExport directly, with no dialog. On failure the error text is printed
    // with the check, and the returned image is null.
    QImage exported(const Settings::ImageExportChoice& choice) {
        const QString path = QString::fromStdString((folder / "export.").string()) + choice.format;
        QString error;
        EXPECT_TRUE(ImageExport(*resources, frame).write(choice, path, error))
            << error.toStdString();
        return QImage(path);
    }

    // Both pictures in 16 bits: BMP readers widen 5- and 6-bit components in their own ways.
    static QImage comparable(const QImage& picture) {
        // RGB16 keeps 5, 6 and 5 bits per component, so small differences in how BMP readers widen
        // those components disappear before the comparison.
        return picture.convertToFormat(QImage::Format_RGB16);
    }

    fs::path folder;
};

TEST_F(ImageExportTest, TheExportIsKvmapRenderOfTheSavedMapForEveryOptionCombination) {
    const std::string map = savedMap();
    // The grid switch and the label count are read before any export, so the test can show that
    // exporting with grid or labels leaves the view as it was.
    const bool gridShown = editor->getShowGrid() != 0;
    const int labelCount = static_cast<int>(editor->getMap()->getLabels().size());
    for (const ExportCase& options : kCases) {
        SCOPED_TRACE(options.name);
        const QImage ours = exported(choiceOf(options));
        const QImage theirs = kvmapRender(map, options);
        ASSERT_FALSE(ours.isNull());
        // Sizes are compared first, so a mismatch is reported as a size rather than as a bare
        // failed pixel comparison.
        ASSERT_EQ(ours.size(), theirs.size());
        EXPECT_TRUE(comparable(ours) == comparable(theirs));
    }
    EXPECT_EQ(editor->getShowGrid() != 0, gridShown) << "the view keeps its grid switch";
    EXPECT_EQ(static_cast<int>(editor->getMap()->getLabels().size()), labelCount)
        << "labels made for a picture are gone with it";
}

// The visible area is the part of the whole picture the view shows, wherever it is scrolled.
TEST_F(ImageExportTest, TheVisibleAreaIsThatPartOfTheWholePicture) {
    const ExportCase options = {"grid", true, false, false, 1.0, "png"};
    const QImage whole = kvmapRender(savedMap(), options);
    NYM_MapView* mapView = editor->getMapView();
    NYM_IsoMap* map = editor->getMap();
    // The origin is where the view's point (0, 0) lands in the whole picture. Horizontally it is
    // half a tile width. Vertically it is the picture height minus the map's lower extent, the
    // larger of half the tile rows' height and half the cell rows' height.
    const int originX = map->getTileWidth() / 2;
    const int mapBottom = std::max(map->getTileRows() * map->getTileHeight() / 2,
                                   map->getCellRows() * map->getCellHeight() / 2);
    const int originY = whole.height() - mapBottom;
    for (const QPoint scroll : {QPoint(0, 0), QPoint(400, 300)}) {
        SCOPED_TRACE(testing::Message() << "scrolled to " << scroll.x() << "," << scroll.y());
        // scrollBy takes a distance, so the current scroll is subtracted to reach the target. The
        // crop below reads the scroll back afterwards, so it also holds if the view stops short.
        mapView->scrollBy(scroll.x() - mapView->getScrollX(), scroll.y() - mapView->getScrollY());
        Settings::ImageExportChoice choice = choiceOf(options);
        choice.visibleArea = true;
        const QImage part = exported(choice);
        ASSERT_EQ(part.size(), QSize(mapView->visibleWidth(), mapView->visibleHeight()));
        const QImage expected =
            whole.copy(mapView->getScrollX() + originX, mapView->getScrollY() + originY,
                       part.width(), part.height());
        EXPECT_TRUE(comparable(part) == comparable(expected));
    }
}

// The command opens its dialog with the last choices; Ctrl+Shift+E opens it too.
TEST_F(ImageExportTest, TheDialogRemembersItsChoicesAndWritesTheChosenFile) {
    const QString path = QString::fromStdString((folder / "village.png").string());
    answerer().queueFileChoice(path);
    // onCommand blocks while the modal dialog runs, so the dialog is driven from a zero-delay
    // timer that fires inside the dialog's event loop. The ASSERT inside the lambda ends only the
    // lambda.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<ExportImageDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->labelsBox()->setChecked(true);
        dialog->gridBox()->setChecked(false);
        dialog->scaleBox()->setValue(0.5);
        dialog->accept();
    });
    frame->onCommand(CommandIds::exportImage);
    const QImage written(path);
    ASSERT_FALSE(written.isNull());
    // A labels-only export at scale 1 gives the full width. The dialog chose scale 0.5, so the
    // written file is half as wide, allowing one pixel for rounding.
    const QImage full = exported(choiceOf({"full", false, false, true, 1.0, "png"}));
    EXPECT_NEAR(written.width(), full.width() / 2, 1);

    bool shownAgain = false;
    QTimer::singleShot(0, [&shownAgain] {
        auto* dialog = qobject_cast<ExportImageDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // The second opening must show the choices made in the first, with the whole-map option
        // selected.
        shownAgain = dialog->labelsBox()->isChecked() && !dialog->gridBox()->isChecked() &&
                     dialog->scaleBox()->value() == 0.5 && dialog->wholeMapButton()->isChecked();
        dialog->reject();
    });
    // The dialog is rejected, so no file is asked for. No queued file answer remains, which shows
    // the first export used the queued path.
    QTest::keyClick(view, Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(shownAgain);
    EXPECT_EQ(answerer().pendingFileAnswers(), 0);
}

} // namespace
