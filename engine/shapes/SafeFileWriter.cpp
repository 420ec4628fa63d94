/*
 * Writes to the target path plus ".saving~" and renames that file over the target only in commit.
 * The destructor deletes the temporary file when commit never ran.
 */
#include "engine/shapes/SafeFileWriter.h"

#include "engine/base/NYM_File.h"

#include <cstdio>

SafeFileWriter::SafeFileWriter(const std::string& name)
    : target(NYM_File::filePath(name)), temporary(target + ".saving~") {
    handle = std::fopen(temporary.c_str(), "wb");
}

SafeFileWriter::~SafeFileWriter() {
    if (handle != nullptr) {
        std::fclose(handle);
        std::remove(temporary.c_str());
    }
}

bool SafeFileWriter::commit() {
    if (handle == nullptr) {
        return false;
    }
    // The stream is closed whatever the flush returned. handle is then cleared so the destructor
    // does not close it again.
    bool written = std::fflush(handle) == 0 && std::ferror(handle) == 0;
    written = std::fclose(handle) == 0 && written;
    handle = nullptr;
    // On a failed write or rename the temporary file is removed and the target keeps its old
    // contents.
    if (!written || std::rename(temporary.c_str(), target.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}
