// ptbtool: list, view, extract and build picture tables.
#include "tools/ptbtool/PtbTool.h"

#include <QGuiApplication>

#include <cstdlib>

int main(int argc, char** argv) {
    // Pictures and sheet labels need a Qt GUI application, but never a screen.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    return PtbTool::run(std::vector<std::string>(argv + 1, argv + argc));
}
