#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

// Class-wide file helpers: the base directory of the data tree and the byte order of
// stored integers (big-endian unless the force-swap flag is set).
class NYM_File {
public:
    NYM_File() = delete;

    static void setForceSwap(int flag);
    static int getForceSwap();
    // Reverses the four bytes unless force-swap is set.
    static std::uint32_t byteSwap(std::uint32_t v);
    // Returns 1 when all four bytes were written.
    static int fwriteInt(std::int32_t v, std::FILE* file);
    // The stored integer, or 0 when four bytes could not be read.
    static std::int32_t freadInt(std::FILE* file);
    // The same, telling a short read apart: false leaves `value` unchanged.
    static bool freadInt(std::FILE* file, std::int32_t& value);

    // Opens a data-tree name (below the base directory when one is set, backslashes and
    // letter case resolved); null when it cannot be opened.
    static std::FILE* fileOpen(const std::string& name, const char* mode);
    // The path fileOpen would open for `name`.
    static std::string filePath(const std::string& name);
    static const std::string& getBaseDirectory();
    static void setBaseDirectory(const std::string& directory);

private:
    static int forceByteSwap;
    static std::string baseDirectory;
};
