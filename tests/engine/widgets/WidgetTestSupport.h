#pragma once

#include "tests/engine/kit/KitTestDir.h"

#include "engine/base/NYM_TimeReq.h"
#include "engine/base/NYM_TimeVal.h"
#include "engine/gfx/MGL_Color.h"
#include "engine/gfx/MGL_GraphicsSystem.h"
#include "engine/kit/KitImageWindow.h"
#include "engine/kit/KitSurface.h"
#include "engine/shapes/MGL_Shape.h"
#include "engine/widgets/NYM_Widget.h"
#include "engine/widgets/NYM_WidgetFactory.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace widgettest {

// The millisecond clock of timed requests, driven by the tests.
inline std::int32_t fakeNow = 0;
inline std::int32_t fakeTick() {
    return fakeNow;
}

// A graphics system on a window without a screen, current while the fixture lives, with its
// own working directory (gs.log) and a test clock for timed requests.
class WidgetTest : public testing::Test {
protected:
    static constexpr int kSurfaceWidth = 240;
    static constexpr int kSurfaceHeight = 120;

    void SetUp() override {
        testing::internal::CaptureStdout();
        system = std::make_unique<MGL_GraphicsSystem>();
        GraphicsSystem::makeCurrent(system.get(), 0);
        window.setResizeHandler([this](KitImageWindow& w) { system->resizeWindowDC(&w); });
        system->initOnWindowQuiet(kSurfaceWidth, kSurfaceHeight, &window);
        testing::internal::GetCapturedStdout();
        fakeNow = 1000;
        NYM_TimeVal::setTickSource(&fakeTick);
    }

    void TearDown() override {
        roots.clear();
        NYM_TimeVal none;
        EXPECT_EQ(NYM_TimeReq::getNextExpireTime(none), 0) << "a timed request was left queued";
        NYM_TimeVal::setTickSource(nullptr);
        system.reset();
    }

    // Runs the timed requests due after `ms` more milliseconds, in steps of 1 ms.
    void advance(int ms) {
        for (int i = 0; i < ms; ++i) {
            ++fakeNow;
            NYM_TimeReq::checkTimers();
        }
    }

    // Makes a widget without parent that the fixture destroys.
    NYM_Widget* makeRoot(int classCode, std::initializer_list<NYM_WidgetArg> attributes) {
        roots.emplace_back(createWidget(classCode, nullptr, attributes));
        return roots.back().get();
    }

    uint16_t pixel(int x, int y) const { return system->getRenderDC()->row(y)[x]; }
    static uint16_t rgb(int red, int green, int blue) {
        return static_cast<uint16_t>(MGL_Color(red, green, blue).value());
    }

    // A picture whose left half is palette colour 1 and right half colour 2.
    std::unique_ptr<MGL_Shape> twoToneShape(int width, int height, std::array<uint8_t, 3> left,
                                            std::array<uint8_t, 3> right) {
        std::vector<uint8_t> palette(256 * 4, 0);
        for (int i = 0; i < 3; ++i) {
            palette[4 * 1 + i] = left[2 - i]; // blue, green, red
            palette[4 * 2 + i] = right[2 - i];
        }
        std::vector<uint8_t> indexes(static_cast<size_t>(width * height));
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                indexes[static_cast<size_t>(y * width + x)] = x < width / 2 ? 1 : 2;
            }
        }
        auto shape = std::make_unique<MGL_Shape>();
        shape->setPicture(width, height, indexes.data(), palette.data(), MGL_Shape::kOpaque);
        return shape;
    }

    kittest::WorkingDir dir;
    KitImageWindow window;
    std::unique_ptr<MGL_GraphicsSystem> system;
    std::vector<std::unique_ptr<NYM_Widget>> roots;
};

} // namespace widgettest
