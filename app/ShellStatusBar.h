#pragma once

#include "editor/StatusPanes.h"

#include <QStatusBar>

#include <array>

class QLabel;

// The status bar of nine panes: pane 0 the message pane (it stretches), panes 1 to 8 the
// indicators with their fixed roles. The editor writes panes through StatusPanes.
class ShellStatusBar : public QStatusBar, public StatusPanes {
    Q_OBJECT

public:
    explicit ShellStatusBar(QWidget* parent = nullptr);

    void setPaneText(int index, const std::string& text) override;
    QString paneText(int index) const;

    // The texts the panes start with ("Ready", " None Selected ", ...).
    static QString initialText(int index);

private:
    std::array<QLabel*, paneCount> panes{};
};
