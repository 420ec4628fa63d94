/*
 * Ties a screen to the graphics systems: showing hands it to the current system, or only queues a
 * redraw of its root when that system already shows it, and destruction makes the systems forget
 * it.
 */
#include "engine/widgets/NYM_Screen.h"

#include "engine/gfx/GraphicsSystem.h"
#include "engine/gfx/MGL_GraphicsSystem.h"

int NYM_Screen::onHotKey(int /*message*/, int /*key*/, int /*flags*/) {
    return 0;
}

NYM_Screen::~NYM_Screen() {
    --objectCount;
    GraphicsSystem::forgetScreen(this);
}

void NYM_Screen::show() {
    GraphicsSystem* system = GraphicsSystem::current();
    if (system == nullptr) {
        return;
    }
    // Both must match: a screen whose root widget was swapped is set again, not just redrawn.
    if (system->getScreen() == this && system->getRootWidget() == rootWidget()) {
        if (rootWidget() != nullptr) {
            system->queueRedraw(rootWidget());
        }
        return;
    }
    system->setScreen(this);
}

void NYM_Screen::showOn(int number) {
    selectGraphicsSystem(number);
    show();
}
