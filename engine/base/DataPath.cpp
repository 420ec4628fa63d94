/*
 * Turns a data-tree name into a path to open. Backslashes become slashes, and when the result does
 * not exist, each component is looked up in turn: first exactly, then by a case-blind scan of the
 * folder matched so far.
 */
#include "engine/base/DataPath.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool equalsIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The entry of `dir` named `component` in any letter case, or an empty path.
fs::path findIgnoringCase(const fs::path& dir, const std::string& component) {
    std::error_code ec;
    fs::path exact = dir / component;
    if (fs::exists(exact, ec)) {
        return exact;
    }
    // An empty dir is listed as the current folder, yet the returned path stays relative; an
    // unreadable folder ends the scan with no match.
    for (fs::directory_iterator it(dir.empty() ? fs::path(".") : dir, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (equalsIgnoringCase(it->path().filename().string(), component)) {
            return dir / it->path().filename();
        }
    }
    return {};
}

} // namespace

std::string DataPath::toNative(const std::string& name) {
    std::string native = name;
    std::replace(native.begin(), native.end(), '\\', '/');
    return native;
}

bool DataPath::exists(const std::string& name) {
    std::error_code ec;
    return fs::exists(resolve(name), ec);
}

std::string DataPath::resolve(const std::string& name) {
    const std::string native = toNative(name);
    std::error_code ec;
    if (native.empty() || fs::exists(native, ec)) {
        return native;
    }
    const fs::path given(native);
    // Starts from the root ("/" for an absolute name, empty for a relative one) and extends it by
    // one matched component at a time.
    fs::path resolved = given.root_path();
    for (const fs::path& part : given.relative_path()) {
        const std::string component = part.string();
        if (component.empty() || component == ".") {
            continue;
        }
        resolved = findIgnoringCase(resolved, component);
        if (resolved.empty()) {
            return native;
        }
    }
    return resolved.string();
}
