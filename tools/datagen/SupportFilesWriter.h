#pragma once

#include <string>

// The text resources of the data tree under OUTDIR/support: the configuration file, the
// named colours, the twelve kit fonts with their TrueType files, and the string table.
class SupportFilesWriter {
public:
    static constexpr const char* stringTableName = "support\\strings.txt";
    static constexpr const char* namedColoursName = "support\\rgb.txt";
    static constexpr const char* systemColours = "/etc/X11/rgb.txt";
    static constexpr const char* systemFonts = "/usr/share/fonts/truetype/dejavu/";
    static constexpr int trapNamesSubtable = 11;
    // The Link dialog lists entries 1 to 320 and the NPC dialog entries 1 to 21: every one
    // of them must have a text, so the subtables run from entry 0 to those.
    static constexpr int trapNameCount = 321;
    static constexpr int familyNamesSubtable = 49;
    static constexpr int familyNameCount = 22;

    // Each returns false, with a message in `error`, when a file cannot be written.
    static bool writeConfig(const std::string& outDir, std::string& error);
    static bool copyNamedColours(const std::string& outDir, std::string& error);
    static bool writeFonts(const std::string& outDir, std::string& error);
    static bool writeStringTable(const std::string& outDir, std::string& error);

    // The text of entry `entry` of the trap, fountain and well names.
    static std::string trapName(int entry);
    static std::string familyName(int entry);
};
