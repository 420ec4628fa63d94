/*
 * Turns the command line into a ShellOptions value. parse walks the arguments once, sets a field
 * for each known option, and takes the first bare argument as the map. It records the first
 * problem in *error but still returns the options it read. parseDisplay checks the --display
 * value, and usage and versionText give the texts for --help and --version.
 */
#include "app/ShellOptions.h"

#include <QFileInfo>

namespace {

constexpr int defaultBitsPerPixel = 16;

} // namespace

// Splits on "x": "800x600" gives 800, 600 and 16 bits, and "800x600x32" gives 32 bits. "800",
// "800x600x32x1", a non-number, or any value of zero or less gives nothing.
std::optional<DisplayKit::DisplayInfo> ShellOptions::parseDisplay(const QString& text) {
    const QStringList parts = text.split(QLatin1Char('x'));
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    bool widthOk = false;
    bool heightOk = false;
    bool bitsOk = true;
    DisplayKit::DisplayInfo info;
    info.width = parts[0].toInt(&widthOk);
    info.height = parts[1].toInt(&heightOk);
    info.bitsPerPixel = parts.size() == 3 ? parts[2].toInt(&bitsOk) : defaultBitsPerPixel;
    if (!widthOk || !heightOk || !bitsOk || info.width <= 0 || info.height <= 0 ||
        info.bitsPerPixel <= 0)
        return std::nullopt;
    return info;
}

ShellOptions ShellOptions::parse(const QStringList& arguments, QString* error) {
    ShellOptions options;
    // Keeps only the first message, so a later bad option does not replace it; with a null error
    // pointer, messages are dropped.
    auto fail = [error](const QString& message) {
        if (error != nullptr && error->isEmpty())
            *error = message;
    };
    // Index 0 is the program name. An option that needs a value but comes last falls through to
    // the final branch, as does any unknown option, and both are ignored because they begin with
    // "-".
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (argument == QLatin1String("--auto-answer")) {
            options.autoAnswer = true;
        } else if (argument == QLatin1String("--keep-trace")) {
            options.redirectTrace = false;
        } else if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            options.showHelp = true;
        } else if (argument == QLatin1String("--version")) {
            options.showVersion = true;
        } else if (argument == QLatin1String("--data") && hasValue) {
            options.dataFolder = arguments[++i];
        } else if (argument == QLatin1String("--measure-startup")) {
            options.measureStartup = true;
        } else if (argument == QLatin1String("--screenshot") && hasValue) {
            options.screenshotPath = arguments[++i];
            options.autoAnswer = true;
        } else if (argument == QLatin1String("--quit-after") && hasValue) {
            bool ok = false;
            options.quitAfterMs = arguments[++i].toInt(&ok);
            if (!ok || options.quitAfterMs < 0)
                fail(QStringLiteral("--quit-after wants milliseconds"));
        } else if (argument == QLatin1String("--display") && hasValue) {
            options.display = parseDisplay(arguments[++i]);
            if (!options.display)
                fail(QStringLiteral("--display wants WIDTHxHEIGHT or WIDTHxHEIGHTxBITS"));
        } else if (!argument.startsWith(QLatin1Char('-')) && options.mapPath.isEmpty()) {
            // Made absolute against the current working folder; bare arguments after the first are
            // ignored.
            options.mapPath = QFileInfo(argument).absoluteFilePath();
        }
    }
    return options;
}

QString ShellOptions::usage() {
    return QStringLiteral(
        "Usage: kvmapmaker [--auto-answer] [--screenshot FILE] [--measure-startup]\n"
        "                  [--quit-after MS] [--display WxH[xBITS]] [--keep-trace] [--data DIR]\n"
        "                  [--help] [--version] [MAP]\n"
        "Started in a data tree (the folder holding support/korrin.cfg) it runs on that tree;\n"
        "elsewhere on --data DIR, else on the folder used last, else it asks on first start:\n"
        "the game's folder, or a demo data tree it generates. MAP is a map file to open at\n"
        "start.\n");
}

QString ShellOptions::versionText() {
    return QStringLiteral("kvmapmaker " KV_VERSION "\n");
}

QStringList ShellOptions::argumentsOf(int argc, char** argv) {
    QStringList arguments;
    // Every argument is decoded with the local 8-bit encoding, index 0 included, and parse skips
    // that one as the program name.
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}
