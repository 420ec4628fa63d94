/*
 * Gives the application its desktop entry name from the KV_APP_ID build definition and a window
 * icon.
 */
#include "app/DesktopIdentity.h"

#include <QGuiApplication>
#include <QIcon>

namespace {

// Built into the editor from share/ (app/kvmapmaker.qrc).
const QString builtInIcon = QStringLiteral(":/icons/kvmapmaker.svg");

} // namespace

QString DesktopIdentity::desktopFileName() {
    return QStringLiteral(KV_APP_ID);
}

void DesktopIdentity::apply() {
    QGuiApplication::setDesktopFileName(desktopFileName());
    // The built-in SVG is used only when the icon theme has no icon by this name.
    QGuiApplication::setWindowIcon(
        QIcon::fromTheme(QString::fromLatin1(iconName), QIcon(builtInIcon)));
}
