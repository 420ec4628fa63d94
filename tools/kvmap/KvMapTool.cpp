#include "tools/kvmap/KvMapTool.h"

#include "tools/kvmap/MapChecker.h"
#include "tools/kvmap/MapInfo.h"
#include "tools/kvmap/MapRasterizer.h"
#include "tools/kvmap/MapToolSession.h"
#include "tools/kvmap/TmxExporter.h"

#include <QJsonDocument>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

int fail(const std::string& message, int status) {
    std::fprintf(stderr, "kvmap: %s\n", message.c_str());
    return status;
}

void progress(const char* step, const std::string& what) {
    std::fprintf(stderr, "kvmap: %s %s\n", step, what.c_str());
    std::fflush(stderr);
}

bool hasSuffix(const std::string& text, const std::string& suffix) {
    if (text.size() < suffix.size())
        return false;
    std::string tail = text.substr(text.size() - suffix.size());
    for (char& c : tail)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tail == suffix;
}

// A path the user gave for output, taken from the directory the tool started in.
std::string outputPath(const std::string& given) {
    return fs::absolute(fs::path(given)).lexically_normal().string();
}

} // namespace

const char* KvMapTool::usage() {
    return "Usage: kvmap [--data DIR] COMMAND MAP [options]\n"
           "Works on one map file of a KV data tree (DIR, else the working directory).\n"
           "\n"
           "Commands:\n"
           "  info MAP [--json]      size, tile sets, tiles per layer, blocked cells and every\n"
           "                         link, monster source, NPC source and treasure\n"
           "  check MAP              exit 0 when the map is sound; else exit 1 and list what the\n"
           "                         editor refuses and the tile sets or shapes the tree lacks\n"
           "  render MAP -o OUT.png|OUT.bmp [--grid] [--walk] [--labels] [--scale F]\n"
           "                         the whole map drawn by the engine, tall shapes included;\n"
           "                         --grid tile grid, --walk blocked cells tinted red,\n"
           "                         --labels names of NPCs, links, monster sources, treasures\n"
           "  export-tmx MAP OUT.tmx a Tiled map (staggered, axis y, odd, 96x48 tiles) with one\n"
           "                         tile set picture per used tile set beside it\n"
           "\n"
           "A relative MAP is looked for in the working directory, then in the data tree.\n"
           "Exit status: 0 done, 1 the map is unsound or could not be read or written,\n"
           "2 wrong usage.\n";
}

bool KvMapTool::parse(const std::vector<std::string>& args, Arguments& parsed, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            into = args[++i];
            return true;
        };
        if (arg == "--data") {
            if (!value(parsed.dataDir))
                return false;
        } else if (arg == "-o" || arg == "--output") {
            if (!value(parsed.output))
                return false;
        } else if (arg == "--scale") {
            std::string text;
            if (!value(text))
                return false;
            char* end = nullptr;
            parsed.scale = std::strtod(text.c_str(), &end);
            if (end == text.c_str() || *end != '\0' || !(parsed.scale > 0.0) ||
                parsed.scale > 16.0) {
                error = "--scale takes a number above 0 and at most 16, not " + text;
                return false;
            }
        } else if (arg == "--json") {
            parsed.json = true;
        } else if (arg == "--grid") {
            parsed.grid = true;
        } else if (arg == "--walk") {
            parsed.walk = true;
        } else if (arg == "--labels") {
            parsed.labels = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            error = "unknown option " + arg;
            return false;
        } else if (parsed.command.empty()) {
            parsed.command = arg;
        } else {
            parsed.positional.push_back(arg);
        }
    }
    const std::size_t wanted = parsed.command == "export-tmx" ? 2 : 1;
    if (parsed.command != "info" && parsed.command != "check" && parsed.command != "render" &&
        parsed.command != "export-tmx") {
        error = parsed.command.empty() ? "no command given" : "unknown command " + parsed.command;
        return false;
    }
    if (parsed.positional.size() != wanted) {
        error = parsed.command + (wanted == 2 ? " takes MAP and OUT.tmx" : " takes one MAP");
        return false;
    }
    if (parsed.command == "render" &&
        (parsed.output.empty() ||
         !(hasSuffix(parsed.output, ".png") || hasSuffix(parsed.output, ".bmp")))) {
        error = "render needs -o OUT.png or -o OUT.bmp";
        return false;
    }
    return true;
}

int KvMapTool::run(const std::vector<std::string>& args) {
    for (const std::string& arg : args)
        if (arg == "--help" || arg == "-h") {
            std::fputs(usage(), stdout);
            return exitSound;
        }
    Arguments parsed;
    std::string error;
    if (!parse(args, parsed, error)) {
        std::fprintf(stderr, "kvmap: %s\n\n%s", error.c_str(), usage());
        return exitUsage;
    }
    // Output files are named from where the tool was started, before it enters the tree.
    const std::string output = parsed.command == "render"       ? outputPath(parsed.output)
                               : parsed.command == "export-tmx" ? outputPath(parsed.positional[1])
                                                                : std::string();
    MapToolSession session;
    if (!session.start(parsed.dataDir, error))
        return fail(error, exitProblems);
    const std::string map = session.mapPath(parsed.positional[0]);
    std::FILE* out = session.out();

    if (parsed.command == "check") {
        const std::vector<std::string> problems = MapChecker(session).check(map);
        if (problems.empty()) {
            std::fprintf(out, "%s: sound\n", map.c_str());
            return exitSound;
        }
        std::fprintf(out, "%s: %zu problem%s\n", map.c_str(), problems.size(),
                     problems.size() == 1 ? "" : "s");
        for (const std::string& problem : problems)
            std::fprintf(out, "  %s\n", problem.c_str());
        return exitProblems;
    }

    progress("loading", map);
    if (!session.loadMap(map, error))
        return fail(map + ": " + error, exitProblems);

    if (parsed.command == "info") {
        const QJsonObject info = MapInfo(session).describe(map);
        if (parsed.json)
            std::fputs(QJsonDocument(info).toJson(QJsonDocument::Indented).constData(), out);
        else
            std::fputs(MapInfo::asText(info).c_str(), out);
        return exitSound;
    }
    if (parsed.command == "render") {
        progress("rendering", map);
        MapRasterizer::Options options;
        options.grid = parsed.grid;
        options.walk = parsed.walk;
        options.labels = parsed.labels;
        options.scale = parsed.scale;
        if (!MapRasterizer(session).write(options, output, error))
            return fail(error, exitProblems);
        std::fprintf(out, "%s: written\n", output.c_str());
        return exitSound;
    }
    progress("exporting", map);
    if (!TmxExporter(session).write(output, error))
        return fail(error, exitProblems);
    std::fprintf(out, "%s: written\n", output.c_str());
    return exitSound;
}
