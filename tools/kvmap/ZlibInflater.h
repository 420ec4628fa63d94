#pragma once

#include <QByteArray>

#include <cstddef>
#include <string>

// Unpacks zlib and gzip streams, as Tiled writes whole maps (.tmx.gz) and layer data, into
// at most a given number of bytes: a stream that would unpack to more is refused before it
// takes more memory.
class ZlibInflater {
public:
    enum class Format { zlib, gzip };

    static bool isGzip(const QByteArray& bytes);

    // `limit` bounds the unpacked size; false with the reason in `error` on damaged data or
    // data that unpacks past the limit.
    static bool inflate(const QByteArray& packed, Format format, std::size_t limit,
                        QByteArray& unpacked, std::string& error);
};
