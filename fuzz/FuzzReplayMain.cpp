// Replays every file of the folders (or files) named on the command line through the
// harness, once each: the fuzzers' corpora and past findings become a plain regression test.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
// Harnesses that prepare something once define this, as libFuzzer allows.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> inputsOf(const fs::path& where) {
    std::vector<fs::path> inputs;
    if (fs::is_directory(where)) {
        for (const auto& item : fs::recursive_directory_iterator(where))
            if (item.is_regular_file())
                inputs.push_back(item.path());
    } else if (fs::is_regular_file(where)) {
        inputs.push_back(where);
    }
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

std::vector<std::uint8_t> bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || std::string(argv[1]) == "--help") {
        std::fprintf(stderr,
                     "usage: %s DIR|FILE...\n"
                     "Runs every input file once through the harness; a fault aborts.\n",
                     argv[0]);
        return argc < 2 ? 2 : 0;
    }
    // A harness may change the working directory when it prepares itself.
    std::vector<fs::path> places;
    for (int i = 1; i < argc; ++i)
        places.push_back(fs::absolute(argv[i]));
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);
    std::size_t replayed = 0;
    for (const fs::path& place : places) {
        const std::vector<fs::path> inputs = inputsOf(place);
        if (inputs.empty()) {
            std::fprintf(stderr, "%s: no inputs in %s\n", argv[0], place.c_str());
            return 1;
        }
        for (const fs::path& input : inputs) {
            const std::vector<std::uint8_t> bytes = bytesOf(input);
            // An empty vector's data() may be null; the harnesses get a real pointer.
            static const std::uint8_t nothing = 0;
            LLVMFuzzerTestOneInput(bytes.empty() ? &nothing : bytes.data(), bytes.size());
            ++replayed;
        }
    }
    std::fprintf(stderr, "%zu inputs replayed\n", replayed);
    return 0;
}
