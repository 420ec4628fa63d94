/*
 * Static helpers shared by the file code. A process-wide base directory is put before every name
 * by filePath before DataPath resolves it. A force-swap flag decides whether stored four-byte
 * integers are reversed on read and on write.
 */
#include "engine/base/NYM_File.h"

#include "engine/base/DataPath.h"

int NYM_File::forceByteSwap = 0;
std::string NYM_File::baseDirectory;

void NYM_File::setForceSwap(int flag) {
    forceByteSwap = flag ? 1 : 0;
}

int NYM_File::getForceSwap() {
    return forceByteSwap;
}

std::uint32_t NYM_File::byteSwap(std::uint32_t v) {
    if (forceByteSwap)
        return v;
    // 0x11223344 becomes 0x44332211. Reading and writing use the same reversal, so a value read
    // back equals the one written.
    return (v >> 24) | ((v >> 8) & 0x0000FF00u) | ((v << 8) & 0x00FF0000u) | (v << 24);
}

// The integer's bytes go out as they lie in memory after byteSwap, so on this
// little-endian machine the default file order is big-endian.
int NYM_File::fwriteInt(std::int32_t v, std::FILE* file) {
    if (!file)
        return 0;
    std::uint32_t stored = byteSwap(static_cast<std::uint32_t>(v));
    return std::fwrite(&stored, sizeof stored, 1, file) == 1 ? 1 : 0;
}

bool NYM_File::freadInt(std::FILE* file, std::int32_t& value) {
    std::uint32_t stored = 0;
    if (!file || std::fread(&stored, sizeof stored, 1, file) != 1)
        return false;
    value = static_cast<std::int32_t>(byteSwap(stored));
    return true;
}

std::int32_t NYM_File::freadInt(std::FILE* file) {
    std::int32_t value = 0;
    // A short read leaves value at 0, so a stored 0 and a failed read look the same here.
    freadInt(file, value);
    return value;
}

std::string NYM_File::filePath(const std::string& name) {
    if (baseDirectory.empty())
        return DataPath::resolve(name);
    // With base "data" and name "Npc\a.ptb", the name resolved is "data/Npc\a.ptb", which resolve
    // then turns to slashes.
    return DataPath::resolve(baseDirectory + "/" + name);
}

std::FILE* NYM_File::fileOpen(const std::string& name, const char* mode) {
    if (!mode)
        return nullptr;
    return std::fopen(filePath(name).c_str(), mode);
}

const std::string& NYM_File::getBaseDirectory() {
    return baseDirectory;
}

void NYM_File::setBaseDirectory(const std::string& directory) {
    baseDirectory = directory;
}
