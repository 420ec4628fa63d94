/*
 * Recognises the two-byte gzip signature and unpacks zlib or gzip data with zlib's inflate into a
 * buffer that grows until it reaches a byte limit. On success the buffer is cut to the unpacked
 * length. On failure it is emptied, and the error tells a stream that passed the limit apart from
 * damaged data, adding zlib's own message when it has one.
 */
#include "tools/kvmap/ZlibInflater.h"

#include <zlib.h>

#include <algorithm>

namespace {

constexpr unsigned char kGzipMagic[] = {0x1f, 0x8b};
// zlib's window bits: 15 for a zlib header, plus 16 for a gzip header.
constexpr int kZlibWindowBits = 15;
// Adding 16 to the window bits makes zlib expect a gzip header instead of a zlib one.
constexpr int kGzipWindowBits = 15 + 16;
constexpr std::size_t kFirstGuess = std::size_t(64) * 1024;

} // namespace

bool ZlibInflater::isGzip(const QByteArray& bytes) {
    return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == kGzipMagic[0] &&
           static_cast<unsigned char>(bytes[1]) == kGzipMagic[1];
}

bool ZlibInflater::inflate(const QByteArray& packed, Format format, std::size_t limit,
                           QByteArray& unpacked, std::string& error) {
    z_stream stream{};
    if (inflateInit2(&stream, format == Format::gzip ? kGzipWindowBits : kZlibWindowBits) != Z_OK) {
        error = "cannot start unpacking";
        return false;
    }
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.constData()));
    stream.avail_in = static_cast<uInt>(packed.size());
    // The first buffer is a 64th of the limit, at least 64 KiB and never more than the limit: a
    // 100 MiB limit starts at 1.6 MiB, and a 10000-byte limit starts at 10000 bytes.
    unpacked.resize(static_cast<qsizetype>(std::min(limit, std::max(kFirstGuess, limit / 64))));
    int status = Z_OK;
    for (;;) {
        const std::size_t done = stream.total_out;
        // When the buffer is full it doubles plus one, capped at the limit (65536 becomes 131073).
        // A full buffer already at the limit ends the loop as Z_BUF_ERROR, which is reported below
        // as too large.
        if (done == static_cast<std::size_t>(unpacked.size())) {
            if (done >= limit) {
                status = Z_BUF_ERROR;
                break;
            }
            unpacked.resize(static_cast<qsizetype>(std::min(limit, done * 2 + 1)));
        }
        // Set again on every pass because a resize can move the buffer's data.
        stream.next_out = reinterpret_cast<Bytef*>(unpacked.data()) + done;
        stream.avail_out = static_cast<uInt>(static_cast<std::size_t>(unpacked.size()) - done);
        // Only Z_OK continues the loop; Z_STREAM_END, a real error, or Z_BUF_ERROR (no progress
        // possible) all leave it.
        status = ::inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK)
            break;
        if (stream.avail_in == 0 && stream.avail_out != 0) {
            status = Z_DATA_ERROR; // the stream ends before its end marker
            break;
        }
    }
    // Read before inflateEnd releases the stream.
    const std::size_t total = stream.total_out;
    const char* message = stream.msg;
    inflateEnd(&stream);
    if (status == Z_STREAM_END) {
        unpacked.truncate(static_cast<qsizetype>(total));
        return true;
    }
    unpacked.clear();
    const char* kind = format == Format::gzip ? "gzip" : "zlib";
    // Z_BUF_ERROR with the output at the limit means the limit stopped the unpacking; every other
    // failure is reported as damaged data.
    if (status == Z_BUF_ERROR && total >= limit)
        error = std::string("the ") + kind + " data unpacks to more than " + std::to_string(limit) +
                " bytes";
    else
        error = std::string("damaged ") + kind + " data" +
                (message != nullptr ? std::string(" (") + message + ")" : std::string());
    return false;
}
