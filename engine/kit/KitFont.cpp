/*
 * Reads ".fnt" descriptions and builds non-anti-aliased Qt fonts from them. load finds the
 * description file, readSmallFile reads it, parseDescription turns it into a Description, and
 * fromDescription finds any named font file, registers it with Qt through a per-path cache and
 * sets pixel size, weight and style. Each font measures its ascent and descent once and keeps a
 * mutex-guarded cache of text masks. On destruction a font tells DisplayKit to drop it as the
 * current font.
 */
#include "engine/kit/KitFont.h"

#include "engine/base/DataPath.h"
#include "engine/kit/DisplayKit.h"
#include "engine/kit/KitTextMask.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// A font description is a few lines; anything much larger is not one.
constexpr std::uintmax_t kMaxDescriptionBytes = 64 * 1024;
// Named weights map to 400 and 700 on the numeric scale a description may also use, 1 to
// kMaxWeight.
constexpr int kNormalWeight = 400;
constexpr int kBoldWeight = 700;
constexpr int kMaxWeight = 1000;

// Failures are printed to standard output and flushed at once, so they appear even if the process
// ends soon after.
void trace(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// An empty path is never a file, and a filesystem error counts as not found.
bool isFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

// Strips spaces, tabs and line ends from both ends; all-blank text gives an empty string.
std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return {};
    }
    const size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Accepts only text that std::stol consumes entirely and that lies within low..high: "22" passes,
// while "22px" and "" fail. Exceptions for non-numbers or values too large for long become false,
// and `value` is left untouched on failure.
bool parseInteger(const std::string& text, int low, int high, int& value) {
    try {
        size_t used = 0;
        const long parsed = std::stol(text, &used);
        if (used != text.size() || parsed < low || parsed > high) {
            return false;
        }
        value = static_cast<int>(parsed);
        return true;
    } catch (...) {
        return false;
    }
}

// "normal" and "regular" give 400 and "bold" gives 700; anything else must be an integer from 1 to
// 1000.
bool parseWeight(const std::string& text, int& weight) {
    if (text == "normal" || text == "regular") {
        weight = kNormalWeight;
        return true;
    }
    if (text == "bold") {
        weight = kBoldWeight;
        return true;
    }
    return parseInteger(text, 1, kMaxWeight, weight);
}

// `ok` stays false and the text empty when the size cannot be read, exceeds 64 KiB or the file
// will not open.
std::string readSmallFile(const std::string& path, bool& ok) {
    ok = false;
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec || size > kMaxDescriptionBytes) {
        return {};
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    ok = true;
    return text.str();
}

// The font file named by a description: beside the ".fnt", then as given, then under FONTS\.
std::string locateFontFile(const std::string& file, const std::string& baseDir) {
    // An absolute path is used only if it exists there; it is never searched for elsewhere.
    if (fs::path(file).is_absolute()) {
        return isFile(file) ? file : std::string();
    }
    // Tried in order: beside the description, as given, then under FONTS\. With an empty baseDir
    // the first candidate is an empty string, which isFile rejects.
    const std::string candidates[] = {
        baseDir.empty() ? std::string() : DataPath::resolve(baseDir + "/" + file),
        DataPath::resolve(file),
        DataPath::resolve(std::string(KitFont::kFontDirectory) + file),
    };
    for (const std::string& candidate : candidates) {
        if (isFile(candidate)) {
            return candidate;
        }
    }
    return {};
}

// The family a font file provides, adding it to the application's fonts once.
QString familyOfFontFile(const std::string& path) {
    // Keyed by the located path. A failure is cached too, as an empty family, so a file Qt cannot
    // read is not offered to it again.
    static std::map<std::string, QString> families;
    const auto known = families.find(path);
    if (known != families.end()) {
        return known->second;
    }
    QString family;
    // A negative id means Qt could not load the file; a loaded file that lists no families also
    // yields an empty family.
    const int id = QFontDatabase::addApplicationFont(QString::fromStdString(path));
    if (id >= 0) {
        const QStringList names = QFontDatabase::applicationFontFamilies(id);
        if (!names.isEmpty()) {
            family = names.first();
        }
    }
    families[path] = family;
    return family;
}

} // namespace

KitFont::KitFont(const QFont& font, const Description& description)
    : font_(font), description_(description) {
    // Metrics are taken once; height() and every mask depend on these two values.
    const QFontMetrics metrics(font_);
    ascent_ = metrics.ascent();
    descent_ = metrics.descent();
}

KitFont::~KitFont() {
    // Keeps DisplayKit from holding this font as current after it is gone.
    DisplayKit::forgetFont(this);
}

bool KitFont::parseDescription(const std::string& text, Description& description,
                               std::string& error) {
    // Starts from defaults, so absent fields mean size 0, weight 400 and upright; a later line
    // with the same key overwrites an earlier one.
    description = Description();
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        line = trimmed(line);
        if (line.empty() || line[0] == '#') {
            continue;
        }
        // The key ends at the first space or tab. A key on its own gives an empty value, which
        // fails size and weight parsing.
        const size_t split = line.find_first_of(" \t");
        const std::string key = line.substr(0, split);
        const std::string value = split == std::string::npos ? "" : trimmed(line.substr(split));
        if (key == "file") {
            description.file = value;
        } else if (key == "family") {
            description.family = value;
        } else if (key == "size") {
            if (!parseInteger(value, kMinPixelSize, kMaxPixelSize, description.pixelSize)) {
                error = "bad size '" + value + "'";
                return false;
            }
        } else if (key == "weight") {
            if (!parseWeight(value, description.weight)) {
                error = "bad weight '" + value + "'";
                return false;
            }
        } else if (key == "style") {
            // Any style other than exactly "italic" means upright.
            description.italic = (value == "italic");
        }
    }
    // A description needs a file or a family.
    if (description.file.empty() && description.family.empty()) {
        error = "no file or family";
        return false;
    }
    // parseInteger never accepts 0 here, so a zero size means no size line was seen.
    if (description.pixelSize == 0) {
        error = "no size";
        return false;
    }
    return true;
}

std::unique_ptr<KitFont> KitFont::fromDescription(const Description& description,
                                                  const std::string& baseDir) {
    // Text rendering needs a QGuiApplication; without one no font is made.
    if (!DisplayKit::ensureGuiApplication()) {
        trace("Font: no graphical application for text");
        return nullptr;
    }
    QString family = QString::fromStdString(description.family);
    // A named file takes precedence: the family it registers replaces any family line.
    if (!description.file.empty()) {
        const std::string path = locateFontFile(description.file, baseDir);
        if (path.empty()) {
            trace("Font: cannot find font file " + description.file);
            return nullptr;
        }
        family = familyOfFontFile(path);
        if (family.isEmpty()) {
            trace("Font: cannot read font file " + path);
            return nullptr;
        }
    }
    QFont font(family);
    font.setPixelSize(description.pixelSize);
    // The 1..1000 weight is passed straight through as a QFont::Weight value.
    font.setWeight(static_cast<QFont::Weight>(description.weight));
    font.setItalic(description.italic);
    // Anti-aliasing is off so each glyph pixel is fully inked or untouched; kerning is off so
    // glyph pairs are not adjusted.
    font.setStyleStrategy(QFont::NoAntialias);
    font.setKerning(false);
    // The constructor is private, so std::make_unique cannot reach it.
    return std::unique_ptr<KitFont>(new KitFont(font, description));
}

std::unique_ptr<KitFont> KitFont::load(const std::string& name) {
    std::string path = DataPath::resolve(name);
    if (!isFile(path)) {
        // The second try puts the name under FONTS\. The third takes only its file name, so
        // "ui/big.fnt" also finds FONTS\big.fnt.
        path = DataPath::resolve(std::string(kFontDirectory) + name);
    }
    if (!isFile(path)) {
        path = DataPath::resolve(std::string(kFontDirectory) +
                                 fs::path(DataPath::toNative(name)).filename().string());
    }
    if (!isFile(path)) {
        trace("Font: cannot open " + name);
        return nullptr;
    }
    bool ok = false;
    const std::string text = readSmallFile(path, ok);
    if (!ok) {
        trace("Font: cannot read " + path);
        return nullptr;
    }
    Description description;
    std::string error;
    if (!parseDescription(text, description, error)) {
        trace("Font: bad font file " + path + ": " + error);
        return nullptr;
    }
    // The description's own directory is where its font file is looked for first.
    return fromDescription(description, fs::path(path).parent_path().string());
}

int KitFont::textWidth(const std::string& text) const {
    const QFontMetrics metrics(font_);
    // The string's bytes are read as Latin-1, one character per byte.
    return metrics.horizontalAdvance(
        QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
}

KitRect KitFont::textBounds(int x, int y, const std::string& text) const {
    // The height is the font's full height, whatever characters the text holds.
    return KitRect::ofSize(x, y, textWidth(text), height());
}

std::shared_ptr<const KitTextMask> KitFont::textMask(const std::string& text) const {
    // One lock covers both lookup and insertion, so concurrent callers asking for the same text
    // share one mask.
    const std::lock_guard<std::mutex> guard(masksLock_);
    auto found = masks_.find(text);
    if (found != masks_.end())
        return found->second;
    // Past kMaxCachedMasks the whole cache is dropped. Masks already handed out live on through
    // their shared pointers.
    if (masks_.size() >= kMaxCachedMasks)
        masks_.clear();
    auto mask = std::make_shared<const KitTextMask>(font_, ascent_, height(), textSlack(), text);
    masks_.emplace(text, mask);
    return mask;
}
