/*
 * Lists the map files in the data tree's Maps folder. The folder is resolved through DataPath, and
 * regular files whose names do not end in a tool-output suffix (matched case-insensitively) are
 * kept. Their absolute paths are returned sorted.
 */
#include "editor/MapFolder.h"

#include "engine/base/DataPath.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

constexpr const char* kToolOutputs[] = {".walk", ".png", ".bmp", ".tmx"};

} // namespace

bool MapFolder::isToolOutput(const std::string& fileName) {
    std::string lower = fileName;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* suffix : kToolOutputs) {
        const std::string s(suffix);
        // For example, MAP1.PNG lowers to map1.png and matches .png; a name shorter than a suffix
        // is never compared.
        if (lower.size() >= s.size() && lower.compare(lower.size() - s.size(), s.size(), s) == 0)
            return true;
    }
    return false;
}

std::vector<std::string> MapFolder::mapFiles() {
    std::vector<std::string> maps;
    const fs::path folder = DataPath::resolve(folderName);
    std::error_code failure;
    // With the error_code overloads, a missing or unreadable folder ends the loop quietly and
    // yields an empty list instead of throwing.
    for (const auto& entry : fs::directory_iterator(folder, failure)) {
        if (!entry.is_regular_file(failure) || isToolOutput(entry.path().filename().string()))
            continue;
        maps.push_back(fs::absolute(entry.path()).string());
    }
    std::sort(maps.begin(), maps.end());
    return maps;
}
