/*
 * Loads graphics settings from a text file of whitespace-separated key/value tokens. read resolves
 * the name through DataPath, reads the whole file and hands the text to parse, which feeds each
 * pair to applyPair. applyPair looks the key up in three tables of member pointers and converts
 * the value as a flag, an integer or text. Fields the file does not name keep their current
 * values, and a key given twice keeps its last value.
 */
#include "engine/gfx/GraphicsConfig.h"

#include "engine/base/DataPath.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

constexpr const char* kYes = "Yes";

int flagValue(const std::string& value) {
    // The match is exact and case-sensitive: "Yes" gives 1, while "yes" or "1" give 0.
    return value == kYes ? 1 : 0;
}

// The decimal value of the token's leading digits (an optional sign first); 0 without digits.
int leadingInteger(const std::string& value) {
    size_t i = 0;
    bool negative = false;
    if (i < value.size() && (value[i] == '-' || value[i] == '+')) {
        negative = value[i] == '-';
        ++i;
    }
    long long result = 0;
    constexpr long long kLimit = 2147483647LL;
    for (; i < value.size() && std::isdigit(static_cast<unsigned char>(value[i])); ++i) {
        // The value is clamped at 2147483647 while it accumulates, so "99999999999" yields
        // 2147483647 and "-12px" yields -12; a leading letter yields 0.
        result = std::min(result * 10 + (value[i] - '0'), kLimit);
    }
    return static_cast<int>(negative ? -result : result);
}

} // namespace

bool GraphicsConfig::read(const std::string& fileName) {
    std::ifstream in(DataPath::resolve(fileName), std::ios::binary);
    if (!in) {
        // The message shows the name as given, not the resolved path, and every field is left
        // untouched.
        std::printf("Failed to open config file - %s\n", fileName.c_str());
        std::fflush(stdout);
        return false;
    }
    std::printf("Opened config file - %s\n", fileName.c_str());
    std::fflush(stdout);
    std::ostringstream text;
    text << in.rdbuf();
    parse(text.str());
    return true;
}

void GraphicsConfig::parse(const std::string& text) {
    // Tokens are read whole whatever their length; a key whose value is missing is ignored.
    std::istringstream tokens(text);
    std::string key;
    std::string value;
    // Tokens pair up strictly two by two, so an unknown key still takes the next token as its
    // value: "foo useWindow Yes" sets nothing, because "Yes" becomes a key with no value.
    while (tokens >> key && tokens >> value) {
        applyPair(key, value);
    }
}

void GraphicsConfig::applyPair(const std::string& key, const std::string& value) {
    struct FlagKey {
        const char* name;
        int GraphicsConfig::*field;
    };
    static const FlagKey kFlags[] = {
        {"useDirectDraw", &GraphicsConfig::useDirectDraw},
        {"useWinDirect", &GraphicsConfig::useWinDirect},
        {"useAccel", &GraphicsConfig::useAccel},
        {"useWindow", &GraphicsConfig::useWindow},
        {"useSystemBuffer", &GraphicsConfig::useSystemBuffer},
        {"waitForRetrace", &GraphicsConfig::waitForRetrace},
    };
    static const FlagKey kIntegers[] = {
        {"bitsPerPixel", &GraphicsConfig::bitsPerPixel},
        {"xPixels", &GraphicsConfig::xPixels},
        {"yPixels", &GraphicsConfig::yPixels},
    };
    struct TextKey {
        const char* name;
        std::optional<std::string> GraphicsConfig::*field;
    };
    static const TextKey kTexts[] = {
        {"basePath", &GraphicsConfig::basePath},
        {"paletteFile", &GraphicsConfig::paletteFile},
        {"splashFile", &GraphicsConfig::splashFile},
        {"namedColors", &GraphicsConfig::namedColors},
        {"stringTable", &GraphicsConfig::stringTable},
    };
    for (const FlagKey& flag : kFlags) {
        if (key == flag.name) {
            this->*flag.field = flagValue(value);
            return;
        }
    }
    for (const FlagKey& integer : kIntegers) {
        if (key == integer.name) {
            this->*integer.field = leadingInteger(value);
            return;
        }
    }
    for (const TextKey& text : kTexts) {
        if (key == text.name) {
            this->*text.field = value;
            return;
        }
    }
}
