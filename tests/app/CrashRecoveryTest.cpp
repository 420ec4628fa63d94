// Recovery copies in the running editor: written while the map has unsaved changes, gone
// after a save or a clean state, and offered by the next start after the editor was killed.
#include "app/CrashRecovery.h"
#include "app/CommandIds.h"
#include "app/Settings.h"
#include "app/ui/UiAnswererScope.h"
#include "app/ui/UiQtAnswerer.h"
#include "editor/RecoveryFolder.h"
#include "engine/pack/CompressedFile.h"
#include "tests/app/ShellTestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <csignal>
#include <map>

namespace shelltest {
namespace {

// The killed-editor test expects a fresh map's corner to report kGroundTileSet/kStartShape and an
// edited one kGroundTileSet/kEditedShape, so the two shapes must differ for a recovered edit to be
// told apart from the saved map.
constexpr int kEditedShape = 13;
constexpr int kStartShape = 12;
constexpr int kGroundTileSet = 1;
// The editing child sets this copy period so its copy appears within a fraction of a second rather
// than after the editor's normal period.
constexpr int kChildPeriodMs = 100;
// Bounds every wait on a child process or on a file appearing or vanishing; the editing child also
// sleeps this long after its copy, so the parent's kill always arrives first.
constexpr int kWaitMs = 60000;

// Only files ending in RecoveryFolder::mapSuffix count, so anything else kept in the recovery
// folder never changes the expected number of copies.
QStringList copiesIn(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("*") + RecoveryFolder::mapSuffix}, QDir::Files);
}

// Compares maps by the data CompressedFile decodes rather than by raw file bytes; a file it cannot
// read fails the expectation, which names the path.
QByteArray payloadOf(const QString& path) {
    CompressedFile file(QFile::encodeName(path).toStdString());
    EXPECT_TRUE(file.isValid()) << path.toStdString();
    return QByteArray(reinterpret_cast<const char*>(file.getBuffer()), file.getSize());
}

// The offer names the map's base name, or Untitled for an empty path, and shows only the time when
// the copy is from the same day as now, but the date and time when it is from an earlier day.
TEST(CrashRecoveryOffer, NamesTheMapAndTheTimeOfItsCopy) {
    const QDateTime now(QDate(2026, 12, 13), QTime(18, 30));
    const auto at = [](QDate day, QTime time) { return QDateTime(day, time).toSecsSinceEpoch(); };
    const struct {
        RecoveryInfo info;
        const char* text;
    } cases[] = {
        {{"/home/ann/maps/village.map", at(now.date(), QTime(14, 2))},
         "Recover unsaved changes to village.map from 14:02?"},
        {{"", at(now.date(), QTime(9, 5))}, "Recover unsaved changes to Untitled from 09:05?"},
        {{"/maps/cave.map", at(QDate(2026, 12, 10), QTime(23, 59))},
         "Recover unsaved changes to cave.map from 2026-12-10 23:59?"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CrashRecovery::offerFor(c.info, now), QString::fromLatin1(c.text));
}

// The box a person answers: Recover is the default button, Escape means Later.
TEST(CrashRecoveryOffer, TheQtBoxOffersRecoverDiscardAndLater) {
    // "Escape" is no button text: it tells the callback to press the Escape key instead of
    // clicking, which must answer Later.
    const struct {
        const char* press;
        UiMessageAnswer answer;
    } cases[] = {
        {"&Recover", UiMessageAnswer::Recover},
        {"&Later", UiMessageAnswer::Later},
        {"Discard", UiMessageAnswer::Discard},
        {"Escape", UiMessageAnswer::Later},
    };
    for (const auto& c : cases) {
        UiQtAnswerer answerer;
        QStringList shown;
        QString defaultButton;
        // messageBox blocks in the box's own event loop, so the zero-delay timer runs once the box
        // is up; it records the buttons and the default, then presses the case's button or key.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            for (QAbstractButton* button : box->buttons())
                shown << button->text();
            defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
            if (QString::fromLatin1(c.press) == "Escape") {
                QTest::keyClick(box, Qt::Key_Escape);
                return;
            }
            for (QAbstractButton* button : box->buttons())
                if (button->text() == QString::fromLatin1(c.press))
                    button->click();
        });
        UiMessageRequest request;
        request.caption = CMainFrame::applicationName;
        request.text = QStringLiteral("Recover unsaved changes to village.map from 14:02?");
        request.buttons = UiMessageButtons::RecoverDiscardLater;
        EXPECT_EQ(answerer.messageBox(request), c.answer) << c.press;
        // The order buttons() returns is not what is checked, so the texts are sorted before
        // comparing.
        shown.sort();
        EXPECT_EQ(shown, QStringList({"&Later", "&Recover", "Discard"})) << c.press;
        EXPECT_EQ(defaultButton, "&Recover");
    }
}

// Each test starts from the shell app with an active recovery and, after one period, no copy left
// from an earlier test's map.
class CrashRecoveryTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        recovery = app->crashRecovery();
        ASSERT_NE(recovery, nullptr);
        ASSERT_TRUE(recovery->isActive());
        // The state of an earlier test's map goes first.
        passPeriod();
        ASSERT_FALSE(copyExists());
    }

    // What the timer does once a period has passed, and the writer's work done.
    void passPeriod() {
        settle();
        // The copy is asked for directly rather than waiting for the timer, so the tests do not
        // depend on the period's length.
        recovery->copyIfChanged();
        recovery->waitForWriter();
    }

    bool copyExists() const { return QFileInfo::exists(recovery->copyFile()); }

    void editMap(int shape = kEditedShape) {
        chooseTile(kGroundTileSet, shape);
        frame->onCommand(CommandIds::fillMap);
        ASSERT_TRUE(app->document()->isModified());
    }

    // Queues the path for the file chooser that saveToCurrentFile opens for a map without a path,
    // and drops the save's printed output so it stays out of the test log.
    QString savedMap(const QString& name) {
        const QString path = QDir(scratch.path()).filePath(name);
        answerer().queueFileChoice(path);
        testing::internal::CaptureStdout();
        const bool saved = frame->saveToCurrentFile();
        testing::internal::GetCapturedStdout();
        EXPECT_TRUE(saved);
        return path;
    }

    CrashRecovery* recovery = nullptr;
    // Holds maps these tests save; the folder is removed with the fixture.
    QTemporaryDir scratch;
};

TEST_F(CrashRecoveryTest, ACopyIsWrittenOnlyWhileUnsavedChangesMovedSinceTheLastOne) {
    passPeriod();
    EXPECT_FALSE(copyExists()) << "a clean map has no copy";
    editMap();
    passPeriod();
    ASSERT_TRUE(copyExists());
    // The copy is the map a save of the same state writes.
    const QString saved = QDir(scratch.path()).filePath("same.map");
    testing::internal::CaptureStdout();
    // saveMap is expected to return 1 on success; the saved file is the reference the copy's
    // payload must match.
    ASSERT_EQ(editor->saveMap(QFile::encodeName(saved).constData()), 1);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(payloadOf(recovery->copyFile()), payloadOf(saved));
    // With no change since, no period writes again.
    ASSERT_TRUE(QFile::remove(recovery->copyFile()));
    passPeriod();
    EXPECT_FALSE(copyExists());
    // Filling with the other shape changes the map again, so the next period must write a new
    // copy.
    chooseTile(kGroundTileSet, kStartShape);
    frame->onCommand(CommandIds::fillMap);
    passPeriod();
    EXPECT_TRUE(copyExists());
}

TEST_F(CrashRecoveryTest, ASaveAndAMapReplacedAfterTheAnswerRemoveTheCopy) {
    editMap();
    passPeriod();
    ASSERT_TRUE(copyExists());
    const QString saved = savedMap(QStringLiteral("recovery-save.map"));
    // No period is passed here, so the copy's removal comes from the save itself, not from a later
    // timer tick.
    settle();
    recovery->waitForWriter();
    EXPECT_FALSE(copyExists()) << "the save removes it";

    editMap(kStartShape);
    passPeriod();
    ASSERT_TRUE(copyExists());
    // Opening another map while this one has unsaved changes asks about them; Discard is queued so
    // the open goes ahead and the copy goes with the changes.
    answerer().queueMessageAnswer(UiMessageAnswer::Discard);
    testing::internal::CaptureStdout();
    ASSERT_TRUE(frame->openMapPath(saved));
    testing::internal::GetCapturedStdout();
    settle();
    recovery->waitForWriter();
    EXPECT_FALSE(copyExists()) << "the changes were discarded for another map";
}

// The child processes of the test below. "edit" saves its map, changes it, waits for the
// copy and waits to be killed; "start" is the next start, answers the offer as told and
// reports what it then shows.
constexpr const char* roleVariable = "KV_TEST_RECOVERY_ROLE";
constexpr const char* mapVariable = "KV_TEST_RECOVERY_MAP";
constexpr const char* answerVariable = "KV_TEST_RECOVERY_ANSWER";
constexpr const char* saveVariable = "KV_TEST_RECOVERY_SAVE";
constexpr const char* reportPrefix = "RECOVERY-REPORT ";
// This is reportPrefix followed by copy=written; the parent scans the merged output for it before
// killing the editing child.
constexpr const char* copyWrittenLine = "RECOVERY-REPORT copy=written";

// Writes one prefixed key=value line and flushes at once, so the parent reads it even if the child
// is killed afterwards; the key must hold no '=', while the value may.
void report(const QString& key, const QString& value) {
    std::printf("%s%s=%s\n", reportPrefix, qPrintable(key), qPrintable(value));
    std::fflush(stdout);
}

// The palette pick is made with graphics system 1 selected and 0 is restored afterwards;
// everything printed meanwhile is captured and dropped.
void chooseGroundTile(EditorResources& resources, int shape) {
    testing::internal::CaptureStdout();
    selectGraphicsSystem(1);
    resources.paletteScreen()->showTileSet(kGroundTileSet);
    resources.paletteScreen()->pickPicture(shape, shape);
    selectGraphicsSystem(0);
    testing::internal::GetCapturedStdout();
}

// The short period is set before the app is fetched, and the map is saved before the edit, so the
// copy belongs to a named map whose file on disk keeps the unedited ground.
void runEditingEditor() {
    CrashRecovery::setCopyPeriodMs(kChildPeriodMs);
    CKVMapMakerApp& app = shellApp();
    CMainFrame* frame = app.mainFrame();
    UiAnswererScope scope(answerer());
    answerer().queueFileChoice(qEnvironmentVariable(mapVariable));
    ASSERT_TRUE(frame->saveToCurrentFile());
    chooseGroundTile(*app.editorResources(), kEditedShape);
    frame->onCommand(CommandIds::fillMap);
    ASSERT_TRUE(app.document()->isModified());
    // Polls until the copy exists, then waits for the writer so the file is complete before the
    // parent is told; the long wait after keeps the process alive until the parent's kill arrives.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(app.crashRecovery()->copyFile()), kWaitMs);
    app.crashRecovery()->waitForWriter();
    std::printf("%s\n", copyWrittenLine);
    std::fflush(stdout);
    QTest::qWait(kWaitMs);
}

// Answers are queued before the app is fetched because startup shows its boxes in turn; an answer
// not in the map, such as the empty string, queues nothing for the offer.
void runStartingEditor() {
    static const std::map<QString, UiMessageAnswer> answers = {
        {"Recover", UiMessageAnswer::Recover},
        {"Discard", UiMessageAnswer::Discard},
        {"Later", UiMessageAnswer::Later},
    };
    const auto answer = answers.find(qEnvironmentVariable(answerVariable));
    // The Read Me box comes first.
    answerer().queueMessageAnswer(UiMessageAnswer::Ok);
    if (answer != answers.end())
        answerer().queueMessageAnswer(answer->second);
    CKVMapMakerApp& app = shellApp();
    CMainFrame* frame = app.mainFrame();
    // Every recovery offer shown at startup is reported, so the parent can count exactly one or
    // none.
    for (const UiMessageRequest& message : startupRecord().messages)
        if (message.buttons == UiMessageButtons::RecoverDiscardLater)
            report("offer", message.text);
    // The ground of cell 0 tells whether the recovered edits or the saved map were loaded.
    const CellTiles* corner = app.editorResources()->mapScreen()->cellTilesAt(0);
    report("ground", QString::number(corner->tileSet[0]) + "/" + QString::number(corner->shape[0]));
    report("path", frame->currentMapPath());
    report("modified", app.document()->isModified() ? "yes" : "no");
    if (qEnvironmentVariableIsSet(saveVariable)) {
        UiAnswererScope scope(answerer());
        // The map already has a path, so this save needs no file choice; the copy must then
        // vanish.
        ASSERT_TRUE(frame->saveToCurrentFile());
        QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(app.crashRecovery()->copyFile()), kWaitMs);
        app.crashRecovery()->waitForWriter();
        report("saved", "yes");
    }
}

TEST(CrashRecoveryChild, RunsTheRoleItIsGiven) {
    const QString role = qEnvironmentVariable(roleVariable);
    // Run normally, this test skips; only a child started with a role set does any work.
    if (role.isEmpty())
        GTEST_SKIP() << "runs as a child of KilledEditorsCopy";
    // Any role other than "edit" runs the next start.
    if (role == "edit")
        runEditingEditor();
    else
        runStartingEditor();
}

// Every child of one test shares the temporary home as its data home, so one child's copy is seen
// by the next, and none of them touch the real settings or recovery folder.
class KilledEditorsCopy : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        mapFile = QDir(home.path()).filePath("village.map");
    }

    QProcessEnvironment childEnvironment(const QString& role) const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("KV_TEST_DATA_HOME", home.path());
        environment.insert(roleVariable, role);
        environment.insert(mapVariable, mapFile);
        return environment;
    }

    // Starts this same test binary limited to the child test, with stdout and stderr merged into
    // the one channel the parent reads.
    void startChild(QProcess& child, const QProcessEnvironment& environment) const {
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {"--gtest_filter=CrashRecoveryChild.RunsTheRoleItIsGiven"});
        ASSERT_TRUE(child.waitForStarted());
    }

    // An editor that saved the map, changed it, wrote its copy and was killed.
    void killAnEditorWithEdits() {
        QProcess child;
        startChild(child, childEnvironment("edit"));
        QByteArray output;
        // Reads until the marker arrives, the child stops, or kWaitMs pass with no new output.
        while (!output.contains(copyWrittenLine) && child.state() == QProcess::Running &&
               child.waitForReadyRead(kWaitMs))
            output += child.readAll();
        ASSERT_TRUE(output.contains(copyWrittenLine)) << output.toStdString();
        ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
        ASSERT_TRUE(child.waitForFinished(kWaitMs));
        EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
        ASSERT_EQ(copies().size(), 1) << "the killed editor's copy stays";
    }

    // The next start, answering the offer with `answer` (nothing: Escape), saving after it
    // when told; what it reported.
    std::map<QString, QStringList> startEditor(const QString& answer, bool save = false) {
        QProcessEnvironment environment = childEnvironment("start");
        environment.insert(answerVariable, answer);
        if (save)
            environment.insert(saveVariable, "1");
        QProcess child;
        startChild(child, environment);
        std::map<QString, QStringList> reported;
        if (!child.waitForFinished(kWaitMs))
            child.kill();
        const QString output = QString::fromLocal8Bit(child.readAll());
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
        // Report lines become key to a list of values in order, so a key reported twice, such as
        // two offers, shows as two entries.
        for (const QString& line : output.split('\n')) {
            if (!line.startsWith(reportPrefix))
                continue;
            const QString entry = line.mid(int(std::strlen(reportPrefix)));
            reported[entry.section('=', 0, 0)] << entry.section('=', 1);
        }
        return reported;
    }

    QStringList copies() const {
        return copiesIn(
            QDir(home.path()).filePath(Settings::folderName + "/" + CrashRecovery::folderName));
    }

    QTemporaryDir home;
    QString mapFile;
};

TEST_F(KilledEditorsCopy, IsOfferedAtTheNextStartAndRecoverOpensItsEdits) {
    killAnEditorWithEdits();
    // The map file holds what the editing child saved before its edit, the state later starts must
    // leave alone until a save.
    const QByteArray original = payloadOf(mapFile);
    const QString edited = QStringLiteral("%1/%2").arg(kGroundTileSet).arg(kEditedShape);
    const QString start = QStringLiteral("%1/%2").arg(kGroundTileSet).arg(kStartShape);

    auto later = startEditor("Later");
    ASSERT_EQ(later["offer"].size(), 1);
    EXPECT_TRUE(later["offer"][0].startsWith("Recover unsaved changes to village.map from "))
        << later["offer"][0].toStdString();
    EXPECT_EQ(later["ground"], QStringList{start});
    EXPECT_EQ(copies().size(), 1) << "Later keeps it";

    auto recovered = startEditor("Recover");
    ASSERT_EQ(recovered["offer"].size(), 1);
    EXPECT_EQ(recovered["ground"], QStringList{edited});
    EXPECT_EQ(recovered["path"], QStringList{mapFile});
    EXPECT_EQ(recovered["modified"], QStringList{"yes"});
    EXPECT_EQ(payloadOf(mapFile), original) << "the original is only written by a save";
    EXPECT_EQ(copies().size(), 1) << "an editor that ends without saving keeps it";

    auto saved = startEditor("Recover", true);
    EXPECT_EQ(saved["ground"], QStringList{edited});
    EXPECT_EQ(saved["saved"], QStringList{"yes"});
    EXPECT_TRUE(copies().isEmpty()) << "the save removes it";
    EXPECT_NE(payloadOf(mapFile), original);
    // With the copy removed by the save, a further start offers nothing.
    EXPECT_TRUE(startEditor("")["offer"].isEmpty());
}

TEST_F(KilledEditorsCopy, AfterDiscardNothingIsOfferedAgain) {
    killAnEditorWithEdits();
    // Discard removes the copy at once, and the next start opens a clean map.
    auto discarded = startEditor("Discard");
    ASSERT_EQ(discarded["offer"].size(), 1);
    EXPECT_TRUE(copies().isEmpty());
    auto next = startEditor("");
    EXPECT_TRUE(next["offer"].isEmpty());
    EXPECT_EQ(next["modified"], QStringList{"no"});
}

} // namespace
} // namespace shelltest
