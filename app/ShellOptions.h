#pragma once

#include "engine/kit/DisplayKit.h"

#include <QString>
#include <QStringList>

#include <optional>

// What the command line asks of the editor beyond a normal run; every option serves
// automation (screenshots, measurements, trying the display check).
struct ShellOptions {
    // --auto-answer: message boxes take their Escape answer and file dialogs are cancelled,
    // so nothing waits for a person (the Read Me box included).
    bool autoAnswer = false;
    // --screenshot FILE: paint a small demo, save a picture of the window, quit.
    QString screenshotPath;
    // --measure-startup: print the milliseconds from start to the first frame shown.
    bool measureStartup = false;
    // --quit-after MS: quit on its own after that long.
    int quitAfterMs = -1;
    // --display WxH[xBITS]: the display the check sees instead of the real one.
    std::optional<DisplayKit::DisplayInfo> display;
    // --keep-trace: leave standard output and error where they are.
    bool redirectTrace = true;
    // MAP: a map file to open once the editor is up, made absolute against the directory
    // the command was started from.
    QString mapPath;
    // --help / --version: print and leave without opening a window.
    bool showHelp = false;
    bool showVersion = false;
    // --data DIR: the data tree to run on when not started inside one.
    QString dataFolder;

    // Unknown arguments are left for Qt; a malformed value is reported in `error`.
    static ShellOptions parse(const QStringList& arguments, QString* error = nullptr);
    static std::optional<DisplayKit::DisplayInfo> parseDisplay(const QString& text);
    static QString usage();
    static QString versionText();
    // The command line before Qt has seen it.
    static QStringList argumentsOf(int argc, char** argv);
};
