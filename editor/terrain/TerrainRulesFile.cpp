/*
 * Reads and writes the terrain rules file. read loads at most one byte past
 * TerrainRules::maxTextBytes, hands the text and the shape counts to TerrainRules::parse, and puts
 * the path in front of any reason. write sends rules.toText() through AtomicFileWriter and reports
 * the writer's error.
 */
#include "editor/terrain/TerrainRulesFile.h"

#include "engine/base/AtomicFileWriter.h"

#include <fstream>

bool TerrainRulesFile::read(const std::string& path, TerrainRules& rules, std::string& error,
                            const TerrainRules::ShapeCount& shapes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + " cannot be read";
        return false;
    }
    // One byte past the limit is enough to refuse a huge file without reading it all.
    std::string text(TerrainRules::maxTextBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // gcount() is the number of bytes actually read, so a short file shrinks the buffer to its
    // real length and no trailing zero bytes reach parse.
    text.resize(static_cast<std::size_t>(in.gcount()));
    std::string reason;
    if (!TerrainRules::parse(text, rules, reason, shapes)) {
        error = path + ", " + reason;
        return false;
    }
    return true;
}

bool TerrainRulesFile::write(const std::string& path, const TerrainRules& rules,
                             std::string& error) {
    AtomicFileWriter writer(path);
    // The steps stop at the first failure, so commit runs only after the whole text was written.
    if (!writer.isOpen() || !writer.write(rules.toText()) || !writer.commit()) {
        error = writer.error();
        return false;
    }
    return true;
}
