#pragma once

#include "engine/kit/KitRect.h"

#include <QFont>

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

class KitTextMask;

// A kit font, described by a small text file (".fnt") of "key value" lines:
//
//     # comment
//     file   DejaVuSerif.ttf      TrueType/OpenType file (or: family DejaVu Serif)
//     size   22                   pixel size, 4..200
//     weight bold                 normal (default) or bold, or a number 1..1000
//     style  italic               normal (default) or italic
//
// Unknown keys are ignored so the format can grow. The named font file is looked up beside the
// ".fnt" file, then through the data-path resolver, then under "FONTS\". Text is drawn without
// anti-aliasing so every pixel is either the text colour or untouched.
class KitFont {
public:
    struct Description {
        std::string file;
        std::string family;
        int pixelSize = 0;
        int weight = 400;
        bool italic = false;
    };

    static constexpr const char* kFontDirectory = "FONTS\\";
    static constexpr int kMinPixelSize = 4;
    static constexpr int kMaxPixelSize = 200;

    // Loads a ".fnt" file (looked up as given, then under "FONTS\"); none when the file or the
    // font it names cannot be found or read.
    static std::unique_ptr<KitFont> load(const std::string& name);

    // A font from a description already in memory; `baseDir` is where a relative file is
    // looked for first.
    static std::unique_ptr<KitFont> fromDescription(const Description& description,
                                                    const std::string& baseDir = "");

    // Parses ".fnt" text; false (with `error` set) when no font or size is given.
    static bool parseDescription(const std::string& text, Description& description,
                                 std::string& error);

    ~KitFont();
    KitFont(const KitFont&) = delete;
    KitFont& operator=(const KitFont&) = delete;

    const QFont& qfont() const { return font_; }
    const Description& description() const { return description_; }

    int ascent() const { return ascent_; }
    int descent() const { return descent_; }
    int height() const { return ascent_ + descent_; }
    int textWidth(const std::string& text) const;

    // The box text drawn at (x, y) occupies: x to x + width, y to y + height (right and
    // bottom exclusive); (x, y) is the top-left corner of the text.
    KitRect textBounds(int x, int y, const std::string& text) const;

    // The pixels `text` inks, relative to its top-left corner less `textSlack()` on the left;
    // made once per text and kept (labels are drawn again every frame).
    std::shared_ptr<const KitTextMask> textMask(const std::string& text) const;

    // How far past its advance a text may ink (italic and overhanging glyphs).
    int textSlack() const { return height(); }

private:
    KitFont(const QFont& font, const Description& description);

    QFont font_;
    Description description_;
    int ascent_ = 0;
    int descent_ = 0;

    // A map holds thousands of labels but few distinct texts; past this many the cache
    // starts again rather than grow without bound.
    static constexpr std::size_t kMaxCachedMasks = 4096;
    mutable std::mutex masksLock_;
    mutable std::unordered_map<std::string, std::shared_ptr<const KitTextMask>> masks_;
};
