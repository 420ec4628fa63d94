/*
 * Implements the counted string. Every change goes through assign or append, which build a new
 * buffer of exact size and only then free the old one, keeping len and cap equal to the bytes
 * held. Numbers and printf results go through format's fixed area. The file form writes len and
 * then all len bytes. Reading checks the stored length against maxStoredLength, reads into a fresh
 * buffer and adopts it only if its last byte is the terminator.
 */
#include "engine/base/NYM_String.h"

#include "engine/base/NYM_File.h"

#include <cctype>
#include <climits>
#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <cstring>

int NYM_String::objectCount = 0;

namespace {
constexpr int formatAreaSize = 1024;
constexpr int decimalBase = 10;

int textBytes(const char* text) {
    return static_cast<int>(std::strlen(text)) + 1;
}
} // namespace

NYM_String::NYM_String() {
    makeEmpty();
    ++objectCount;
}

NYM_String::NYM_String(const char* text) {
    if (text)
        assign(text, textBytes(text));
    else
        makeEmpty();
    ++objectCount;
}

NYM_String::NYM_String(const NYM_String& other) {
    assign(other.data, other.len);
    ++objectCount;
}

NYM_String::NYM_String(int number) {
    makeEmpty();
    *this = number;
    ++objectCount;
}

NYM_String::~NYM_String() {
    delete[] data;
    --objectCount;
}

// Takes byteCount bytes of text, the last of which becomes the terminator.
void NYM_String::assign(const char* text, int byteCount) {
    // The new buffer is filled before data is freed, so text may point into this string's own
    // buffer, as chop does.
    char* fresh = new char[byteCount];
    std::memcpy(fresh, text, static_cast<size_t>(byteCount - 1));
    fresh[byteCount - 1] = '\0';
    delete[] data;
    data = fresh;
    len = cap = byteCount;
}

NYM_String& NYM_String::operator=(const NYM_String& other) {
    if (&other != this)
        assign(other.data, other.len);
    return *this;
}

NYM_String& NYM_String::operator=(const char* text) {
    if (!text)
        makeEmpty();
    else if (text != data)
        assign(text, textBytes(text));
    return *this;
}

NYM_String& NYM_String::operator=(int number) {
    format("%d", number);
    return *this;
}

NYM_String& NYM_String::append(const NYM_String& other) {
    return append(other.data);
}

NYM_String& NYM_String::append(const char* text) {
    if (!text || !*text)
        return *this;
    int added = textBytes(text);
    // Both lengths count a terminator, and one is dropped: "ab" (len 3) plus "cd" (4 bytes) gives
    // len 6.
    int joinedLen = len + added - 1;
    char* joined = new char[joinedLen];
    std::memcpy(joined, data, static_cast<size_t>(len - 1));
    // text may be this string's own buffer: copy it before that is freed.
    std::memcpy(joined + len - 1, text, static_cast<size_t>(added));
    delete[] data;
    data = joined;
    len = cap = joinedLen;
    return *this;
}

NYM_String& NYM_String::append(char c) {
    const char text[2] = {c, '\0'};
    return append(text);
}

bool NYM_String::operator==(const NYM_String& other) const {
    return len == other.len && std::memcmp(data, other.data, static_cast<size_t>(len)) == 0;
}

bool NYM_String::operator==(const char* text) const {
    // A null text is never equal, not even to the empty string.
    return text && std::strcmp(data, text) == 0;
}

void NYM_String::chop() {
    if (isEmpty())
        return;
    // For "abc" (len 4), assign(data, 3) copies "ab" and writes the terminator, leaving len 3.
    assign(data, len - 1);
}

int NYM_String::toInt() const {
    // strtol stops at the first non-digit and gives 0 when no digit leads; the clamp matters where
    // long is wider than int.
    long value = std::strtol(data, nullptr, decimalBase);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

void NYM_String::toLower() {
    for (int k = 0; k < len - 1; ++k)
        data[k] = static_cast<char>(std::tolower(static_cast<unsigned char>(data[k])));
}

void NYM_String::toUpper() {
    for (int k = 0; k < len - 1; ++k)
        data[k] = static_cast<char>(std::toupper(static_cast<unsigned char>(data[k])));
}

void NYM_String::capitalize() {
    toLower();
    if (!isEmpty())
        data[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(data[0])));
}

void NYM_String::format(const char* fmt, ...) {
    // Zero-filled so that a null fmt yields the empty string; vsnprintf stops at sizeof area - 1
    // characters and terminates.
    char area[formatAreaSize] = {};
    if (fmt) {
        va_list args;
        va_start(args, fmt);
        std::vsnprintf(area, sizeof area, fmt, args);
        va_end(args);
    }
    assign(area, textBytes(area));
}

bool NYM_String::write(std::FILE* file) const {
    if (!NYM_File::fwriteInt(len, file))
        return false;
    // Any string built here has len at least 1, so its bytes, terminator included, follow the
    // length.
    return len <= 0 ||
           std::fwrite(data, 1, static_cast<size_t>(len), file) == static_cast<size_t>(len);
}

// Adopts a stored text of byteCount bytes; a text whose last byte is not the terminator
// is refused.
bool NYM_String::takeStored(char* buffer, int byteCount) {
    // readStored calls this only with byteCount from 1 to maxStoredLength, so the index is in
    // range.
    if (buffer[byteCount - 1] != '\0') {
        std::printf("NYM_String: stored text of %d bytes lacks its terminator\n", byteCount);
        std::fflush(stdout);
        delete[] buffer;
        return false;
    }
    delete[] data;
    data = buffer;
    len = cap = byteCount;
    return true;
}

bool NYM_String::read(std::FILE* file) {
    makeEmpty();
    std::int32_t stored = 0;
    if (!NYM_File::freadInt(file, stored))
        return false;
    return readStored(stored, [file](char* buffer, int count) {
        return std::fread(buffer, 1, static_cast<size_t>(count), file) ==
               static_cast<size_t>(count);
    });
}

bool NYM_String::readStored(std::int32_t stored, const std::function<bool(char*, int)>& readBytes) {
    if (stored < 0 || stored > maxStoredLength) {
        std::printf("NYM_String: stored length %d is out of range\n", stored);
        std::fflush(stdout);
        return false;
    }
    // A stored length of 0 reads no bytes and keeps the empty string that read made.
    if (stored == 0)
        return true;
    // buffer is owned here until takeStored, which either adopts it or deletes it; a failed read
    // deletes it first.
    char* buffer = new char[stored];
    if (!readBytes(buffer, stored)) {
        delete[] buffer;
        return false;
    }
    return takeStored(buffer, stored);
}
