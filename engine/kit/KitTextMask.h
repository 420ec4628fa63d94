#pragma once

#include <QFont>

#include <cstdint>
#include <string>
#include <vector>

// The pixels one text covers in one font, rendered once without anti-aliasing and kept as
// inked spans per row, so drawing the same label again costs a few span fills instead of a
// text layout and a coverage image.
class KitTextMask {
public:
    struct Span {
        std::int32_t row;
        std::int32_t left;
        std::int32_t length;
    };

    // `slack` is the margin left and right of the advance where italic or overhanging
    // glyphs may still ink.
    KitTextMask(const QFont& font, int ascent, int height, int slack, const std::string& text);

    int advance() const { return advance_; }
    int slack() const { return slack_; }
    const std::vector<Span>& spans() const { return spans_; }

private:
    int advance_ = 0;
    int slack_ = 0;
    std::vector<Span> spans_;
};
