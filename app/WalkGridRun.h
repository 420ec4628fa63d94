#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QProcess;

// One run of the walk-grid utility over the data tree's maps: started directly (no shell)
// and not waited for; when it ends, `report` gets one line saying what was written, or why
// nothing was, and whether the run failed.
class WalkGridRun : public QObject {
    Q_OBJECT

public:
    using Report = std::function<void(const QString& text, bool failed)>;

    WalkGridRun(QString dataRoot, Report report, QObject* parent = nullptr);
    // A run still going when the editor closes is given a moment to finish its files.
    ~WalkGridRun() override;

    // False when the program could not be started (nothing is reported then). While a run
    // is going, another start does nothing.
    bool start(const QString& program);
    bool isRunning() const;

    // What a finished run wrote, from the utility's output: one line per map.
    static QString summarize(const QString& output, int exitCode);

private:
    void finished(int exitCode);

    QString dataRoot;
    Report report;
    QProcess* process = nullptr;
};
