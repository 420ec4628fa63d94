/*
 * Reads named colours from text. load pulls the whole file into memory and hands it to parse,
 * which splits the text on '\n' and keeps, in file order, each line that parseLine accepts; lookup
 * scans front to back, so the first of equal names wins. The anonymous helpers split on whitespace
 * and read signed decimal integers, clamping large magnitudes.
 */
#include "engine/gfx/NamedColorTable.h"

#include "engine/base/DataPath.h"
#include "engine/gfx/MGL_GraphicsSystem.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace {

constexpr size_t kComponentCount = 3;

bool parseComponent(std::string_view token, int& value) {
    // An optional sign comes first; a token made of a sign alone is rejected.
    size_t i = (token[0] == '-' || token[0] == '+') ? 1 : 0;
    if (i == token.size()) {
        return false;
    }
    long long result = 0;
    for (; i < token.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(token[i]))) {
            return false;
        }
        // Clamps while reading so long digit runs cannot overflow: "99999999999" gives 2147483647
        // and "-99999999999" gives -2147483647.
        result = std::min(result * 10 + (token[i] - '0'), 2147483647LL);
    }
    value = static_cast<int>(token[0] == '-' ? -result : result);
    return true;
}

bool isBlank(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// The next blank-separated word of `rest`, which then holds what follows it; empty at the end.
std::string_view nextWord(std::string_view& rest) {
    size_t start = 0;
    while (start < rest.size() && isBlank(rest[start])) {
        ++start;
    }
    size_t end = start;
    while (end < rest.size() && !isBlank(rest[end])) {
        ++end;
    }
    const std::string_view word = rest.substr(start, end - start);
    // Drops the word and any blanks before it, so the next call starts right after the word; a
    // trailing '\r' counts as a blank, so CRLF lines split the same way.
    rest.remove_prefix(end);
    return word;
}

} // namespace

NamedColorTable& NamedColorTable::instance() {
    // Built on the first call and never freed; with no current system or no setting, the table
    // stays empty.
    static NamedColorTable* table = [] {
        auto* made = new NamedColorTable();
        if (GraphicsSystem* system = GraphicsSystem::current()) {
            if (const auto& fileName = system->config().namedColors) {
                made->load(*fileName);
            }
        }
        return made;
    }();
    return *table;
}

bool NamedColorTable::load(const std::string& fileName) {
    // Cleared before opening, so a file that fails to open leaves the table empty rather than
    // unchanged.
    entries_.clear();
    std::ifstream in(DataPath::resolve(fileName), std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    parse(text.str());
    return true;
}

void NamedColorTable::parse(const std::string& text) {
    const std::string_view all(text);
    Entry entry;
    size_t start = 0;
    while (start < all.size()) {
        // For a last line without '\n', find returns npos; min turns that into the text's end, and
        // start then moves past size, which ends the loop.
        const size_t end = std::min(all.find('\n', start), all.size());
        if (parseLine(all.substr(start, end - start), entry)) {
            entries_.push_back(entry);
        }
        start = end + 1;
    }
}

bool NamedColorTable::parseLine(std::string_view line, Entry& entry) {
    int components[kComponentCount] = {};
    for (int& component : components) {
        const std::string_view word = nextWord(line);
        if (word.empty() || !parseComponent(word, component)) {
            return false;
        }
    }
    const std::string_view name = nextWord(line);
    // A second word after the name rejects the whole line.
    if (name.empty() || !nextWord(line).empty()) {
        return false;
    }
    entry.name = name;
    entry.red = components[0];
    entry.green = components[1];
    entry.blue = components[2];
    return true;
}

bool NamedColorTable::lookup(const std::string& name, int& red, int& green, int& blue) const {
    for (const Entry& entry : entries_) {
        if (entry.name == name) {
            red = entry.red;
            green = entry.green;
            blue = entry.blue;
            return true;
        }
    }
    red = green = blue = 0;
    return false;
}
