// Saves that are killed half-way, run out of room or meet a folder they may not write: the
// target is always a whole map, old or new, and nothing is left behind.

#include "tests/editor/MapFileTestSupport.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <random>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>

namespace editortest {
namespace {

// The number of save attempts that are killed at a random moment.
constexpr int kKills = 200;
// A large map makes each save take long enough for the kills to land part-way through writing.
constexpr int kLargeMapCells = 160;
constexpr int kShapeOfMapA = 12;
constexpr int kShapeOfMapB = 13;
// The user and group id the child switches to when it runs as root.
constexpr uid_t kNobody = 65534;
// RLIMIT_FSIZE counts bytes, so any map file grows past this limit.
constexpr rlim_t kTinyFileLimit = 64;

class MapSaveSurvival : public MapFileFixture {
protected:
    // A large map filled with one shape: A and B differ in every cell.
    void makeMap(int shape) {
        editor->createMap(kLargeMapCells, kLargeMapCells, 0);
        palette->pickPicture(shape, shape);
        editor->fillMap();
    }

    // Lists the temporary files, named with ".kvsave-", that an interrupted save leaves beside its
    // target.
    std::vector<std::string> leftovers() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().filename().string().find(".kvsave-") != std::string::npos)
                names.push_back(entry.path().filename().string());
        return names;
    }

    // Runs `work` in a child process and gives its exit status (-1 when it did not exit).
    template <typename Work> static int inChild(Work work) {
        // Flushing first stops output still buffered in the parent from being copied into the
        // child and written twice.
        std::fflush(nullptr);
        const pid_t child = fork();
        // _exit ends the child without running exit handlers or the test framework's teardown,
        // which belong to the parent.
        if (child == 0)
            _exit(work());
        int status = 0;
        waitpid(child, &status, 0);
        // A child ended by a signal gives -1.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

// Maps A and B differ in every cell. Whenever a saving child is killed, the target must still
// decode to exactly one of them.
TEST_F(MapSaveSurvival, AKilledSaveLeavesTheOldOrTheNewMapAndNoLitter) {
    const std::string target = file("target.map");
    makeMap(kShapeOfMapB);
    ASSERT_EQ(save(target), 1);
    const Bytes mapB = payloadOf(target);
    makeMap(kShapeOfMapA);
    ASSERT_EQ(save(target), 1);
    const Bytes mapA = payloadOf(target);
    ASSERT_NE(mapA, mapB);

    // The time one save takes bounds the random moments of the kills.
    const auto started = std::chrono::steady_clock::now();
    // This third save is timed; its duration sets the range for the kill moments.
    ASSERT_EQ(save(target), 1);
    const auto saveTime = std::chrono::duration_cast<std::chrono::microseconds>(
                              std::chrono::steady_clock::now() - started)
                              .count();

    // A fixed seed makes the kill moments the same on every run.
    std::mt19937 random(17);
    // A kill comes between 0 and twice the save time, measured in microseconds, and the range is
    // at least 2000. For example, a save of 3000 µs gives moments from 0 to 6000.
    std::uniform_int_distribution<long> moment(0, 2 * std::max<long>(saveTime, 1000));
    int killedMidWrite = 0;
    for (int round = 0; round < kKills; ++round) {
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child == 0) {
            if (std::freopen("/dev/null", "w", stdout) == nullptr)
                std::abort();
            // The child keeps alternating saves and refills until it is killed, so the kill can
            // land anywhere inside a save.
            for (int turn = 0;; ++turn) {
                editor->saveMap(target.c_str());
                makeMap(turn % 2 == 0 ? kShapeOfMapB : kShapeOfMapA);
            }
        }
        ASSERT_GT(child, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        // This only counts the rounds that left litter; it is reported, not asserted.
        killedMidWrite += leftovers().empty() ? 0 : 1;

        testing::internal::CaptureStdout();
        // CompressedFile writes to stdout while decoding, so that output is captured and dropped.
        CompressedFile after(target);
        testing::internal::GetCapturedStdout();
        ASSERT_TRUE(after.isValid()) << "after kill " << round << ": " << after.errorText();
        const Bytes payload(after.getBuffer(), after.getBuffer() + after.getSize());
        ASSERT_TRUE(payload == mapA || payload == mapB) << "after kill " << round;
    }
    std::printf("%d of %d kills left a temporary file\n", killedMidWrite, kKills);

    ASSERT_EQ(save(target), 1);
    // The first save after the kills must clear every temporary file left behind.
    EXPECT_EQ(leftovers(), std::vector<std::string>{}) << "the next save removes the litter";
    editor->createMap(10, 10, 0);
    ASSERT_EQ(load(target), 1) << editor->lastFileError();
    EXPECT_EQ(editor->getMapWidth(), kLargeMapCells);
}

// A full disk is imitated with a file size limit that only the child process gets.
TEST_F(MapSaveSurvival, ASaveIntoAFullDiskFailsAndKeepsTheOldFile) {
    const std::string target = file("full.map");
    ASSERT_EQ(save(target), 1);
    const Bytes before = payloadOf(target);
    makeMap(kShapeOfMapA);

    const int status = inChild([&] {
        if (std::freopen("/dev/null", "w", stdout) == nullptr)
            std::abort();
        const rlimit limit{kTinyFileLimit, kTinyFileLimit};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, SIG_IGN); // the write fails with EFBIG instead
        // The child exits with 0 only when saveMap returns 0 and also sets an error text.
        return editor->saveMap(target.c_str()) == 0 && !editor->lastFileError().empty() ? 0 : 1;
    });
    EXPECT_EQ(status, 0) << "the save must report its failure";
    EXPECT_EQ(payloadOf(target), before);
    EXPECT_EQ(leftovers(), std::vector<std::string>{});
}

// Root writes anywhere, so the child gives up root first; where it cannot, the case is skipped.
TEST_F(MapSaveSurvival, ASaveIntoAReadOnlyFolderFailsAndKeepsTheOldFile) {
    // mkdtemp replaces the X characters to make a new, unique folder.
    char pattern[] = "/tmp/kv-readonly-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path closed = pattern;
    const std::string target = (closed / "kept.map").string();
    ASSERT_EQ(save(target), 1);
    const Bytes before = payloadOf(target);
    // The folder becomes readable and searchable but not writable, so no temporary file can be
    // created in it.
    fs::permissions(closed, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read |
                                fs::perms::others_exec);
    makeMap(kShapeOfMapA);

    constexpr int kCannotDropRoot = 2;
    const int status = inChild([&] {
        if (std::freopen("/dev/null", "w", stdout) == nullptr)
            std::abort();
        // Root ignores permissions, so the child gives up root. The group must change first,
        // because once setuid succeeds the process may no longer change its group.
        if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0))
            return kCannotDropRoot;
        return editor->saveMap(target.c_str()) == 0 && !editor->lastFileError().empty() ? 0 : 1;
    });
    const Bytes after = payloadOf(target);
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(closed))
        ++entries;
    // Write permission is restored so remove_all can delete the folder; the skip comes after this
    // so a skipped run leaves nothing behind.
    fs::permissions(closed, fs::perms::owner_all);
    fs::remove_all(closed);
    if (status == kCannotDropRoot)
        GTEST_SKIP() << "running as root and cannot drop to an ordinary user";
    EXPECT_EQ(status, 0) << "the save must report its failure";
    EXPECT_EQ(after, before);
    // A single entry means the old file is there and no temporary file was added.
    EXPECT_EQ(entries, 1u);
}

} // namespace
} // namespace editortest
