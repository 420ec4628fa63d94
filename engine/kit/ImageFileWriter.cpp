/*
 * Encodes the picture into an in-memory buffer first and only then hands the bytes to the atomic
 * writer, so a failed encoding never touches the file on disk.
 */
#include "engine/kit/ImageFileWriter.h"

#include "engine/base/AtomicFileWriter.h"

#include <QBuffer>
#include <QByteArray>

bool ImageFileWriter::save(const QImage& picture, const std::string& path, const char* format,
                           std::string& error) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A null picture is refused before any encoding is tried.
    if (picture.isNull() || !picture.save(&buffer, format)) {
        error = "cannot write " + path + ": the picture cannot be encoded as " + format;
        return false;
    }
    return AtomicFileWriter::writeFile(
        path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), &error);
}
