#pragma once

#include "engine/widgets/NYM_HotKeySet.h"

class NYM_Widget;

// A screen of the engine: a widget tree (not owned) that one graphics system shows and
// routes input to.
class NYM_Screen : public NYM_HotKeySet {
public:
    static inline int objectCount = 0;

    NYM_Screen() { ++objectCount; }
    NYM_Screen(const NYM_Screen&) = delete;
    NYM_Screen& operator=(const NYM_Screen&) = delete;

    int onHotKey(int message, int key, int flags) override;
    ~NYM_Screen() override;
    virtual NYM_Widget* rootWidget() { return rootWidget_; }
    // Makes the current graphics system show this screen (only redrawing it when it does
    // already).
    virtual void show();
    // Selects graphics system `number` (0, 1 or 2), then shows the screen on it.
    virtual void showOn(int number);
    virtual void draw() = 0;
    virtual void refresh() {}

    void setRootWidget(NYM_Widget* widget) { rootWidget_ = widget; }

protected:
    NYM_Widget* rootWidget_ = nullptr;
};
