/*
 * Runs the walk-grid utility as a child process in the data root, without waiting for it, and
 * turns what it printed into one line of report. start makes a new QProcess for each run and ties
 * its finished signal to finished. finished reads all of standard output and hands summarize's
 * text, plus a failed flag, to the report callback. The destructor is the only place that blocks
 * on a running process, and only for a few seconds.
 */
#include "app/WalkGridRun.h"

#include <QProcess>
#include <QStringList>

namespace {

constexpr int finishGraceMs = 3000;

} // namespace

WalkGridRun::WalkGridRun(QString dataRoot, Report report, QObject* parent)
    : QObject(parent), dataRoot(std::move(dataRoot)), report(std::move(report)) {}

WalkGridRun::~WalkGridRun() {
    // Waits at most finishGraceMs; a process still going after that is destroyed along with this
    // object, its Qt parent.
    if (isRunning())
        process->waitForFinished(finishGraceMs);
}

bool WalkGridRun::isRunning() const {
    return process != nullptr && process->state() != QProcess::NotRunning;
}

bool WalkGridRun::start(const QString& program) {
    if (isRunning())
        return true;
    // A process from an earlier run has ended by now (isRunning is false), so it is deleted before
    // a new one replaces it.
    delete process;
    process = new QProcess(this);
    process->setProgram(program);
    process->setWorkingDirectory(dataRoot);
    connect(process, &QProcess::finished, this, [this](int exitCode, QProcess::ExitStatus status) {
        // A crash becomes -1, which summarize reports as a stopped run and finished flags as
        // failed, since it is not 0.
        finished(status == QProcess::NormalExit ? exitCode : -1);
    });
    process->start();
    // If the program cannot start, the process is deleted here, so finished never runs and the
    // report callback is never called.
    if (!process->waitForStarted()) {
        delete process;
        process = nullptr;
        return false;
    }
    return true;
}

void WalkGridRun::finished(int exitCode) {
    // Only standard output is summarized; standard error is not read.
    const QString output = QString::fromLocal8Bit(process->readAllStandardOutput());
    if (report)
        report(summarize(output, exitCode), exitCode != 0);
}

QString WalkGridRun::summarize(const QString& output, int exitCode) {
    if (exitCode < 0)
        return QStringLiteral("The walk-grid utility stopped before it finished.");
    int written = 0;
    QStringList skipped;
    // Example: two lines containing " cells, " and one containing ": skipped, " give "Walk grids
    // written for 2 maps (...); 1 skipped:" followed by that line.
    for (const QString& line : output.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (line.contains(QLatin1String(": skipped, ")))
            skipped << line;
        else if (line.contains(QLatin1String(" cells, ")))
            ++written;
    }
    QString text =
        QStringLiteral("Walk grids written for %1 map%2 (.walk and .walk.png beside each)")
            .arg(written)
            .arg(written == 1 ? "" : "s");
    // When no line is recognised, the utility's own trimmed output is shown, or a fixed message if
    // it printed nothing.
    if (written == 0 && skipped.isEmpty())
        text = output.trimmed().isEmpty() ? QStringLiteral("The walk-grid utility wrote nothing.")
                                          : output.trimmed();
    if (!skipped.isEmpty())
        text += QStringLiteral("; %1 skipped:\n").arg(skipped.size()) + skipped.join('\n');
    return text;
}
