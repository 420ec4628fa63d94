/*
 * Tests how DataFolderChoice::resolve picks the data tree: a start folder that is a data tree wins
 * without being remembered, then a requested folder (an error when it is no data tree), then the
 * one remembered, and on a first start a question. The question's answers choose a game folder
 * through its config file, generate a demo tree with the external generator, or quit. Each case
 * runs in its own Scratch with a fresh settings file and a scripted answerer whose answers are
 * queued in the order the questions come.
 */
#include "app/DataFolderChoice.h"
#include "app/Settings.h"
#include "app/ui/UiAnswererScope.h"
#include "app/ui/UiScriptedAnswerer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A scratch home for one case: its own settings file, a place for the demo tree, and a
// generator asked for a small tree so the real program runs quickly.
struct Scratch {
    // Members are initialised in declaration order, so dir must come before the paths and
    // settings, and settings before choice, which takes it.
    QTemporaryDir dir;
    Settings settings{dir.filePath("settings.ini")};
    QString demoParent = dir.filePath("appdata");
    QString demo = demoParent + "/demo-data";
    DataFolderChoice choice{settings, demo, QStringLiteral(KV_BINARY_DIR "/tools/datagen/datagen")};
    UiScriptedAnswerer answerer;
    // Declared after answerer, so the scope is destroyed before the answerer it installs.
    UiAnswererScope scope{answerer};

    Scratch() { choice.generatorArguments = {"--sets", "1"}; }

    // An empty support/korrin.cfg is all these cases need for a folder to count as a data tree.
    QString makeTree(const QString& name) {
        const QString root = dir.filePath(name);
        QDir().mkpath(root + "/support");
        QFile config(root + "/support/korrin.cfg");
        config.open(QIODevice::WriteOnly);
        return root;
    }
    QString remembered() { return settings.dataTree(); }
};

TEST(DataFolderChoiceTest, FolderComesFromStartThenRequestThenLastUsedWithoutAsking) {
    Scratch s;
    const QString start = s.makeTree("start");
    const QString game = s.makeTree("game");
    QString error;

    EXPECT_EQ(s.choice.resolve(start, game, &error), start) << "a data tree to start in wins";
    EXPECT_TRUE(s.remembered().isEmpty());

    EXPECT_TRUE(s.choice.resolve(s.dir.path(), s.dir.filePath("nowhere"), &error).isEmpty());
    EXPECT_TRUE(error.contains("is not a data tree")) << error.toStdString();

    error.clear();
    EXPECT_EQ(s.choice.resolve(s.dir.path(), game, &error), game);
    EXPECT_EQ(s.remembered(), game);
    EXPECT_EQ(s.choice.resolve(s.dir.path(), QString(), &error), game) << "the last one used";
    EXPECT_TRUE(s.answerer.messages().empty());
    EXPECT_TRUE(error.isEmpty());
}

TEST(DataFolderChoiceTest, FirstStartTakesTheGamesFolderFromItsConfiguration) {
    Scratch s;
    const QString game = s.makeTree("game");
    // Yes answers Choose Game Folder, No Generate Demo Data and Cancel Quit; the chosen config
    // file lies in support, and the tree two levels up is returned.
    s.answerer.queueMessageAnswer(UiMessageAnswer::Yes);
    s.answerer.queueFileChoice(game + "/support/korrin.cfg");
    QString error;
    EXPECT_EQ(s.choice.resolve(s.dir.path(), QString(), &error), game);
    EXPECT_EQ(s.remembered(), game);
    ASSERT_EQ(s.answerer.messages().size(), 1u);
    EXPECT_EQ(s.answerer.messages()[0].buttons, UiMessageButtons::YesNoCancel);
    QStringList buttonTexts;
    for (const auto& [answer, text] : s.answerer.messages()[0].buttonTexts)
        buttonTexts << text;
    EXPECT_EQ(buttonTexts, QStringList({"&Choose Game Folder...", "&Generate Demo Data", "&Quit"}));
    EXPECT_TRUE(s.answerer.messages()[0].text.contains(QDir::toNativeSeparators(s.demo)));
    EXPECT_FALSE(QDir(s.demoParent).exists()) << "nothing generated";
}

// Cancelling the folder chooser, or choosing a file outside a data tree, asks again.
TEST(DataFolderChoiceTest, CancelledFolderChooserGoesBackToTheQuestion) {
    Scratch s;
    const QString game = s.makeTree("game");
    // A korrin.cfg outside any support folder must be refused, bringing the question back.
    QFile stray(s.dir.filePath("korrin.cfg"));
    ASSERT_TRUE(stray.open(QIODevice::WriteOnly));
    stray.close();
    s.answerer.queueMessageAnswer(UiMessageAnswer::Yes);
    s.answerer.queueFileCancel();
    s.answerer.queueMessageAnswer(UiMessageAnswer::Yes);
    s.answerer.queueFileChoice(stray.fileName());
    s.answerer.queueMessageAnswer(UiMessageAnswer::Yes);
    s.answerer.queueFileChoice(game + "/support/korrin.cfg");
    QString error;
    EXPECT_EQ(s.choice.resolve(s.dir.path(), QString(), &error), game);
    // Three questions: after the cancelled chooser, after the stray file, and the one that
    // succeeds.
    EXPECT_EQ(s.answerer.messages().size(), 3u);
    EXPECT_EQ(s.remembered(), game);
}

TEST(DataFolderChoiceTest, FirstStartQuitOrNoFolderChosenLeavesNothingRemembered) {
    // Quitting and cancelling the chooser both end with no tree and no error; in the Cancel case
    // the queued chooser cancel is never used.
    for (const bool chooseThenCancelDialog : {false, true}) {
        Scratch s;
        s.answerer.queueMessageAnswer(chooseThenCancelDialog ? UiMessageAnswer::Yes
                                                             : UiMessageAnswer::Cancel);
        s.answerer.queueFileCancel();
        QString error;
        EXPECT_TRUE(s.choice.resolve(s.dir.path(), QString(), &error).isEmpty());
        EXPECT_TRUE(error.isEmpty());
        EXPECT_TRUE(s.remembered().isEmpty());
    }
}

TEST(DataFolderChoiceTest, FirstStartGeneratesTheDemoTreeInPlace) {
    Scratch s;
    int reports = 0;
    int lastTotal = 0;
    // Each report gives work done and total; the generator must report more than one step.
    s.choice.progressObserver = [&](int done, int total) {
        ++reports;
        EXPECT_LE(done, total);
        lastTotal = total;
    };
    s.answerer.queueMessageAnswer(UiMessageAnswer::No);
    QString error;
    EXPECT_EQ(s.choice.resolve(s.dir.path(), QString(), &error), s.demo) << error.toStdString();
    EXPECT_GT(reports, 0);
    EXPECT_GT(lastTotal, 1);
    EXPECT_TRUE(DataFolderChoice::isDataTree(s.demo));
    EXPECT_FALSE(QDir(s.demo + "/Maps").entryList({"*.map"}).isEmpty());
    // Hidden entries are listed too, so any temporary folder left beside the finished tree would
    // show here.
    EXPECT_EQ(QDir(s.demoParent).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"demo-data"})
        << "no temporary folder left";
    EXPECT_EQ(s.remembered(), s.demo);
}

TEST(DataFolderChoiceTest, CancelledGenerationLeavesNothingBehind) {
    Scratch s;
    // Cancelling from the first progress report must leave no tree, no error and nothing
    // remembered.
    s.choice.progressObserver = [&](int, int) { s.choice.cancelGeneration(); };
    s.answerer.queueMessageAnswer(UiMessageAnswer::No);
    QString error;
    EXPECT_TRUE(s.choice.resolve(s.dir.path(), QString(), &error).isEmpty());
    EXPECT_TRUE(error.isEmpty()) << "a cancel is no failure";
    EXPECT_TRUE(QDir(s.demoParent)
                    .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                    .isEmpty());
    EXPECT_TRUE(s.remembered().isEmpty());
}

TEST(DataFolderChoiceTest, GeneratorThatCannotRunIsReported) {
    Scratch s;
    // A generator path that does not exist makes generateDemo fail with a message and create no
    // demo folder.
    DataFolderChoice broken(s.settings, s.demo, s.dir.filePath("no-such-generator"));
    QString error;
    EXPECT_FALSE(broken.generateDemo(&error));
    EXPECT_TRUE(error.startsWith("The demo data tree could not be generated"))
        << error.toStdString();
    EXPECT_FALSE(QDir(s.demo).exists());
}

} // namespace
