#pragma once

#include <cstdint>
#include <functional>

#include <cstdio>

class CompressedFile;

// The engine's counted string. `len` counts the bytes in use including the terminating
// zero (the empty string has len 1); every assignment allocates exactly len bytes.
// Stored forms: the file form (length by NYM_File::fwriteInt, then the bytes with the
// terminator) and the compressed-stream form (length little-endian, then the bytes).
class NYM_String {
public:
    // The longest text, terminator included, taken from a file or stream.
    static constexpr int maxStoredLength = 10000;

    NYM_String();
    NYM_String(const char* text);
    NYM_String(const NYM_String& other);
    explicit NYM_String(int number);
    ~NYM_String();

    NYM_String& operator=(const NYM_String& other);
    // Null gives the empty string.
    NYM_String& operator=(const char* text);
    NYM_String& operator=(int number);

    NYM_String& append(const NYM_String& other);
    NYM_String& append(const char* text);
    NYM_String& append(char c);
    NYM_String& operator+=(const NYM_String& other) { return append(other); }
    NYM_String& operator+=(const char* text) { return append(text); }
    NYM_String& operator+=(char c) { return append(c); }

    bool operator==(const NYM_String& other) const;
    bool operator==(const char* text) const;

    // Removes the last character unless the string is empty.
    void chop();
    // Decimal value of the leading digits.
    int toInt() const;
    void toLower();
    void toUpper();
    // Upper-cases the first character and lower-cases the rest.
    void capitalize();
    // printf-style; results longer than 1023 characters are cut there.
    void format(const char* fmt, ...) __attribute__((format(printf, 2, 3)));

    // File form. write returns true when everything was written; read returns true when a
    // string was read, and leaves the string empty otherwise.
    bool write(std::FILE* file) const;
    bool read(std::FILE* file);
    // Compressed-stream form, with the same results.
    bool cWrite(CompressedFile& stream) const;
    bool cRead(CompressedFile& stream);

    const char* getData() const { return data; }
    const char* c_str() const { return data; }
    operator const char*() const { return data; }
    int getLen() const { return len; }
    // Characters before the terminator.
    int length() const { return len - 1; }
    bool isEmpty() const { return len <= 1; }

    static int objectCount;

private:
    void assign(const char* text, int byteCount);
    void makeEmpty() { assign("", 1); }
    bool takeStored(char* buffer, int byteCount);
    // Reads a stored text of `stored` bytes through `readBytes`, checking its length first.
    bool readStored(std::int32_t stored, const std::function<bool(char*, int)>& readBytes);

    char* data = nullptr;
    int len = 0;
    int cap = 0;
};
