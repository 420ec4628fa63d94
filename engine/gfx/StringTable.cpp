/*
 * Reads the string table: load pulls the file into memory and parse walks it line by line. The
 * first line gives the highest subtable number. Each header line then gives a subtable number and
 * size, followed by entry lines whose first five characters hold the entry number and whose
 * remaining characters form the text. A malformed or out-of-range header stops parsing but keeps
 * what was read so far, while an unfitting entry line ends only the current subtable. getString
 * falls back to the default text outside the declared bounds and to an empty string for a gap
 * inside them.
 */
#include "engine/gfx/StringTable.h"

#include "engine/base/DataPath.h"
#include "engine/gfx/GraphicsSystem.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

void trace(const char* format, int value = 0) {
    std::printf(format, value);
    std::fflush(stdout);
}

// The leading integer of a line, as the table's reader takes it; false when the line does
// not start (after blanks) with a number.
bool leadingInteger(const std::string& line, size_t& position, long long& value) {
    while (position < line.size() && std::isspace(static_cast<unsigned char>(line[position]))) {
        ++position;
    }
    size_t i = position;
    bool negative = false;
    if (i < line.size() && (line[i] == '-' || line[i] == '+')) {
        negative = line[i] == '-';
        ++i;
    }
    if (i == line.size() || !std::isdigit(static_cast<unsigned char>(line[i]))) {
        return false;
    }
    long long result = 0;
    // Caps the magnitude at 2^40 so digit runs cannot overflow; such values still lie far above
    // kMaxSubtables and kMaxEntries, so they fail those range checks.
    constexpr long long kLimit = 1LL << 40;
    for (; i < line.size() && std::isdigit(static_cast<unsigned char>(line[i])); ++i) {
        result = std::min(result * 10 + (line[i] - '0'), kLimit);
    }
    position = i;
    value = negative ? -result : result;
    return true;
}

// An entry line's number: the integer in its first five characters, wherever the text after
// them starts with digits too.
bool entryNumber(const std::string& line, long long& value) {
    // Only the first five characters count: for "12345678" the number is 12345 and the text is
    // "678", and "   7Hi" reads 7.
    const std::string field = line.substr(0, StringTable::kTextColumn);
    size_t position = 0;
    return leadingInteger(field, position, value);
}

std::string withoutLineEnd(std::string line) {
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return line;
}

} // namespace

StringTable& StringTable::instance() {
    static StringTable* table = [] {
        auto* made = new StringTable();
        GraphicsSystem* system = GraphicsSystem::current();
        const std::optional<std::string> none;
        // A missing system and an unset setting both reach loadSetting as nullptr.
        const auto& setting = system != nullptr ? system->config().stringTable : none;
        made->loadSetting(setting ? &*setting : nullptr);
        return made;
    }();
    return *table;
}

void StringTable::loadSetting(const std::string* fileName) {
    if (fileName == nullptr) {
        trace("No string table...\n");
        return;
    }
    load(*fileName);
}

bool StringTable::load(const std::string& fileName) {
    clear();
    std::ifstream in(DataPath::resolve(fileName), std::ios::binary);
    if (!in) {
        std::printf("Cannot open string table - file = %s\n", fileName.c_str());
        std::fflush(stdout);
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    parse(text.str());
    return true;
}

void StringTable::clear() {
    subtableCount_ = 0;
    subtables_.clear();
}

void StringTable::parse(const std::string& text) {
    clear();
    std::istringstream lines(text);
    std::string line;
    if (!std::getline(lines, line)) {
        return;
    }
    size_t position = 0;
    long long highest = 0;
    // A first line without a number leaves the highest subtable number at 0, as the
    // game's own read does.
    if (!leadingInteger(line, position, highest)) {
        highest = 0;
    }
    // Example: a first line of "3" declares subtables 0..3, so count is 4; "-2" gives -1 and
    // "2000" gives 2001, and the check below rejects both.
    const long long count = highest + 1;
    if (count < 0 || count > kMaxSubtables) {
        trace("Number of subtables out of range!  num_subtables = %d\n", static_cast<int>(count));
        return;
    }
    subtableCount_ = static_cast<int>(count);

    while (std::getline(lines, line)) {
        position = 0;
        long long number = 0;
        long long size = 0;
        // A line without a number ends the file like a negative one.
        if (!leadingInteger(line, position, number) || number < 0) {
            return;
        }
        if (number >= count) {
            trace("Subtable index out of range!\n");
            return;
        }
        if (!leadingInteger(line, position, size)) {
            size = 0;
        }
        // Example: the header "3 10" lets subtable 3 take entries 0..10 and stores size 11; a
        // header without a size counts as 0 and stops the parse.
        if (size < 1 || size > kMaxEntries) {
            trace("Number of subtable entries out of range! (siz = %d)\n", static_cast<int>(size));
            return;
        }
        // operator[] creates the subtable on first mention; a repeated header for the same number
        // resets its size and drops its earlier texts.
        Subtable& subtable = subtables_[static_cast<int>(number)];
        subtable.size = static_cast<int>(size) + 1;
        subtable.texts.clear();
        while (std::getline(lines, line)) {
            long long entry = 0;
            // The line that ends a subtable has already been read by this getline, and the outer
            // loop does not read it again as a header.
            if (!entryNumber(line, entry) || entry < 0 || entry > size) {
                break;
            }
            // The text starts at the sixth character; a shorter line has an empty text.
            line = withoutLineEnd(line);
            // A later line with the same entry number overwrites the earlier text; '\r' is removed
            // first, so CRLF files give the same texts.
            subtable.texts[static_cast<int>(entry)] =
                line.size() > static_cast<size_t>(kTextColumn) ? line.substr(kTextColumn) : "";
        }
    }
}

int StringTable::subtableSize(int subtable) const {
    const auto found = subtables_.find(subtable);
    return found != subtables_.end() ? found->second.size : 0;
}

const std::string& StringTable::getString(int subtable, int entry) const {
    static const std::string defaultText = kDefaultText;
    static const std::string emptyText;
    const auto table = subtables_.find(subtable);
    // size is the declared size + 1, so entries 0..declared size are valid; with a declared size
    // of 10, entry 11 gives the default text.
    if (entry < 0 || table == subtables_.end() || entry >= table->second.size) {
        return defaultText;
    }
    const std::map<int, std::string>& texts = table->second.texts;
    const auto found = texts.find(entry);
    // The returned references point into static strings or the map, and the map's are valid only
    // until the table is next cleared or reloaded.
    return found != texts.end() ? found->second : emptyText;
}
