/*
 * Finds the data tree the editor runs on before the main window exists and makes it the current
 * directory. resolve tries the starting folder, then a folder asked for by the caller, then the
 * tree remembered in Settings, and last asks the person to pick the game's configuration file or
 * generate a demo tree. Generation runs an external program in a QProcess under a local event
 * loop, feeding its stderr progress lines into a progress dialog, and moves its partial output
 * into place only when it is complete. A requested or chosen folder is stored in Settings.
 */
#include "app/DataFolderChoice.h"

#include "app/Settings.h"

#include "app/ui/UiAnswerer.h"
#include "app/ui/UiAnswererScope.h"
#include "app/ui/UiScriptedAnswerer.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QUuid>

#include <csignal>
#include <cstdio>
#include <optional>
#include <sys/prctl.h>

namespace {

constexpr const char* configFile = "support/korrin.cfg";
constexpr const char* generatorName = "datagen";
const QString choiceCaption = QStringLiteral("KVMapMaker");
const QString choiceText = QStringLiteral(
    "KVMapMaker needs a data tree (the game's folder holding support/korrin.cfg).\n\n"
    "Choose the game's folder, or generate a demo data tree into %1.");
const QString chooseButtonText = QStringLiteral("&Choose Game Folder...");
const QString generateButtonText = QStringLiteral("&Generate Demo Data");
const QString quitButtonText = QStringLiteral("&Quit");

QString absolute(const QString& folder) {
    return QDir(folder).absolutePath();
}

} // namespace

DataFolderChoice::DataFolderChoice(Settings& settings, QString demoFolder, QString generator)
    : settings(settings), demoFolder(std::move(demoFolder)), generator(std::move(generator)) {}

bool DataFolderChoice::enterDataFolder(const QString& requested, bool autoAnswer) {
    // Automation never waits for a person here either: the questions take their Escape answer.
    UiScriptedAnswerer scripted;
    std::optional<UiAnswererScope> scope;
    // With autoAnswer the scripted answerer is in force only for this call; the scope ends on
    // return.
    if (autoAnswer)
        scope.emplace(scripted);
    Settings settings;
    DataFolderChoice choice(settings, defaultDemoFolder(), defaultGenerator());
    QString error;
    const QString folder = choice.resolve(QDir::currentPath(), requested, &error);
    // Empty with no error means the person chose Quit; only errors are printed and shown.
    if (folder.isEmpty()) {
        if (!error.isEmpty()) {
            std::fprintf(stderr, "kvmapmaker: %s\n", qPrintable(error));
            UiAnswerer::showMessage(nullptr, error, choiceCaption);
        }
        return false;
    }
    // The resolved tree becomes the working directory; false when that change fails.
    return QDir::setCurrent(folder);
}

bool DataFolderChoice::isDataTree(const QString& folder) {
    // An empty folder is refused because QDir of an empty path is the current directory.
    return !folder.isEmpty() && QFileInfo(QDir(folder).filePath(configFile)).isFile();
}

QString DataFolderChoice::defaultDemoFolder() {
    return Settings::demoFolder();
}

QString DataFolderChoice::defaultGenerator() {
    return QDir(QCoreApplication::applicationDirPath()).filePath(generatorName);
}

QString DataFolderChoice::resolve(const QString& startFolder, const QString& requested,
                                  QString* error) {
    // A starting folder that is already a tree is used without being remembered.
    if (isDataTree(startFolder))
        return absolute(startFolder);
    if (!requested.isEmpty()) {
        if (!isDataTree(requested)) {
            *error = QStringLiteral("%1 is not a data tree: it has no %2.")
                         .arg(requested, QString::fromLatin1(configFile));
            return {};
        }
        // Stored so a later start without a request finds it.
        remember(absolute(requested));
        return absolute(requested);
    }
    const QString last = settings.dataTree();
    // The remembered tree is used only while it still holds the configuration file.
    if (isDataTree(last))
        return last;
    return askFirstStart(error);
}

// A cancelled folder chooser goes back to the question; only Quit (or Escape) quits.
QString DataFolderChoice::askFirstStart(QString* error) {
    UiMessageRequest question;
    question.caption = choiceCaption;
    question.text = choiceText.arg(QDir::toNativeSeparators(demoFolder));
    question.buttons = UiMessageButtons::YesNoCancel;
    question.buttonTexts = {{UiMessageAnswer::Yes, chooseButtonText},
                            {UiMessageAnswer::No, generateButtonText},
                            {UiMessageAnswer::Cancel, quitButtonText}};
    // Loops until a folder is found or the person quits: a cancelled chooser, or a file outside
    // any tree, gives an empty folder and the question comes back.
    for (;;) {
        const UiMessageAnswer answer = UiAnswerer::current().messageBox(question);
        QString folder;
        if (answer == UiMessageAnswer::Yes) {
            folder = chooseGameFolder();
        } else if (answer == UiMessageAnswer::No) {
            // An existing demo tree is reused; a failed generation with an error ends the question
            // so the caller reports it, while a cancelled one sets no error and asks again.
            if (isDataTree(demoFolder) || generateDemo(error))
                folder = absolute(demoFolder);
            else if (!error->isEmpty())
                return {};
        } else {
            return {};
        }
        if (!folder.isEmpty()) {
            remember(folder);
            return folder;
        }
    }
}

// The file dialog picks the configuration file itself, so only a real data tree is taken.
QString DataFolderChoice::chooseGameFolder() {
    UiFileRequest request;
    request.caption = QStringLiteral("Choose the game's korrin.cfg");
    request.directory = QDir::homePath();
    request.filter = QStringLiteral("Game configuration (korrin.cfg)|korrin.cfg||");
    const auto choice = UiAnswerer::chooseFile(request);
    if (!choice)
        return {};
    // Example: choosing /games/k/support/korrin.cfg gives the folder above /games/k/support, which
    // must itself hold support/korrin.cfg.
    const QString folder = QFileInfo(choice->fullPath).dir().absoluteFilePath(QStringLiteral(".."));
    return isDataTree(folder) ? absolute(folder) : QString();
}

bool DataFolderChoice::generateDemo(QString* error) {
    const QDir parent = QFileInfo(demoFolder).absoluteDir();
    // The partial folder sits in the same parent, hidden by its leading dot and unique per run
    // through a fresh UUID.
    if (!QDir().mkpath(parent.path())) {
        *error = QStringLiteral("Cannot create %1.").arg(parent.path());
        return false;
    }
    // Written beside its final place and renamed at the end, so a stopped run leaves no
    // half tree that a later start would take for a whole one.
    const QString partial = parent.filePath(
        QStringLiteral(".%1.partial-%2")
            .arg(QFileInfo(demoFolder).fileName(), QUuid::createUuid().toString(QUuid::Id128)));
    // State left by an earlier run in the same question loop is reset.
    cancelled = false;
    pendingOutput.clear();
    QProgressDialog dialog(QStringLiteral("Generating the demo data tree..."),
                           QStringLiteral("Cancel"), 0, 0);
    dialog.setWindowTitle(choiceCaption);
    dialog.setMinimumDuration(0);
    progress = &dialog;
    connect(&dialog, &QProgressDialog::canceled, this, &DataFolderChoice::cancelGeneration);
    connect(&process, &QProcess::readyReadStandardError, this, &DataFolderChoice::readProgress);
    QEventLoop loop;
    connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    // Only FailedToStart ends the loop here; other failures such as a crash still end with
    // finished.
    connect(&process, &QProcess::errorOccurred, &loop, [&loop](QProcess::ProcessError failure) {
        if (failure == QProcess::FailedToStart)
            loop.quit();
    });
    // An editor closed by force takes its generator with it.
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    process.setProgram(generator);
    // The partial folder is always the last argument.
    process.setArguments(generatorArguments + QStringList{partial});
    // Standard output is discarded; only stderr is read, for progress and for the error text.
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start();
    dialog.show();
    // Start-up runs this before the editor's own event loop exists.
    if (process.state() != QProcess::NotRunning || process.waitForStarted())
        loop.exec();
    // When start failed at once the process was already not running and waitForStarted was false,
    // so the loop was skipped, since a quit sent before exec would not end it; the process is then
    // cut from this object so later output does not reach readProgress.
    disconnect(&process, nullptr, this, nullptr);
    progress = nullptr;

    const bool complete = !cancelled && process.exitStatus() == QProcess::NormalExit &&
                          process.exitCode() == 0 && process.error() != QProcess::FailedToStart;
    // The result must be complete, hold the configuration file and move into place; otherwise the
    // partial folder is deleted.
    if (!complete || !isDataTree(partial) || !QDir().rename(partial, demoFolder)) {
        QDir(partial).removeRecursively();
        // A cancel sets no error so the question returns; otherwise the error carries the start
        // failure or the generator's last stderr text.
        if (!cancelled)
            *error = QStringLiteral("The demo data tree could not be generated (%1).")
                         .arg(process.error() == QProcess::FailedToStart
                                  ? process.errorString()
                                  : QString::fromLocal8Bit(pendingOutput).trimmed());
        return false;
    }
    return true;
}

void DataFolderChoice::cancelGeneration() {
    cancelled = true;
    // Killing the process makes it finish, which quits the loop in generateDemo.
    if (process.state() != QProcess::NotRunning)
        process.kill();
}

// The generator reports "[done/total] name" on its error stream, a line per file.
void DataFolderChoice::readProgress() {
    pendingOutput += process.readAllStandardError();
    // Matches reports such as [ 3/ 40], with spaces allowed before each number.
    static const QRegularExpression report(QStringLiteral(R"(\[\s*(\d+)/\s*(\d+)\])"));
    QRegularExpressionMatch last;
    // Only the last report in the buffer counts.
    for (auto it = report.globalMatch(QString::fromLocal8Bit(pendingOutput)); it.hasNext();)
        last = it.next();
    if (!last.hasMatch())
        return;
    const int done = last.captured(1).toInt();
    const int total = last.captured(2).toInt();
    // Keep only what may hold a report still being written, and any closing message.
    pendingOutput = pendingOutput.mid(pendingOutput.lastIndexOf('['));
    if (progress) {
        // The dialog's busy range of 0 to 0 becomes 0 to total at the first report.
        progress->setMaximum(total);
        progress->setValue(done);
    }
    // progressObserver, when set, gets the same numbers as the dialog.
    if (progressObserver)
        progressObserver(done, total);
}

void DataFolderChoice::remember(const QString& folder) {
    settings.setDataTree(folder);
    // sync writes the choice to storage now instead of waiting for Settings to flush it.
    settings.sync();
}
