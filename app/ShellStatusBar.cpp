/*
 * Builds a status bar of labelled panes and keeps them in an array so StatusPanes writers can
 * reach each one by index. Every access checks the index range first, so an out-of-range index
 * returns an empty text or does nothing.
 */
#include "app/ShellStatusBar.h"

#include <QLabel>

namespace {

const char* const initialTexts[StatusPanes::paneCount] = {
    "Ready", " None Selected ", " Map X ", " Map Y ", " Width  100 ", " Height 100 ", "0", "000",
    "000"};

} // namespace

ShellStatusBar::ShellStatusBar(QWidget* parent) : QStatusBar(parent) {
    setSizeGripEnabled(true);
    for (int i = 0; i < paneCount; ++i) {
        auto* pane = new QLabel(initialText(i), this);
        pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        pane->setTextFormat(Qt::PlainText);
        // An indicator keeps the width its initial text needs, so a short text does not
        // make the bar jump.
        if (i > 0)
            pane->setMinimumWidth(pane->sizeHint().width());
        // Only the message pane takes a stretch factor, so it absorbs all extra width while the
        // indicators stay at their fixed sizes.
        addWidget(pane, i == 0 ? 1 : 0);
        panes[static_cast<std::size_t>(i)] = pane;
    }
}

QString ShellStatusBar::initialText(int index) {
    if (index < 0 || index >= paneCount)
        return {};
    return QString::fromLatin1(initialTexts[index]);
}

void ShellStatusBar::setPaneText(int index, const std::string& text) {
    if (index < 0 || index >= paneCount)
        return;
    QLabel* pane = panes[static_cast<std::size_t>(index)];
    const QString newText = QString::fromStdString(text);
    // An unchanged text is not set again, which spares the label a needless update when the editor
    // rewrites a pane with the same value.
    if (pane->text() != newText)
        pane->setText(newText);
}

QString ShellStatusBar::paneText(int index) const {
    if (index < 0 || index >= paneCount)
        return {};
    return panes[static_cast<std::size_t>(index)]->text();
}
