#include "engine/gfx/NamedColorTable.h"

#include "engine/base/DataPath.h"
#include "engine/gfx/MGL_GraphicsSystem.h"

#include <cctype>
#include <fstream>
#include <sstream>

namespace {

constexpr size_t kComponentCount = 3;

bool parseComponent(const std::string& token, int& value) {
    size_t i = (token[0] == '-' || token[0] == '+') ? 1 : 0;
    if (i == token.size()) {
        return false;
    }
    long long result = 0;
    for (; i < token.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(token[i]))) {
            return false;
        }
        result = std::min(result * 10 + (token[i] - '0'), 2147483647LL);
    }
    value = static_cast<int>(token[0] == '-' ? -result : result);
    return true;
}

} // namespace

NamedColorTable& NamedColorTable::instance() {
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
    std::istringstream lines(text);
    std::string line;
    Entry entry;
    while (std::getline(lines, line)) {
        if (parseLine(line, entry)) {
            entries_.push_back(entry);
        }
    }
}

bool NamedColorTable::parseLine(const std::string& line, Entry& entry) {
    std::istringstream words(line);
    std::string tokens[kComponentCount + 1];
    int components[kComponentCount] = {};
    for (size_t i = 0; i < kComponentCount; ++i) {
        if (!(words >> tokens[i]) || !parseComponent(tokens[i], components[i])) {
            return false;
        }
    }
    std::string extra;
    if (!(words >> tokens[kComponentCount]) || (words >> extra)) {
        return false;
    }
    entry.name = tokens[kComponentCount];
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
