/*
 * Gives each picture test a fresh temporary directory and makes it the current directory, so
 * relative names used by the tests and the loader resolve inside it. When the object goes out of
 * scope, it restores the previous directory and deletes the tree.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace kittest {

// A fresh directory that is the working directory while the object lives.
class WorkingDir {
public:
    WorkingDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kvkit-XXXXXX").string();
        // mkdtemp replaces the trailing XXXXXX in place, so it is handed the string's writable
        // buffer.
        path_ = mkdtemp(pattern.data());
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(path_);
    }
    ~WorkingDir() {
        // Leaves the directory before deleting it; errors go into ec so the destructor never
        // throws.
        std::filesystem::current_path(previous_);
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // Copies are refused, since each copy would delete the same directory.
    WorkingDir(const WorkingDir&) = delete;
    WorkingDir& operator=(const WorkingDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Writes `contents` to `relative`, making its directories.
    void write(const std::string& relative, const std::string& contents) const {
        const std::filesystem::path file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << contents;
    }

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

} // namespace kittest
