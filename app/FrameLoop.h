#pragma once

#include "app/ShellWakeEvent.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <vector>

// The editor's frame loop on the GUI thread's event loop. The scheduler pass runs the due
// timed requests; between passes the loop sleeps until the earliest due time (1000 ms with
// nothing queued), and queueing a request wakes it at once. The frame pass, every 10 ms,
// lays out and draws the widgets queued for redraw and shows the changed part of the frame.
// Nothing here waits or spins: idle time is spent asleep in the event loop.
class FrameLoop : public QObject {
    Q_OBJECT

public:
    static constexpr int framePeriodMs = 10;
    // A wait this short is not worth sleeping for.
    static constexpr int shortestWaitMs = 1;

    FrameLoop();
    ~FrameLoop() override;

    // Hands the wake-up signal to the scheduler and starts both passes.
    void start();
    void stop();
    bool isRunning() const { return frameTimer.isActive(); }

    // Adds a step run after every frame pass (the status panes the frame pass writes).
    void addAfterFrame(std::function<void()> callback) {
        afterFrame.push_back(std::move(callback));
    }

    // One pass each, also for tests that step the loop by hand.
    void runSchedulerPass();
    void runFramePass();

    int framePasses() const { return framePassCount; }
    // The sleep chosen after the last scheduler pass.
    int lastWaitMs() const { return lastWait; }

private:
    void armScheduler();
    static void drawSystem(int number);

    QTimer schedulerTimer;
    QTimer frameTimer;
    ShellWakeEvent wakeEvent;
    std::vector<std::function<void()>> afterFrame;
    int framePassCount = 0;
    int lastWait = 0;
};
