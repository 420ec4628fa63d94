#pragma once

#include "app/ShellOptions.h"

#include <QElapsedTimer>
#include <QObject>

class CMainFrame;

// The unattended runs the command line asks for: a screenshot after painting a small demo,
// the time to the first frame, quitting after a while.
class ShellAutomation : public QObject {
    Q_OBJECT

public:
    // Frames to let pass after painting before the picture is taken.
    static constexpr int settleMs = 600;

    ShellAutomation(CMainFrame& frame, const ShellOptions& options,
                    const QElapsedTimer& sinceStart);

    // Paints a few tiles through the view's own input path: a house, trees and a path.
    static void paintDemo(CMainFrame& frame);

    // Keeps a handle on the terminal before the trace is redirected, so the reports of the
    // automation still reach whoever started the editor.
    static void keepConsole();

private:
    void noteFrame();
    void takeScreenshot();

    CMainFrame& frame;
    ShellOptions options;
    const QElapsedTimer& sinceStart;
    bool firstFrameSeen = false;
};
