/*
 * Implements the kvmap command line. Arguments are parsed into Arguments, and each command is
 * checked for the maps and options it needs. A MapToolSession is then started on a data tree, and
 * the work goes to the command's own class. Output paths are fixed against the starting directory
 * before the session starts. The tree comes from --all, --data, or the Maps folder beside the
 * first map. lint and batch render return before the single map is looked up. check and import-tmx
 * work on the file without loading it; info, render, thumbnail and export-tmx load it first.
 */
#include "tools/kvmap/KvMapTool.h"

#include "editor/MapFolder.h"
#include "editor/MapRasterizer.h"
#include "tools/kvmap/BatchRenderer.h"
#include "tools/kvmap/LintCommand.h"
#include "tools/kvmap/MapChecker.h"
#include "tools/kvmap/MapInfo.h"
#include "tools/kvmap/MapThumbnail.h"
#include "tools/kvmap/MapToolSession.h"
#include "tools/kvmap/TmxExporter.h"
#include "tools/kvmap/TmxImporter.h"
#include "tools/kvmap/WorldLintCommand.h"

#include <QJsonDocument>
#include <QString>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Prints the message and returns the status, so callers can write return fail(...).
int fail(const std::string& message, int status) {
    std::fprintf(stderr, "kvmap: %s\n", message.c_str());
    return status;
}

// Flushes so the step shows before the long work begins.
void progress(const char* step, const std::string& what) {
    std::fprintf(stderr, "kvmap: %s %s\n", step, what.c_str());
    std::fflush(stderr);
}

// Lower-cases only the tail of text, so "OUT.PNG" matches ".png". The suffix itself must be given
// in lower case.
bool hasSuffix(const std::string& text, const std::string& suffix) {
    if (text.size() < suffix.size())
        return false;
    std::string tail = text.substr(text.size() - suffix.size());
    for (char& c : tail)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tail == suffix;
}

// A path the user gave for output, taken from the directory the tool started in.
bool holdsDataTree(const fs::path& folder) {
    // A folder is a tree when support/korrin.cfg is a regular file in it. An error during the
    // check counts as no.
    std::error_code failure;
    return fs::is_regular_file(folder / "support" / "korrin.cfg", failure);
}

// A map in a tree's Maps folder names its tree: run from anywhere, the tool finds the
// tiles beside the map. Only when the working directory is not a tree itself.
std::string dataTreeBeside(const std::string& mapArgument) {
    // Returns empty when no map was given or the working directory is already a tree.
    if (mapArgument.empty() || holdsDataTree(fs::current_path()))
        return {};
    std::error_code failure;
    // absolute plus lexically_normal resolves "." and ".." in the text alone. From /a,
    // "../d/Maps/x.map" gives the folder /d/Maps.
    const fs::path folder = fs::absolute(mapArgument, failure).lexically_normal().parent_path();
    if (failure)
        return {};
    QString name = QString::fromStdString(folder.filename().string());
    // The folder must be called Maps in any case, and its parent must be a tree. /d/Maps/x.map
    // gives /d when /d/support/korrin.cfg exists.
    if (name.compare(QLatin1String("Maps"), Qt::CaseInsensitive) != 0 ||
        !holdsDataTree(folder.parent_path()))
        return {};
    return folder.parent_path().string();
}

std::string outputPath(const std::string& given) {
    // The path is made absolute against the current directory at the time of the call.
    return fs::absolute(fs::path(given)).lexically_normal().string();
}

} // namespace

// Copies the four render flags and leaves any other options at their defaults.
MapRasterizer::Options KvMapTool::renderOptions(const Arguments& parsed) {
    MapRasterizer::Options options;
    options.grid = parsed.grid;
    options.walk = parsed.walk;
    options.labels = parsed.labels;
    options.scale = parsed.scale;
    return options;
}

const char* KvMapTool::usage() {
    return "Usage: kvmap [--data DIR] COMMAND MAP... [options]\n"
           "Works on the map files of a KV data tree (DIR, else the working directory, else the\n"
           "tree whose Maps folder holds the first MAP).\n"
           "\n"
           "Commands:\n"
           "  info MAP [--json]      size, tile sets, tiles per layer, blocked cells and every\n"
           "                         link, monster source, NPC source and treasure\n"
           "  check MAP              exit 0 when the map is sound; else exit 1 and list what the\n"
           "                         editor refuses and the tile sets or shapes the tree lacks\n"
           "  lint MAP... [--json]   the map checks: links to maps not in Maps/, objects on\n"
           "                         blocked cells or off the map, walkable cells no link\n"
           "                         reaches, unique treasures used twice, NPCs without a name,\n"
           "                         monsters the monster table lacks; each finding with its\n"
           "                         rule id, severity and cell. Exit 0 clean, 1 findings,\n"
           "                         2 a map could not be read\n"
           "  lint --all DATA [--json]\n"
           "                         every map of DATA's Maps folder, and the maps as one world:\n"
           "                         destination links missing, blocked or off their map, maps\n"
           "                         no link leads into (but those in support/start-maps.txt),\n"
           "                         links with no way back; maps per second to stderr\n"
           "  render MAP -o OUT.png|OUT.bmp [--grid] [--walk] [--labels] [--scale F]\n"
           "                         the whole map drawn by the engine, tall shapes included;\n"
           "                         --grid tile grid, --walk blocked cells tinted red,\n"
           "                         --labels names of NPCs, links, monster sources, treasures\n"
           "  render MAP... -o DIR [--format png|bmp] [options as above]\n"
           "  render --all DATA [-o DIR] [--format png|bmp] [options as above]\n"
           "                         many maps in one run (every map of DATA's Maps folder with\n"
           "                         --all), each to DIR/NAME.png or .bmp (DIR defaults to the\n"
           "                         working directory)\n"
           "  thumbnail MAP -o OUT.png [--size N]\n"
           "                         a small picture of the whole map, shrunk as the editor's\n"
           "                         Overview draws it, within N x N pixels (default 160)\n"
           "  export-tmx MAP OUT.tmx a Tiled map (staggered, axis y, odd, 96x48 tiles) with one\n"
           "                         tile set picture per used tile set beside it\n"
           "  import-tmx MAP.tmx OUT.map\n"
           "                         a Tiled map written by export-tmx (also after Tiled saved\n"
           "                         or edited it) back into a map file; what cannot be mapped\n"
           "                         back is named and nothing is written\n"
           "\n"
           "A relative MAP is looked for in the working directory, then in the data tree.\n"
           "Exit status: 0 done, 1 the map is unsound or could not be read or written (lint:\n"
           "findings), 2 wrong usage (lint: a map could not be read).\n";
}

bool KvMapTool::parse(const std::vector<std::string>& args, Arguments& parsed, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next argument as the option's value and moves i past it, so a value starting
        // with '-' is still taken. At the end of args it fails, naming the option.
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
            // The text must be a number throughout, above 0 and at most 16. !(scale > 0.0) also
            // rejects "nan", which strtod parses.
            parsed.scale = std::strtod(text.c_str(), &end);
            if (end == text.c_str() || *end != '\0' || !(parsed.scale > 0.0) ||
                parsed.scale > 16.0) {
                error = "--scale takes a number above 0 and at most 16, not " + text;
                return false;
            }
        } else if (arg == "--size") {
            std::string text;
            if (!value(text))
                return false;
            char* end = nullptr;
            // Accepts only a whole number from 1 to largestSide. "0" and "12px" are rejected.
            const long side = std::strtol(text.c_str(), &end, 10);
            if (end == text.c_str() || *end != '\0' || side < 1 ||
                side > MapThumbnail::largestSide) {
                error = "--size takes a whole number from 1 to " +
                        std::to_string(MapThumbnail::largestSide) + ", not " + text;
                return false;
            }
            parsed.size = static_cast<int>(side);
        } else if (arg == "--all") {
            if (!value(parsed.allTree))
                return false;
        } else if (arg == "--format") {
            if (!value(parsed.format))
                return false;
            if (parsed.format != "png" && parsed.format != "bmp") {
                error = "--format takes png or bmp, not " + parsed.format;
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
    return checkCommand(parsed, error);
}

bool KvMapTool::checkCommand(Arguments& parsed, std::string& error) {
    const std::string& command = parsed.command;
    const std::size_t given = parsed.positional.size();
    if (command.empty()) {
        error = "no command given";
        return false;
    }
    if (command == "info" || command == "check") {
        // Each branch only sets error, so the --all check below still runs and can replace an
        // earlier message.
        if (given != 1)
            error = command + " takes one MAP";
    } else if (command == "export-tmx" || command == "import-tmx") {
        if (given != 2)
            error = command + (command == "export-tmx" ? " takes MAP and OUT.tmx"
                                                       : " takes MAP.tmx and OUT.map");
    } else if (command == "thumbnail") {
        if (given != 1 || !hasSuffix(parsed.output, ".png"))
            error = "thumbnail takes one MAP and -o OUT.png";
    } else if (command == "lint") {
        if (given == 0 && parsed.allTree.empty())
            error = "lint takes one MAP or more, or --all DATA";
        else if (given != 0 && !parsed.allTree.empty())
            error = "lint --all DATA takes no MAP";
    } else if (command == "render") {
        // Render is a batch unless there is exactly one map, no --all, and an output ending in
        // .png or .bmp. `render a.map -o shots` renders into shots/. `render a.map b.map -o x.png`
        // renders into a directory named x.png.
        parsed.batch = !parsed.allTree.empty() || given != 1 ||
                       !(hasSuffix(parsed.output, ".png") || hasSuffix(parsed.output, ".bmp"));
        if (!parsed.allTree.empty() && given != 0)
            error = "render --all DATA takes no MAP";
        else if (parsed.allTree.empty() && given == 0)
            error = "render takes MAP, MAP... or --all DATA";
        else if (parsed.batch && parsed.allTree.empty() && parsed.output.empty())
            error = "render needs -o OUT.png, -o OUT.bmp or -o DIR";
    } else {
        error = "unknown command " + command;
    }
    // Applies to every command and overrides any earlier message.
    if (!parsed.allTree.empty() && command != "render" && command != "lint")
        error = "--all is for render and lint only";
    return error.empty();
}

int KvMapTool::run(const std::vector<std::string>& args) {
    // Help is looked for before parsing, so --help works even beside bad arguments.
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
    const std::string output =
        parsed.command == "render" && !parsed.batch ? outputPath(parsed.output)
        : parsed.command == "render"    ? outputPath(parsed.output.empty() ? "." : parsed.output)
        : parsed.command == "thumbnail" ? outputPath(parsed.output)
        : parsed.command == "export-tmx" || parsed.command == "import-tmx"
            ? outputPath(parsed.positional[1])
            : std::string();
    // The tree given with --all replaces --data.
    if (!parsed.allTree.empty())
        parsed.dataDir = parsed.allTree;
    // For every command but import-tmx, a run without --data takes the tree from the first map's
    // folder when that folder is a tree's Maps folder.
    if (parsed.dataDir.empty() && parsed.command != "import-tmx" && !parsed.positional.empty())
        parsed.dataDir = dataTreeBeside(parsed.positional[0]);
    MapToolSession session;
    if (!session.start(parsed.dataDir, error))
        return fail(error, exitProblems);
    std::FILE* out = session.out();
    // Both lints return here and read their maps themselves, before any existence check.
    if (parsed.command == "lint" && !parsed.allTree.empty())
        return WorldLintCommand(session).run(parsed.json);
    if (parsed.command == "lint")
        return LintCommand(session).run(parsed.positional, parsed.json);
    if (parsed.command == "render" && parsed.batch) {
        const std::vector<std::string> maps =
            parsed.allTree.empty() ? parsed.positional : MapFolder::mapFiles();
        const int failed =
            BatchRenderer(session).render(maps, output, parsed.format, renderOptions(parsed));
        // One failed map is enough for exitProblems.
        return failed == 0 ? exitSound : exitProblems;
    }
    // mapPath may find a relative name in the start folder or in the tree, and the message below
    // names both.
    const std::string map = session.mapPath(parsed.positional[0]);
    if (!fs::exists(map))
        return fail(parsed.positional[0] + ": " + std::strerror(ENOENT) + " (looked for in " +
                        session.startFolder() +
                        (session.startFolder() != session.treeFolder()
                             ? " and in the data tree " + session.treeFolder()
                             : std::string()) +
                        ")",
                    exitProblems);
    // Imports from the .tmx file without loading it into the session first.
    if (parsed.command == "import-tmx") {
        progress("importing", map);
        if (!TmxImporter(session).import(map, output, error))
            return fail(error, exitProblems);
        std::fprintf(out, "%s: written\n", output.c_str());
        return exitSound;
    }

    // MapChecker reads the file itself. The exit is 1 with one indented line per problem, and the
    // count takes "problem" or "problems" to match.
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
    // The map is loaded once here for info, render, thumbnail and export-tmx.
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
        if (!MapRasterizer(*session.resources()).write(renderOptions(parsed), output, error))
            return fail(error, exitProblems);
        std::fprintf(out, "%s: written\n", output.c_str());
        return exitSound;
    }
    if (parsed.command == "thumbnail") {
        // A size of 0, meaning --size was not given, uses defaultSide.
        const int side = parsed.size > 0 ? parsed.size : MapThumbnail::defaultSide;
        if (!MapThumbnail(session).write(side, output, error))
            return fail(error, exitProblems);
        std::fprintf(out, "%s: written\n", output.c_str());
        return exitSound;
    }
    // checkCommand accepts no other command, so only export-tmx reaches this point.
    progress("exporting", map);
    if (!TmxExporter(session).write(output, error))
        return fail(error, exitProblems);
    std::fprintf(out, "%s: written\n", output.c_str());
    return exitSound;
}
