#pragma once

#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>

class QProgressDialog;
class Settings;

// Which data tree an editor started outside one runs on: the folder asked for on the
// command line, else the one used last, else the person chooses on first start between the
// game's own folder and a demo tree generated into the user's data folder.
class DataFolderChoice : public QObject {
public:
    // `demoFolder` is where a generated demo tree goes; `generator` is the datagen program.
    DataFolderChoice(Settings& settings, QString demoFolder, QString generator);

    // Makes the data tree of this start the working directory, asking when it must; false
    // when the editor should not start (reported, or cancelled by the person).
    static bool enterDataFolder(const QString& requested, bool autoAnswer);

    // A data tree holds support/korrin.cfg.
    static bool isDataTree(const QString& folder);
    // Asks for the game's korrin.cfg; its data tree, or empty when cancelled or not one.
    static QString chooseGameFolder();
    // Where an installed editor keeps its generated demo tree, and finds its generator.
    static QString defaultDemoFolder();
    static QString defaultGenerator();

    // The folder to run on, or empty when there is none (the reason is in `error`, or the
    // person cancelled). The start folder wins when it is a data tree, and is not remembered.
    QString resolve(const QString& startFolder, const QString& requested, QString* error);

    // Generates the demo tree with a progress dialog; true when it is complete in place.
    // A failed or cancelled run leaves nothing behind.
    bool generateDemo(QString* error);
    // Stops a running generation as the dialog's Cancel button does.
    void cancelGeneration();

    // Extra arguments for the generator (tests ask for a small tree).
    QStringList generatorArguments;
    // Called with (done, total) as the generator reports its work.
    std::function<void(int, int)> progressObserver;

private:
    QString askFirstStart(QString* error);
    void readProgress();
    void remember(const QString& folder);

    Settings& settings;
    QString demoFolder;
    QString generator;
    QProcess process;
    QPointer<QProgressDialog> progress;
    QByteArray pendingOutput;
    bool cancelled = false;
};
