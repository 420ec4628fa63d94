#pragma once

#include "engine/kit/KitBitmap.h"
#include "engine/kit/KitPixelFormat.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class KitFont;
class KitSurface;

// The kit's process-wide state: drivers, initialisation, the current surface, the current
// colours and font, the display description and the fatal-error routine. The kit always
// presents a 16-bit 5:6:5 display; the host converts when it paints.
class DisplayKit {
public:
    struct DisplayInfo {
        int bitsPerPixel = 16;
        int width = 0;
        int height = 0;
    };
    using MessageSink = std::function<void(const std::string& caption, const std::string& text)>;

    static constexpr const char* kFatalCaption = "MGL Fatal Error!";
    static constexpr int kFatalExitCode = 1;
    static constexpr int kDefaultDisplayWidth = 1920;
    static constexpr int kDefaultDisplayHeight = 1080;

    // Drivers are only remembered: every surface is drawn by the same code.
    static void registerDriver(const std::string& name);
    static void unregisterAllDrivers();
    static const std::vector<std::string>& registeredDrivers();

    // Windowed initialisation; `basePath` is remembered only.
    static bool initWindowed(const std::string& basePath);
    static void shutdown();
    static bool isInitialised();
    static const std::string& basePath();

    // The display: 16 bits and the primary screen's size (or the default size without one),
    // unless overridden.
    static DisplayInfo displayInfo();
    static void overrideDisplay(const DisplayInfo& info);
    static void clearDisplayOverride();

    // Text needs a QGuiApplication; one is made (offscreen when there is no display) if the
    // process has none. False when none can be had.
    static bool ensureGuiApplication();

    // Current surface; a surface that is destroyed stops being current.
    static void makeCurrent(KitSurface* surface);
    static KitSurface* current();
    static void forgetSurface(const KitSurface* surface);

    // Colours as packed values of the current surface's format.
    static void setColor(uint32_t colour);
    static uint32_t color();
    static void setBackColor(uint32_t colour);
    static uint32_t backColor();
    static uint32_t packColor(const KitPixelFormat& format, int red, int green, int blue);
    static void unpackColor(const KitPixelFormat& format, uint32_t colour, int& red, int& green,
                            int& blue);

    // The palette entry nearest to a colour: smallest sum of absolute component differences,
    // the first such entry on ties.
    static int nearestPaletteEntry(const KitPalette& palette, int red, int green, int blue);

    // Current font (not owned); a font that is destroyed stops being current.
    static void useFont(const KitFont* font);
    static const KitFont* currentFont();
    static void forgetFont(const KitFont* font);

    // The fatal-error routine: shuts the kit down, shows `message` captioned "MGL Fatal
    // Error!" through the message sink and ends the process with exit code 1.
    [[noreturn]] static void fatalError(const std::string& message);
    // Replaces the sink (the shell shows a message box); returns the previous one. An empty
    // sink restores the default, which writes to standard error.
    static MessageSink setMessageSink(MessageSink sink);
};
