#include "app/FrameLoop.h"

#include "engine/base/NYM_TimeReq.h"
#include "engine/gfx/MGL_GraphicsSystem.h"

FrameLoop::FrameLoop() : wakeEvent([this] { schedulerTimer.start(0); }) {
    schedulerTimer.setSingleShot(true);
    schedulerTimer.setTimerType(Qt::PreciseTimer);
    connect(&schedulerTimer, &QTimer::timeout, this, &FrameLoop::runSchedulerPass);
    frameTimer.setInterval(framePeriodMs);
    connect(&frameTimer, &QTimer::timeout, this, &FrameLoop::runFramePass);
}

FrameLoop::~FrameLoop() {
    stop();
}

void FrameLoop::start() {
    NYM_TimeReq::setEventObject(&wakeEvent);
    armScheduler();
    frameTimer.start();
}

void FrameLoop::stop() {
    NYM_TimeReq::setEventObject(nullptr);
    schedulerTimer.stop();
    frameTimer.stop();
}

void FrameLoop::runSchedulerPass() {
    NYM_TimeReq::checkTimers();
    armScheduler();
}

void FrameLoop::armScheduler() {
    int wait = NYM_TimeReq::getWaitMsec();
    if (wait <= shortestWaitMs)
        wait = 0;
    lastWait = wait;
    schedulerTimer.start(wait);
}

// The map window (system 0) and, while the Tile Set browser has bound it, the palette
// (system 1) are both kept live; each is drawn with itself selected so no widget is drawn
// into the other's surface, and the user's selection is restored afterwards.
void FrameLoop::runFramePass() {
    ++framePassCount;
    const int selected = GraphicsSystem::currentNumber();
    drawSystem(0);
    if (MGL_GraphicsSystem::instance(1).getWindowedDC() != nullptr)
        drawSystem(1);
    selectGraphicsSystem(selected);
    for (const auto& step : afterFrame)
        step();
}

void FrameLoop::drawSystem(int number) {
    MGL_GraphicsSystem& system = MGL_GraphicsSystem::instance(number);
    if (system.getRenderDC() == nullptr)
        return;
    selectGraphicsSystem(number);
    system.processRedraws();
    system.updateFrame();
}
