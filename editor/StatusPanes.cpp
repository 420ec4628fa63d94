/*
 * Keeps the installed status bar in a file-local pointer; write drops the text when none is
 * installed or the index names no pane.
 */
#include "editor/StatusPanes.h"

namespace {
StatusPanes* installedPanes = nullptr;
}

StatusPanes* StatusPanes::instance() {
    return installedPanes;
}

void StatusPanes::install(StatusPanes* panes) {
    installedPanes = panes;
}

void StatusPanes::write(int index, const std::string& text) {
    if (installedPanes != nullptr && index >= 0 && index < paneCount)
        installedPanes->setPaneText(index, text);
}
