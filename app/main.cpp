#include "app/CKVMapMakerApp.h"
#include "app/CMainFrame.h"
#include "app/DataFolderChoice.h"
#include "app/DesktopIdentity.h"
#include "app/Settings.h"
#include "app/ShellAutomation.h"
#include "app/ShellOptions.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

int main(int argc, char** argv) {
    QElapsedTimer sinceStart;
    sinceStart.start();
    // Help and version need no display.
    const ShellOptions early = ShellOptions::parse(ShellOptions::argumentsOf(argc, argv));
    if (early.showHelp || early.showVersion) {
        std::fputs(qPrintable(early.showHelp ? ShellOptions::usage() : ShellOptions::versionText()),
                   stdout);
        return 0;
    }
    QApplication application(argc, argv);
    Settings::useNames();
    DesktopIdentity::apply();
    for (const QString& line : Settings::moveFromOldLocation())
        std::fprintf(stderr, "kvmapmaker: %s\n", qPrintable(line));
    // Boxes without a caption of their own are titled with this name.
    QApplication::setApplicationDisplayName(CMainFrame::applicationName);
    QString error;
    const ShellOptions options = ShellOptions::parse(QApplication::arguments(), &error);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n%s", qPrintable(error), qPrintable(ShellOptions::usage()));
        return 2;
    }
    if (!DataFolderChoice::enterDataFolder(options.dataFolder, options.autoAnswer))
        return 1;
    ShellAutomation::keepConsole();
    CKVMapMakerApp app(options);
    // A refused display has been reported; like the original, that is not an error exit.
    if (!app.InitInstance())
        return 0;
    ShellAutomation automation(*app.mainFrame(), options, sinceStart);
    return QApplication::exec();
}
