#include <QApplication>
#include <gtest/gtest.h>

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
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
