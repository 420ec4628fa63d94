/*
 * Keeps the display kit's process-wide state in one KitState made on first use. It holds the
 * driver names, the initialisation flag and base path, an optional display override, and the
 * current surface, colours, font and message sink. DisplayKit's static functions mostly just read
 * or write one field. Qt and process exit come in only through displayInfo, ensureGuiApplication
 * and fatalError. forgetSurface and forgetFont clear the current pointer only when it refers to
 * the object passed in.
 */
#include "engine/kit/DisplayKit.h"

#include "engine/kit/KitSurface.h"

#include <QGuiApplication>
#include <QScreen>

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

struct KitState {
    std::vector<std::string> drivers;
    bool initialised = false;
    std::string basePath;
    std::optional<DisplayKit::DisplayInfo> displayOverride;
    KitSurface* current = nullptr;
    uint32_t color = 0;
    uint32_t backColor = 0;
    const KitFont* font = nullptr;
    DisplayKit::MessageSink sink;
};

KitState& state() {
    // A function-local static is built on first call, so its use does not depend on the order in
    // which globals in other files are initialised.
    static KitState kitState;
    return kitState;
}

void writeToStandardError(const std::string& caption, const std::string& text) {
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    std::fflush(stderr);
}

bool hasDisplayServer() {
    // Either an X11 or a Wayland session counts as a display server.
    return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
}

} // namespace

#if defined(__SANITIZE_ADDRESS__)
// Fontconfig keeps its caches until the process ends (Qt never finalises it); they are not
// leaks of ours. Weak, so a program with its own suppressions keeps them.
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\n";
}
#endif

void DisplayKit::registerDriver(const std::string& name) {
    state().drivers.push_back(name);
}

void DisplayKit::unregisterAllDrivers() {
    state().drivers.clear();
}

const std::vector<std::string>& DisplayKit::registeredDrivers() {
    return state().drivers;
}

bool DisplayKit::initWindowed(const std::string& basePath) {
    state().basePath = basePath;
    // Only records the path and sets the flag, so it always returns true.
    state().initialised = true;
    return true;
}

void DisplayKit::shutdown() {
    state().initialised = false;
    // Clears the current surface and font only; drivers, colours, the sink and any display
    // override stay as they were.
    state().current = nullptr;
    state().font = nullptr;
}

bool DisplayKit::isInitialised() {
    return state().initialised;
}

const std::string& DisplayKit::basePath() {
    return state().basePath;
}

DisplayKit::DisplayInfo DisplayKit::displayInfo() {
    if (state().displayOverride) {
        return *state().displayOverride;
    }
    // Begins with the surface bit depth and the default size. Only a running QGuiApplication with
    // a primary screen replaces the width and height, so console or plain QCoreApplication runs
    // get the defaults.
    DisplayInfo info{KitSurface::kBitsPerPixel, kDefaultDisplayWidth, kDefaultDisplayHeight};
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            info.width = screen->size().width();
            info.height = screen->size().height();
        }
    }
    return info;
}

void DisplayKit::overrideDisplay(const DisplayInfo& info) {
    state().displayOverride = info;
}

void DisplayKit::clearDisplayOverride() {
    state().displayOverride.reset();
}

bool DisplayKit::ensureGuiApplication() {
    if (QCoreApplication::instance() != nullptr) {
        // An existing non-GUI application cannot be replaced, so this reports false rather than
        // making a second one.
        return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    }
    // When no platform is chosen and no display server is present, this picks Qt's offscreen
    // platform so the application can still be created; an explicit QT_QPA_PLATFORM is left alone.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !hasDisplayServer()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // The application object lives until process exit; Qt keeps argc and argv by reference.
    static int argc = 1;
    static char name[] = "kvkit";
    static char* argv[] = {name, nullptr};
    // A static is initialised once, so every later call reuses the same application.
    static QGuiApplication* application = new QGuiApplication(argc, argv);
    return application != nullptr;
}

void DisplayKit::makeCurrent(KitSurface* surface) {
    state().current = surface;
}

KitSurface* DisplayKit::current() {
    return state().current;
}

void DisplayKit::forgetSurface(const KitSurface* surface) {
    if (state().current == surface) {
        state().current = nullptr;
    }
}

void DisplayKit::setColor(uint32_t colour) {
    state().color = colour;
}

uint32_t DisplayKit::color() {
    return state().color;
}

void DisplayKit::setBackColor(uint32_t colour) {
    state().backColor = colour;
}

uint32_t DisplayKit::backColor() {
    return state().backColor;
}

uint32_t DisplayKit::packColor(const KitPixelFormat& format, int red, int green, int blue) {
    return format.pack(red, green, blue);
}

void DisplayKit::unpackColor(const KitPixelFormat& format, uint32_t colour, int& red, int& green,
                             int& blue) {
    format.unpack(colour, red, green, blue);
}

int DisplayKit::nearestPaletteEntry(const KitPalette& palette, int red, int green, int blue) {
    int best = 0;
    int bestDistance = -1;
    // Uses the sum of absolute component differences; ties keep the lower index. For entries
    // (0,0,0) and (10,10,10) with a query of (5,5,5), both distances are 15 and the result is 0.
    // An empty palette also gives 0.
    for (size_t i = 0; i < palette.size(); ++i) {
        const KitPaletteEntry& entry = palette[i];
        const int distance =
            std::abs(entry.red - red) + std::abs(entry.green - green) + std::abs(entry.blue - blue);
        if (bestDistance < 0 || distance < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = distance;
        }
    }
    return best;
}

void DisplayKit::useFont(const KitFont* font) {
    state().font = font;
}

const KitFont* DisplayKit::currentFont() {
    return state().font;
}

void DisplayKit::forgetFont(const KitFont* font) {
    if (state().font == font) {
        state().font = nullptr;
    }
}

void DisplayKit::fatalError(const std::string& message) {
    // Shuts the kit down first; the sink is copied before the call, so a sink that replaces itself
    // does not destroy the function that is running.
    shutdown();
    const MessageSink sink = state().sink;
    if (sink) {
        sink(kFatalCaption, message);
    } else {
        writeToStandardError(kFatalCaption, message);
    }
    // Never returns: the process ends with kFatalExitCode even after a sink has handled the
    // message.
    std::exit(kFatalExitCode);
}

DisplayKit::MessageSink DisplayKit::setMessageSink(MessageSink sink) {
    // Hands back the old sink so the caller can restore it; an empty sink makes fatalError write
    // to standard error.
    MessageSink previous = std::move(state().sink);
    state().sink = std::move(sink);
    return previous;
}
