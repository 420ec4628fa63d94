#include "app/Settings.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// The offscreen platform warns about every window it cannot raise or size by hint; those
// lines say nothing about the program, so they are dropped to keep test output readable.
void quietOffscreenNotices(QtMsgType type, const QMessageLogContext& context,
                           const QString& message) {
    if (message.startsWith(QLatin1String("This plugin does not support")))
        return;
    qt_message_output(type, context, message);
}

} // namespace

// Widgets need a QApplication before the first test builds a window. The offscreen platform
// is the default so the tests run the same with or without a display.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietOffscreenNotices);
    QApplication application(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("KVMapMaker"));
    // The tests' settings (recent maps, window geometry) live in a scratch folder of their
    // own, never in the user's.
    Settings::useNames();
    const QString scratch =
        QDir::temp().filePath(QStringLiteral("kv-app-test-settings-%1").arg(getpid()));
    QDir(scratch).removeRecursively();
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, scratch);
    // So does their application data (recovery copies); a test's child process is handed
    // its parent's folder to find what the child left there.
    const QString dataHome = qEnvironmentVariableIsSet("KV_TEST_DATA_HOME")
                                 ? qEnvironmentVariable("KV_TEST_DATA_HOME")
                                 : QDir(scratch).filePath(QStringLiteral("data"));
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome));
    // And what they cache (the World view's pictures).
    qputenv("XDG_CACHE_HOME", QFile::encodeName(QDir(scratch).filePath(QStringLiteral("cache"))));
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    QDir(scratch).removeRecursively();
    return result;
}
