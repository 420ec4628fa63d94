#pragma once

#include <cstdio>
#include <string>

// Writes a file so that a failed or interrupted save never leaves a truncated file behind:
// the bytes go to a temporary file beside the target, which replaces the target only when
// everything was written. Destroying an uncommitted writer removes the temporary file.
class SafeFileWriter {
public:
    // Opens the temporary file for `name` (a data-tree name); file() is null on failure.
    explicit SafeFileWriter(const std::string& name);
    ~SafeFileWriter();
    SafeFileWriter(const SafeFileWriter&) = delete;
    SafeFileWriter& operator=(const SafeFileWriter&) = delete;

    std::FILE* file() const { return handle; }
    // Flushes, closes and renames over the target; false (target untouched) on any error.
    bool commit();
    // The path the file ends up at.
    const std::string& targetPath() const { return target; }

private:
    std::string target;
    std::string temporary;
    std::FILE* handle = nullptr;
};
