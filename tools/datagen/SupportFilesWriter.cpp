/*
 * Writes the text resources of the data tree into OUTDIR/support: the configuration, a copy of the
 * system rgb.txt, a descriptor for each kit font with its TrueType file, and the string table
 * built from trapName and familyName. Each writer stops at its first failure and leaves a message
 * in `error`. Nothing here creates the support directory, so it must exist before any writer runs.
 */
#include "tools/datagen/SupportFilesWriter.h"

#include "editor/catalogue/StartupResourceLists.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Opens in binary mode so newlines stay as \n, and truncates any old file. The stream state is
// checked after close, so a failed open, write or flush all return false.
bool writeText(const fs::path& path, const std::string& text, std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

fs::path supportDir(const std::string& outDir) {
    return fs::path(outDir) / "support";
}

struct FontChoice {
    const char* name;
    const char* file;
    int size;
    const char* weight;
    const char* style;
};

// Times stands in as DejaVu Serif, New Century Schoolbook as DejaVu Sans, and the gothic
// faces as the bold serif.
const FontChoice fonts[StartupResourceLists::numFonts] = {
    {"tms29.fnt", "DejaVuSerif.ttf", 29, "normal", "normal"},
    {"tms22.fnt", "DejaVuSerif.ttf", 22, "normal", "normal"},
    {"tms15.fnt", "DejaVuSerif.ttf", 15, "normal", "normal"},
    {"tms11.fnt", "DejaVuSerif.ttf", 11, "normal", "normal"},
    {"Ncen11.fnt", "DejaVuSans.ttf", 11, "normal", "normal"},
    {"Ncen13.fnt", "DejaVuSans.ttf", 13, "normal", "normal"},
    {"Ncen15.fnt", "DejaVuSans.ttf", 15, "normal", "normal"},
    {"Ncen15b.fnt", "DejaVuSans-Bold.ttf", 15, "bold", "normal"},
    {"Ncen22b.fnt", "DejaVuSans-Bold.ttf", 22, "bold", "normal"},
    {"Ncen22.fnt", "DejaVuSans.ttf", 22, "normal", "normal"},
    {"gotheng.fnt", "DejaVuSerif-Bold.ttf", 18, "bold", "normal"},
    {"gothita.fnt", "DejaVuSerif-BoldItalic.ttf", 18, "bold", "italic"},
};

} // namespace

bool SupportFilesWriter::writeConfig(const std::string& outDir, std::string& error) {
    // Key and value pairs; values are single tokens of at most 39 characters.
    std::ostringstream cfg;
    // The colour and string table entries use the backslash paths from the header, which are
    // relative to OUTDIR rather than to support.
    cfg << "bitsPerPixel 16\n"
        << "useAccel Yes\n"
        << "useDirectDraw No\n"
        << "useWinDirect No\n"
        << "useSystemBuffer Yes\n"
        << "waitForRetrace No\n"
        << "useWindow Yes\n"
        << "xPixels 800\n"
        << "yPixels 600\n"
        << "namedColors " << namedColoursName << "\n"
        << "stringTable " << stringTableName << "\n";
    return writeText(supportDir(outDir) / "korrin.cfg", cfg.str(), error);
}

bool SupportFilesWriter::copyNamedColours(const std::string& outDir, std::string& error) {
    std::error_code ec;
    fs::copy_file(systemColours, supportDir(outDir) / "rgb.txt",
                  fs::copy_options::overwrite_existing, ec);
    if (ec) {
        error = std::string("cannot copy ") + systemColours + ": " + ec.message();
        return false;
    }
    return true;
}

bool SupportFilesWriter::writeFonts(const std::string& outDir, std::string& error) {
    for (const FontChoice& f : fonts) {
        std::ostringstream text;
        text << "# " << f.name << ": a kit font\n"
             << "file " << f.file << "\n"
             << "size " << f.size << "\n"
             << "weight " << f.weight << "\n"
             << "style " << f.style << "\n";
        if (!writeText(supportDir(outDir) / f.name, text.str(), error))
            return false;
        std::error_code ec;
        const fs::path target = supportDir(outDir) / f.file;
        // Several fonts share a TrueType file, so it is copied only when absent. ec stays clear
        // when no copy is made, and an existing file is never replaced.
        if (!fs::exists(target))
            fs::copy_file(fs::path(systemFonts) / f.file, target, ec);
        if (ec) {
            error = std::string("cannot copy font ") + f.file + ": " + ec.message();
            return false;
        }
    }
    return true;
}

// The kind cycles with every entry, the detail every 4 and the grade every 40, so names repeat
// after 320. Entry 45 is kind 1, detail 1, grade 1, "Lesser Fountain of Healing", and entry 320 is
// "Dart Trap" again, as is entry 0.
std::string SupportFilesWriter::trapName(int entry) {
    static const char* const kinds[] = {"Trap", "Fountain", "Well", "Snare"};
    static const char* const traps[] = {"Dart",  "Pit",    "Blade", "Spike",   "Net",
                                        "Flame", "Poison", "Frost", "Thunder", "Stone"};
    static const char* const waters[] = {"Youth", "Healing", "Sorrow", "Stars",  "Wishes",
                                         "Mists", "Silver",  "Echoes", "Dreams", "Clarity"};
    static const char* const grades[] = {"",        "Lesser ", "Greater ", "Ancient ",
                                         "Hidden ", "Cursed ", "Blessed ", "Forgotten "};
    const char* kind = kinds[entry % 4];
    const int detail = (entry / 4) % 10;
    const char* grade = grades[(entry / 40) % 8];
    std::string text = grade;
    // Traps and snares put the detail first; fountains and wells take "of" and a water name.
    if (entry % 4 == 0 || entry % 4 == 3)
        text += std::string(traps[detail]) + " " + kind;
    else
        text += std::string(kind) + " of " + waters[detail];
    return text;
}

std::string SupportFilesWriter::familyName(int entry) {
    static const char* const names[familyNameCount] = {
        "Ashdown",     "Brightwater", "Corvane",   "Dunmore",   "Eldergate", "Fairholm",
        "Greystone",   "Hollowell",   "Ironsides", "Jarrow",    "Kestrel",   "Longbarrow",
        "Mereweather", "Northwood",   "Oakheart",  "Pellinore", "Quillon",   "Ravenscar",
        "Stormvale",   "Thornbury",   "Underhill", "Wyndham"};
    // Entries outside 0 to 21 give an empty string.
    return entry >= 0 && entry < familyNameCount ? names[entry] : "";
}

bool SupportFilesWriter::writeStringTable(const std::string& outDir, std::string& error) {
    // Highest subtable number; then blocks of "number size", entry lines with the entry
    // number in the first five characters, and a -1 line ending each block and the file.
    std::ostringstream text;
    text << familyNamesSubtable << "\n";
    // The header line holds the subtable number and the last entry number, count - 1, so the trap
    // block starts "11 320".
    auto block = [&text](int subtable, int count, std::string (*name)(int)) {
        text << subtable << " " << count - 1 << "\n";
        for (int e = 0; e < count; ++e) {
            char number[8];
            // Pads the entry number to four places plus a space, e.g. "   7 ", filling the first
            // five characters.
            std::snprintf(number, sizeof number, "%4d ", e);
            text << number << name(e) << "\n";
        }
        text << "-1\n";
    };
    block(trapNamesSubtable, trapNameCount, trapName);
    block(familyNamesSubtable, familyNameCount, familyName);
    // The second -1 ends the file after the last block's own -1.
    text << "-1\n";
    return writeText(supportDir(outDir) / "strings.txt", text.str(), error);
}
