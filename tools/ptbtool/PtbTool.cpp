/*
 * Implements the picture-table tool's commands behind one dispatcher, run. list, sheet and extract
 * read a table through PictureTableFile; build writes one. extract writes one indexed PNG per
 * present entry plus the codes file. build reads that codes file back or, when the directory has
 * none, makes a map shape of each picture in name order, then loads every picture into a
 * TableEntry. PCX and BMP files go through the engine loader, 8-bit PNGs are taken as they are,
 * and other pictures are reduced to a palette. Failures print to standard error and return 1; bad
 * usage returns 2.
 */
#include "tools/ptbtool/PtbTool.h"

#include "editor/catalogue/TileCatalogue.h"
#include "engine/shapes/MGL_Shape.h"
#include "tools/datagen/ContactSheet.h"
#include "tools/datagen/DemoPalette.h"
#include "tools/ptbtool/CodesFile.h"
#include "tools/ptbtool/PictureTableFile.h"

#include <QColor>
#include <QImage>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>

namespace fs = std::filesystem;

namespace {

const char* const mainHelp =
    "Usage: ptbtool COMMAND ARGS...\n"
    "\n"
    "Commands (each takes --help):\n"
    "  list TABLE            entries, kinds, sizes and walk codes of a picture table\n"
    "  sheet TABLE OUT.png   a labelled contact sheet of every shape\n"
    "  extract TABLE DIR     one PNG per shape plus codes.txt\n"
    "  build DIR OUT.ptb     pictures (PNG, PCX or BMP) and codes.txt back into a table\n";

// Also the list of valid commands: run refuses any name not found here.
const std::map<std::string, const char*> commandHelp = {
    {"list", "Usage: ptbtool list TABLE\n\nPrints the entry count, then per entry its kind\n"
             "(image or map), size, transparent index, centre code and twelve edge codes.\n"},
    {"sheet", "Usage: ptbtool sheet TABLE OUT.png\n\nDraws every shape of TABLE on one PNG, each\n"
              "labelled with its index; '#' marks shapes that block cells.\n"},
    {"extract", "Usage: ptbtool extract TABLE DIR\n\nWrites DIR/shapeNNNN.png (8-bit, with the\n"
                "table's palette; the transparent entry has alpha 0) and DIR/codes.txt.\n"},
    {"build", "Usage: ptbtool build DIR OUT.ptb\n\nReads DIR/codes.txt (index kind transparent\n"
              "centre A1..D3 picture) and the pictures it names, and writes a picture table.\n"
              "Without codes.txt every .png, .pcx and .bmp of DIR becomes a map shape with\n"
              "free cells, in name order. PNGs that are not 8-bit are mapped to a palette:\n"
              "their own colours when 255 or fewer, else the demo palette; alpha 0 is\n"
              "transparent (index 0).\n"},
};

bool wantsHelp(const std::vector<std::string>& args) {
    return std::any_of(args.begin(), args.end(),
                       [](const std::string& a) { return a == "--help" || a == "-h"; });
}

// Counts the centre and edge cells marked blocked; sheet marks a shape when the count is above
// zero.
int blockedCount(const MapCodes& codes) {
    int n = codes.centre == MapCodes::blocked;
    for (int c : codes.edges)
        n += c == MapCodes::blocked;
    return n;
}

// Lowercased so that ".PNG" and ".png" are treated alike.
std::string lowerExtension(const fs::path& path) {
    std::string ext = path.extension().string();
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

// A PCX or Windows bitmap through the engine's own picture loader.
bool loadKitPicture(const fs::path& path, TableEntry& entry, std::string& error) {
    // transparentIndex is not set here, so the entry keeps its current value unless build replaces
    // it.
    MGL_Shape shape;
    if (!shape.loadOpaque(path.string().c_str()) || !shape.bitmap() ||
        !shape.bitmap()->hasPixels()) {
        error = "cannot read " + path.string();
        return false;
    }
    const MGL_BitmapHeader& b = *shape.bitmap();
    entry.width = b.width;
    entry.height = b.height;
    entry.pixels.resize(static_cast<size_t>(b.width) * b.height);
    for (int y = 0; y < b.height; ++y)
        std::memcpy(entry.pixels.data() + static_cast<size_t>(y) * b.width, b.row(y), b.width);
    if (b.palette)
        entry.palette.assign(b.palette, b.palette + 1024);
    return true;
}

// Palette entries are four bytes in blue, green, red order; the fourth byte is not written.
void setPaletteEntry(std::vector<std::uint8_t>& palette, int i, QRgb c) {
    palette[i * 4] = static_cast<std::uint8_t>(qBlue(c));
    palette[i * 4 + 1] = static_cast<std::uint8_t>(qGreen(c));
    palette[i * 4 + 2] = static_cast<std::uint8_t>(qRed(c));
}

// A true-colour picture mapped to 8 bits: its own colours when they fit, else the nearest
// colour of the demo palette. Index 0 stands for alpha 0.
void quantize(const QImage& source, TableEntry& entry) {
    // Converted to ARGB32 so that pixel() always returns a 32-bit colour with alpha.
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    std::map<QRgb, int> own;
    // Collects distinct non-transparent colours, with alpha forced to full, numbered from 1 in
    // first-seen order. Index 0 is kept for transparency, and the scan stops as soon as a 256th
    // colour appears, meaning the colours do not fit.
    for (int y = 0; y < image.height() && own.size() <= 255; ++y)
        for (int x = 0; x < image.width() && own.size() <= 255; ++x) {
            const QRgb c = image.pixel(x, y);
            if (qAlpha(c) != 0 && !own.count(c | 0xFF000000u))
                own.emplace(c | 0xFF000000u, static_cast<int>(own.size()) + 1);
        }
    entry.palette.assign(1024, 0);
    // Up to 255 own colours use indices 1 to 255: a picture with three colours gets indices 1, 2
    // and 3, and the rest of the palette stays black.
    const bool fits = own.size() <= 255;
    if (fits) {
        for (const auto& [colour, index] : own)
            setPaletteEntry(entry.palette, index, colour);
    } else {
        const auto demo = DemoPalette::bgra();
        entry.palette.assign(demo.begin(), demo.end());
    }
    entry.transparentIndex = 0;
    // Width and height must already be set by the caller.
    entry.pixels.resize(static_cast<size_t>(entry.width) * entry.height);
    for (int y = 0; y < entry.height; ++y)
        for (int x = 0; x < entry.width; ++x) {
            const QRgb c = image.pixel(x, y);
            int index = 0;
            if (qAlpha(c) != 0) {
                if (fits) {
                    index = own.at(c | 0xFF000000u);
                } else {
                    // Picks the nearest palette entry by the sum of absolute channel differences,
                    // starting at index 1 so that an opaque pixel never lands on the transparent
                    // index. On a tie the lower index is kept. For example, (10, 20, 30) against
                    // (12, 18, 30) is a distance of 4.
                    int best = 1, bestDistance = 1 << 30;
                    for (int i = 1; i < 256; ++i) {
                        const int d = std::abs(qRed(c) - entry.palette[i * 4 + 2]) +
                                      std::abs(qGreen(c) - entry.palette[i * 4 + 1]) +
                                      std::abs(qBlue(c) - entry.palette[i * 4]);
                        if (d < bestDistance) {
                            bestDistance = d;
                            best = i;
                        }
                    }
                    index = best;
                }
            }
            entry.pixels[static_cast<size_t>(y) * entry.width + x] =
                static_cast<std::uint8_t>(index);
        }
}

bool loadPicture(const fs::path& path, TableEntry& entry, std::string& error) {
    const std::string ext = lowerExtension(path);
    if (ext == ".pcx" || ext == ".bmp")
        return loadKitPicture(path, entry, error);
    QImage image;
    if (!image.load(QString::fromStdString(path.string()))) {
        error = "cannot read " + path.string();
        return false;
    }
    entry.width = image.width();
    entry.height = image.height();
    // Every format other than 8-bit indexed is reduced to a palette, which also sets transparent
    // index 0.
    if (image.format() != QImage::Format_Indexed8) {
        quantize(image, entry);
        return true;
    }
    // Up to 256 table colours are copied. The first one with alpha 0 becomes the transparent
    // index; with none the picture is opaque (-1).
    entry.palette.assign(1024, 0);
    const QList<QRgb> colours = image.colorTable();
    entry.transparentIndex = -1;
    for (int i = 0; i < std::min<int>(256, colours.size()); ++i) {
        setPaletteEntry(entry.palette, i, colours[i]);
        if (qAlpha(colours[i]) == 0 && entry.transparentIndex < 0)
            entry.transparentIndex = i;
    }
    entry.pixels.resize(static_cast<size_t>(entry.width) * entry.height);
    // Copied one row at a time because Qt pads scan lines to four-byte boundaries.
    for (int y = 0; y < entry.height; ++y)
        std::memcpy(entry.pixels.data() + static_cast<size_t>(y) * entry.width,
                    image.constScanLine(y), entry.width);
    return true;
}

std::vector<CodesFile::Line> linesFromPictures(const fs::path& dir) {
    std::vector<fs::path> pictures;
    std::error_code ec;
    // The error-code form means an unreadable directory simply yields no pictures.
    for (const auto& item : fs::directory_iterator(dir, ec)) {
        const std::string ext = lowerExtension(item.path());
        if (item.is_regular_file() && (ext == ".png" || ext == ".pcx" || ext == ".bmp"))
            pictures.push_back(item.path());
    }
    // Sorting the paths gives name order, which becomes the entry index.
    std::sort(pictures.begin(), pictures.end());
    std::vector<CodesFile::Line> lines;
    for (size_t i = 0; i < pictures.size(); ++i) {
        CodesFile::Line line;
        line.index = static_cast<int>(i);
        // Kind 2 makes each picture a map shape whose codes keep their defaults.
        line.kind = 2;
        line.transparentIndex = -2; // take it from the picture
        line.picture = pictures[i].filename().string();
        lines.push_back(line);
    }
    return lines;
}

// "Grass-Dirt (tile set 1)" when the file is one of the catalogue's tile sets, else "".
std::string catalogueName(const fs::path& table) {
    // Only a .ptb file name is compared; anything else gives an empty result at once.
    const std::string file =
        lowerExtension(table.filename()) == ".ptb" ? table.filename().string() : "";
    auto lower = [](std::string text) {
        for (char& c : text)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    for (int t = 0; t < TileCatalogue::numShapeTables && !file.empty(); ++t) {
        const std::string path = TileCatalogue::shapeTablePath(t);
        // The base name is taken after the last backslash. With no backslash, npos + 1 is 0, so
        // the whole path is used.
        const std::string base = path.substr(path.find_last_of('\\') + 1);
        if (lower(base) != lower(file))
            continue;
        // Tables numbered below numTileSets are tile sets with names; later ones are labelled only
        // by number.
        if (t < TileCatalogue::numTileSets)
            return TileCatalogue::tileSetName(t) + " (tile set " + std::to_string(t) + ")";
        return "table " + std::to_string(t);
    }
    return {};
}

} // namespace

int PtbTool::list(const std::string& path) {
    std::vector<TableEntry> entries;
    std::string error;
    if (!PictureTableFile::read(path, entries, error)) {
        std::fprintf(stderr, "ptbtool: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s: %zu entries\n", path.c_str(), entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        const TableEntry& e = entries[i];
        if (!e.present) {
            std::printf("%5zu  none\n", i);
            continue;
        }
        std::printf("%5zu  %-5s %4dx%-4d transparent %4d  centre %d  edges", i,
                    e.mapShape ? "map" : "image", e.width, e.height, e.transparentIndex,
                    e.codes.centre);
        // Each side's three codes are printed run together, and the sides are split by a space: A
        // = 0,1,0 and B = 2,2,2 print as " 010 222".
        for (int s = 0; s < 12; ++s)
            std::printf("%s%d", s % 3 == 0 ? " " : "", e.codes.edges[s]);
        std::printf("\n");
    }
    return 0;
}

int PtbTool::sheet(const std::string& path, const std::string& png) {
    std::vector<TableEntry> entries;
    std::string error;
    if (!PictureTableFile::read(path, entries, error)) {
        std::fprintf(stderr, "ptbtool: %s\n", error.c_str());
        return 1;
    }
    std::vector<ContactSheet::Item> items;
    for (size_t i = 0; i < entries.size(); ++i) {
        const TableEntry& e = entries[i];
        std::string label = std::to_string(i);
        if (e.present && blockedCount(e.codes) > 0)
            label += " #";
        items.push_back({e.present ? e.toDisplayImage() : QImage(), label});
    }
    const std::string known = catalogueName(path);
    const std::string title = fs::path(path).filename().string() +
                              (known.empty() ? "" : "  " + known) + "  (" +
                              std::to_string(entries.size()) + " shapes, # blocks cells)";
    // The last argument is 15 for tables over 64 shapes, otherwise 8.
    const QImage image = ContactSheet::compose(items, title, entries.size() > 64 ? 15 : 8);
    if (!image.save(QString::fromStdString(png))) {
        std::fprintf(stderr, "ptbtool: cannot write %s\n", png.c_str());
        return 1;
    }
    return 0;
}

int PtbTool::extract(const std::string& path, const std::string& dir) {
    std::vector<TableEntry> entries;
    std::string error;
    if (!PictureTableFile::read(path, entries, error)) {
        std::fprintf(stderr, "ptbtool: %s\n", error.c_str());
        return 1;
    }
    std::error_code ec;
    // A failure here is not checked; it surfaces when the first PNG cannot be saved.
    fs::create_directories(dir, ec);
    std::vector<CodesFile::Line> lines;
    for (size_t i = 0; i < entries.size(); ++i) {
        const TableEntry& e = entries[i];
        CodesFile::Line line;
        line.index = static_cast<int>(i);
        // Kind 0 is absent, 1 a plain picture and 2 a map shape, matching CodesFile's ranges.
        line.kind = e.present ? (e.mapShape ? 2 : 1) : 0;
        line.transparentIndex = e.transparentIndex;
        line.codes = e.codes;
        if (e.present) {
            char name[32];
            // Zero-padded to four digits, for example shape0007.png for entry 7.
            std::snprintf(name, sizeof name, "shape%04zu.png", i);
            line.picture = name;
            if (!e.toIndexedImage().save(QString::fromStdString((fs::path(dir) / name).string()))) {
                std::fprintf(stderr, "ptbtool: cannot write %s/%s\n", dir.c_str(), name);
                return 1;
            }
        }
        lines.push_back(line);
    }
    if (!CodesFile::write((fs::path(dir) / CodesFile::fileName).string(), lines)) {
        std::fprintf(stderr, "ptbtool: cannot write %s/%s\n", dir.c_str(), CodesFile::fileName);
        return 1;
    }
    std::printf("%zu shapes extracted to %s\n", entries.size(), dir.c_str());
    return 0;
}

int PtbTool::build(const std::string& dir, const std::string& out) {
    std::vector<CodesFile::Line> lines;
    std::string error;
    const fs::path codes = fs::path(dir) / CodesFile::fileName;
    // An existing codes file takes precedence over scanning the pictures.
    if (fs::exists(codes)) {
        if (!CodesFile::read(codes.string(), lines, error)) {
            std::fprintf(stderr, "ptbtool: %s\n", error.c_str());
            return 1;
        }
    } else {
        lines = linesFromPictures(dir);
    }
    // The table size is the highest index plus one. Indices 0 and 5 give six entries, and 1 to 4
    // stay absent.
    int count = 0;
    for (const auto& line : lines)
        count = std::max(count, line.index + 1);
    std::vector<TableEntry> entries(count);
    for (const auto& line : lines) {
        // Kind 0 lines only widen the table.
        if (line.kind == 0)
            continue;
        TableEntry& entry = entries[line.index];
        // A repeated index loads over the same entry, so the later line wins.
        if (line.picture.empty() || !loadPicture(fs::path(dir) / line.picture, entry, error)) {
            std::fprintf(stderr, "ptbtool: entry %d: %s\n", line.index,
                         line.picture.empty() ? "no picture named" : error.c_str());
            return 1;
        }
        // An entry left without a full palette, such as one from a loader that gave none, gets the
        // demo palette.
        if (entry.palette.size() < 1024) {
            const auto demo = DemoPalette::bgra();
            entry.palette.assign(demo.begin(), demo.end());
        }
        // -2 comes only from the name-order scan and keeps the picture's own transparency; any
        // codes-file value replaces it.
        if (line.transparentIndex != -2)
            entry.transparentIndex = line.transparentIndex;
        entry.present = true;
        entry.mapShape = line.kind == 2;
        entry.codes = line.codes;
    }
    if (!PictureTableFile::write(out, entries, error)) {
        std::fprintf(stderr, "ptbtool: %s\n", error.c_str());
        return 1;
    }
    std::printf("%d entries written to %s\n", count, out.c_str());
    return 0;
}

int PtbTool::run(const std::vector<std::string>& args) {
    // With no arguments the help goes to standard error and returns 2; an explicit help request
    // goes to standard output and returns 0.
    if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        std::fputs(mainHelp, args.empty() ? stderr : stdout);
        return args.empty() ? 2 : 0;
    }
    const std::string& command = args[0];
    const auto help = commandHelp.find(command);
    if (help == commandHelp.end()) {
        std::fprintf(stderr, "ptbtool: unknown command '%s'\n\n%s", command.c_str(), mainHelp);
        return 2;
    }
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    // A help flag anywhere after the command wins over the argument-count check.
    if (wantsHelp(rest)) {
        std::fputs(help->second, stdout);
        return 0;
    }
    // list takes one argument and every other command two; any other count prints that command's
    // help to standard error.
    const size_t needed = command == "list" ? 1 : 2;
    if (rest.size() != needed) {
        std::fputs(help->second, stderr);
        return 2;
    }
    if (command == "list")
        return list(rest[0]);
    if (command == "sheet")
        return sheet(rest[0], rest[1]);
    if (command == "extract")
        return extract(rest[0], rest[1]);
    // build is the only command left, since the help map holds exactly these four.
    return build(rest[0], rest[1]);
}
