#pragma once

#include <QImage>

#include <string>

// Saves a picture through the atomic file writer: the file appears whole or not at all, and
// a failure names the system's reason.
class ImageFileWriter {
public:
    // `format` is a Qt image format name ("PNG", "BMP").
    static bool save(const QImage& picture, const std::string& path, const char* format,
                     std::string& error);
};
