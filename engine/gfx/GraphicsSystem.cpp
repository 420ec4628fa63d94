/*
 * Implements the display-independent parts of GraphicsSystem: a process-wide current selection and
 * shape hooks held in function-local statics, a dirty rectangle that grows and is clipped to the
 * render surface, the standard colours, the tool-tip state and a registry of live systems. Each
 * system reads the default config file and opens its trace log when it is constructed, so
 * setLogPath affects only systems made afterwards. The liveEntry_ member feeds the registry,
 * adding the system on construction and removing it on destruction.
 */
#include "engine/gfx/GraphicsSystem.h"

#include "engine/gfx/NYM_Font.h"
#include "engine/kit/DisplayKit.h"
#include "engine/kit/KitWindow.h"

#include <algorithm>
#include <chrono>

namespace {

struct Selection {
    GraphicsSystem* system = nullptr;
    int number = 0;
};

Selection& selection() {
    static Selection current;
    return current;
}

GraphicsSystem::ShapeHooks& hooks() {
    static GraphicsSystem::ShapeHooks installed;
    return installed;
}

constexpr const char* kDriverNames[] = {"DDRAW16.DRV", "PACK16.DRV"};

} // namespace

void GraphicsSystem::setShapeHooks(const ShapeHooks& installed) {
    hooks() = installed;
}

const GraphicsSystem::ShapeHooks& GraphicsSystem::shapeHooks() {
    return hooks();
}

GraphicsSystem* GraphicsSystem::current() {
    return selection().system;
}

int GraphicsSystem::currentNumber() {
    return selection().number;
}

void GraphicsSystem::makeCurrent(GraphicsSystem* system, int number) {
    selection().system = system;
    selection().number = number;
}

GraphicsSystem::GraphicsSystem() {
    ++objectCount;
    config_.read();
    log_.open(logPath(), std::ios::out | std::ios::trunc);
}

namespace {

std::string& chosenLogPath() {
    static std::string path = GraphicsSystem::kLogFileName;
    return path;
}

} // namespace

void GraphicsSystem::setLogPath(const std::string& path) {
    chosenLogPath() = path;
}

const std::string& GraphicsSystem::logPath() {
    return chosenLogPath();
}

GraphicsSystem::~GraphicsSystem() {
    --objectCount;
    // Only the pointer is cleared: currentNumber keeps reporting the old number, and current()
    // returns null instead of a destroyed system.
    if (selection().system == this) {
        selection().system = nullptr;
    }
}

void GraphicsSystem::addDirtyRect(int left, int top, int right, int bottom) {
    // A rectangle lying wholly right of, below, left of or above the surface is dropped; any other
    // is merged into the union and then clipped. Example on 640x480 with no valid dirty rectangle
    // yet: (-10, 5, 20, 30) becomes (0, 5, 20, 30).
    if (left >= renderWidth_ || top >= renderHeight_ || right < 0 || bottom < 0) {
        return;
    }
    if (dirty_.valid) {
        dirty_.left = std::min(dirty_.left, left);
        dirty_.top = std::min(dirty_.top, top);
        dirty_.right = std::max(dirty_.right, right);
        dirty_.bottom = std::max(dirty_.bottom, bottom);
    } else {
        // The fields follow DirtyRect order: top, bottom, left, right.
        dirty_ = {top, bottom, left, right, true};
    }
    dirty_.left = std::max(dirty_.left, 0);
    dirty_.top = std::max(dirty_.top, 0);
    dirty_.right = std::min(dirty_.right, renderWidth_ - 1);
    dirty_.bottom = std::min(dirty_.bottom, renderHeight_ - 1);
}

void GraphicsSystem::invalidateAll() {
    dirty_ = {0, renderHeight_ - 1, 0, renderWidth_ - 1, true};
}

void GraphicsSystem::pumpMessages() {
    if (window_ != nullptr) {
        window_->pumpEvents();
    }
}

void GraphicsSystem::regDrivers() {
    log_ << "regDrivers()\n";
    DisplayKit::unregisterAllDrivers();
    // Every registered driver is dropped first, so repeated calls leave just these two, registered
    // in array order.
    for (const char* name : kDriverNames) {
        DisplayKit::registerDriver(name);
    }
}

void GraphicsSystem::setFont(NYM_Font* font) {
    if (font != nullptr) {
        font->use();
    }
    currentFont_ = font;
}

int64_t GraphicsSystem::tickCount() const {
    if (tickSource_) {
        // A source installed with setTickSource replaces the steady clock entirely.
        return tickSource_();
    }
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void GraphicsSystem::createStandardColors() {
    white_ = std::make_unique<MGL_Color>("white");
    black_ = std::make_unique<MGL_Color>("black");
    green_ = std::make_unique<MGL_Color>("green");
    red_ = std::make_unique<MGL_Color>("red");
    blue_ = std::make_unique<MGL_Color>("blue");
    yellow_ = std::make_unique<MGL_Color>("yellow");
    grey_ = std::make_unique<MGL_Color>("grey");
}

void GraphicsSystem::deleteStandardColors() {
    white_.reset();
    black_.reset();
    green_.reset();
    red_.reset();
    blue_.reset();
    yellow_.reset();
    grey_.reset();
}

void GraphicsSystem::setToolTip(const ToolTip& toolTip) {
    toolTip_ = toolTip;
    if (!toolTip_.text) {
        invalidateAll();
    } else {
        // Example: a 100x20 tip reserves a 105x25 save buffer.
        reserveSaveBuffer(toolTip_.width + 5, toolTip_.height + 5);
    }
    requestUpdate();
}

std::vector<GraphicsSystem*>& GraphicsSystem::liveSystems() {
    // Never destroyed: systems and widgets may go away in any order at exit.
    static auto* systems = new std::vector<GraphicsSystem*>();
    return *systems;
}

GraphicsSystem::LiveEntry::LiveEntry(GraphicsSystem* owner) : system(owner) {
    liveSystems().push_back(owner);
}

GraphicsSystem::LiveEntry::~LiveEntry() {
    // Removes every occurrence of this system and keeps the others in creation order.
    std::erase(liveSystems(), system);
}
