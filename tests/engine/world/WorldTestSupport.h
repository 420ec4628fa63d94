#pragma once

#include "engine/base/NYM_TimeReq.h"
#include "engine/base/NYM_TimeVal.h"
#include "engine/gfx/MGL_Color.h"
#include "engine/gfx/MGL_GraphicsSystem.h"
#include "engine/gfx/NamedColorTable.h"
#include "engine/kit/KitImageWindow.h"
#include "engine/kit/KitSurface.h"
#include "engine/shapes/MGL_Shape.h"
#include "engine/widgets/NYM_DrawingArea.h"
#include "engine/widgets/NYM_ManagerWidget.h"
#include "engine/widgets/NYM_Widget.h"
#include "engine/widgets/NYM_WidgetFactory.h"
#include "engine/widgets/WidgetAttributes.h"
#include "engine/world/NYM_IsoMap.h"
#include "engine/world/NYM_MapView.h"
#include "tests/engine/kit/KitTestDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace worldtest {

inline std::int32_t fakeNow = 0;
inline std::int32_t fakeTick() {
    return fakeNow;
}

// A solid picture of one colour; the first `clearColumns` columns are transparent.
inline std::unique_ptr<MGL_Shape> solidShape(int width, int height, int red, int green, int blue,
                                             int clearColumns = 0) {
    std::vector<std::uint8_t> palette(256 * 4, 0);
    palette[4 + 0] = static_cast<std::uint8_t>(blue);
    palette[4 + 1] = static_cast<std::uint8_t>(green);
    palette[4 + 2] = static_cast<std::uint8_t>(red);
    std::vector<std::uint8_t> indexes(static_cast<size_t>(width) * height, 1);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < clearColumns && x < width; ++x)
            indexes[static_cast<size_t>(y) * width + x] = 0;
    auto shape = std::make_unique<MGL_Shape>();
    shape->setPicture(width, height, indexes.data(), palette.data(), 0);
    return shape;
}

// Graphics system 0 on a 640 x 480 window, set up once for the whole run (sprites select
// system 0 whenever their shape changes, so the tests draw through that one), with the
// standard colours named.
inline MGL_GraphicsSystem& mainSystem() {
    static MGL_GraphicsSystem* system = [] {
        testing::internal::CaptureStdout();
        NamedColorTable::instance().parse("255 255 255 white\n0 0 0 black\n0 255 0 green\n"
                                          "255 0 0 red\n0 0 255 blue\n255 255 0 yellow\n"
                                          "128 128 128 grey\n");
        MGL_GraphicsSystem& gs = MGL_GraphicsSystem::instance(0);
        GraphicsSystem::makeCurrent(&gs, 0);
        static KitImageWindow window; // lives as long as the system
        gs.initOnWindowQuiet(640, 480, &window);
        testing::internal::GetCapturedStdout();
        return &gs;
    }();
    selectGraphicsSystem(0);
    return *system;
}

// Graphics system 0 with a board holding one drawing area at the surface's top-left corner,
// a map of the editor's geometry and a view.
class WorldView : public testing::Test {
protected:
    void SetUp() override { build(surfaceWidth, surfaceHeight); }

    void build(int width, int height) {
        system = &mainSystem();
        clear();
        fakeNow = 5000;
        NYM_TimeVal::setTickSource(&fakeTick);
        namespace WA = WidgetAttributes;
        board.reset(createWidget(NYM_Widget::kBulletinBoardClass, nullptr,
                                 {WA::kWidth, width, WA::kHeight, height, 0}));
        area = static_cast<NYM_DrawingArea*>(createWidget(
            NYM_Widget::kDrawingAreaClass, board.get(),
            {WA::kXInParent, 0, WA::kYInParent, 0, WA::kWidth, width, WA::kHeight, height, 0}));
        board->asManager()->realize();
        system->setRootWidget(board.get());
        area->setCallback(WA::kAreaDraw, [this](NYM_Widget*, std::intptr_t, std::intptr_t) {
            ++areaDraws;
            view->draw();
        });
    }

    void TearDown() override {
        view.reset();
        map.reset();
        board.reset();
        NYM_TimeVal none;
        EXPECT_EQ(NYM_TimeReq::getNextExpireTime(none), 0) << "a timed request was left queued";
        NYM_TimeVal::setTickSource(nullptr);
        system->setRootWidget(nullptr);
    }

    // A map of cols x rows cells of 48 x 24 with tiles of 96 x 48, shown in the view.
    void showMap(int cols, int rows) {
        map = std::make_unique<NYM_IsoMap>();
        map->setCellWidth(48);
        map->setCellHeight(24);
        map->setTileWidth(96);
        map->setTileHeight(48);
        map->setWidth(cols);
        map->setHeight(rows);
        view = std::make_unique<NYM_MapView>();
        view->setMap(map.get());
        view->setDrawingArea(area);
    }

    void clear(int red = 0, int green = 0, int blue = 0) {
        system->getRenderDC()->clear(rgb(red, green, blue));
    }
    std::uint16_t pixel(int x, int y) const { return system->getRenderDC()->row(y)[x]; }
    // The view's part of the surface, row by row.
    std::vector<std::uint16_t> surfacePixels() const {
        std::vector<std::uint16_t> pixels;
        for (int y = 0; y < surfaceHeight; ++y)
            for (int x = 0; x < surfaceWidth; ++x)
                pixels.push_back(pixel(x, y));
        return pixels;
    }
    static std::uint16_t rgb(int red, int green, int blue) {
        return static_cast<std::uint16_t>(((red >> 3) << 11) | ((green >> 2) << 5) | (blue >> 3));
    }
    int countPixels(std::uint16_t colour) const {
        int count = 0;
        const KitSurface* dc = system->getRenderDC();
        for (int y = 0; y < dc->height(); ++y)
            for (int x = 0; x < dc->width(); ++x)
                count += dc->row(y)[x] == colour ? 1 : 0;
        return count;
    }

    static constexpr int surfaceWidth = 320;
    static constexpr int surfaceHeight = 200;

    // The graphics system's log and test files land here.
    kittest::WorkingDir dir;
    MGL_GraphicsSystem* system = nullptr;
    std::unique_ptr<NYM_Widget> board;
    NYM_DrawingArea* area = nullptr;
    std::unique_ptr<NYM_IsoMap> map;
    std::unique_ptr<NYM_MapView> view;
    int areaDraws = 0;
};

} // namespace worldtest
