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
    static constexpr int trapNameCount = 320;
    static constexpr int familyNamesSubtable = 49;
    static constexpr int familyNameCount = 21;

    // Each returns false, with a message in `error`, when a file cannot be written.
    static bool writeConfig(const std::string& outDir, std::string& error);
    static bool copyNamedColours(const std::string& outDir, std::string& error);
    static bool writeFonts(const std::string& outDir, std::string& error);
    static bool writeStringTable(const std::string& outDir, std::string& error);

    // The text of entry `entry` of the trap, fountain and well names.
    static std::string trapName(int entry);
    static std::string familyName(int entry);
};
