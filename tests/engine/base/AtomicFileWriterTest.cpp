/*
 * Exercises AtomicFileWriter, which writes a temporary file beside the target and puts it in place
 * only on commit. Each test gets a fresh folder holding table.ptb with the text old bytes.
 * Afterwards, namesIn shows that no temporary file is left, and contentsOf shows whether the
 * target holds the old or the new bytes. Failures are forced with a file-size limit, a directory
 * at the target name and a read-only folder; the read-only case runs in a child process as an
 * unprivileged user.
 */
#include "engine/base/AtomicFileWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Reads the whole file in binary mode, so its bytes compare exactly.
std::string contentsOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Sorted so that a listing compares equal whatever order the directory returns.
    std::sort(names.begin(), names.end());
    return names;
}

// Runs `write` in a child process as an unprivileged user (when started as root) and returns
// the error it reported; permission refusals do not hold for root.
std::string errorAsUnprivilegedUser(const std::function<std::string()>& write) {
    // channel[0] is the read end kept by the parent, and channel[1] is the write end used by the
    // child.
    int channel[2];
    if (pipe(channel) != 0)
        return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        constexpr uid_t nobody = 65534;
        // The group is dropped before the user, because after setuid an unprivileged process can
        // no longer change its group. If dropping fails the child exits with 2 and writes nothing,
        // so the parent returns an empty error.
        if (geteuid() == 0 && (setgid(nobody) != 0 || setuid(nobody) != 0))
            _exit(2);
        const std::string error = write();
        (void)!::write(channel[1], error.data(), error.size());
        // _exit leaves without running exit handlers or flushing the buffers the child copied from
        // the test process.
        _exit(0);
    }
    // Closing the parent's write end lets read return 0 once the child has exited, which ends the
    // loop.
    close(channel[1]);
    std::string error;
    char block[256];
    for (ssize_t got; (got = read(channel[0], block, sizeof block)) > 0;)
        error.append(block, static_cast<std::size_t>(got));
    close(channel[0]);
    int status = 0;
    // Reaps the child; its exit status is not examined.
    waitpid(child, &status, 0);
    return error;
}

class AtomicFileWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The pid in the folder name keeps concurrently running test processes apart, and
        // leftovers from an earlier run are removed first.
        folder = fs::temp_directory_path() / ("atomic_" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        target = folder / "table.ptb";
        std::ofstream(target, std::ios::binary) << "old bytes";
    }
    void TearDown() override {
        // Restores write access, which one test takes away, so remove_all can delete the folder.
        fs::permissions(folder, fs::perms::owner_all);
        fs::remove_all(folder);
    }
    fs::path folder, target;
};

} // namespace

TEST_F(AtomicFileWriterTest, CommitReplacesTheFileAndLeavesNoTemporary) {
    std::string error;
    ASSERT_TRUE(AtomicFileWriter::writeFile(target.string(), "new bytes", &error)) << error;
    EXPECT_EQ(contentsOf(target), "new bytes");
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"table.ptb"});

    // umask can only be read by setting it, so it is set to 0 and put back at once.
    const mode_t mask = umask(0);
    umask(mask);
    // A plain commit gets defaultMode minus the umask bits.
    EXPECT_EQ(fs::status(target).permissions(),
              static_cast<fs::perms>(AtomicFileWriter::defaultMode & ~mask));
    ASSERT_TRUE(AtomicFileWriter::writeFile(target.string(), "secret", &error,
                                            AtomicFileWriter::privateMode));
    // privateMode leaves only read and write for the owner.
    EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write);

    AtomicFileWriter streamed(target.string());
    ASSERT_NE(streamed.stream(), nullptr);
    // stream() hands out a stdio FILE, so bytes can go through stdio before commit.
    std::fputs("through stdio", streamed.stream());
    ASSERT_TRUE(streamed.commit()) << streamed.error();
    EXPECT_EQ(contentsOf(target), "through stdio");
}

// A write that fails part way (here the file-size limit, as a full disk would) or is never
// committed keeps the old file and removes its temporary file.
TEST_F(AtomicFileWriterTest, FailureLeavesTheOldFileIntact) {
    {
        // Destroyed without commit: the target keeps its old bytes and the temporary file is
        // removed.
        AtomicFileWriter abandoned(target.string());
        ASSERT_TRUE(abandoned.write("half"));
    }
    EXPECT_EQ(contentsOf(target), "old bytes");
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"table.ptb"});

    const std::string error = [&] {
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        // Ignoring SIGXFSZ keeps the process alive when it exceeds the limit; the write then fails
        // with EFBIG instead.
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        // A 16-byte limit, far below the 4096 bytes written.
        small.rlim_cur = 16;
        setrlimit(RLIMIT_FSIZE, &small);
        AtomicFileWriter writer(target.string());
        const std::string big(4096, 'x');
        const bool wrote = writer.write(big) && writer.commit();
        // The limit and the signal handler are put back before the lambda returns, so later writes
        // run normally.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);
        return wrote ? std::string() : writer.error();
    }();
    EXPECT_NE(error.find("File too large"), std::string::npos) << error;
    EXPECT_NE(error.find(target.string()), std::string::npos) << error;
    EXPECT_EQ(contentsOf(target), "old bytes");
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"table.ptb"});

    // A target that cannot be replaced (a folder by that name) fails at the rename.
    const fs::path occupied = folder / "occupied";
    fs::create_directories(occupied / "inside");
    std::string renameError;
    // Renaming onto a non-empty directory fails, and the directory and its contents are kept.
    EXPECT_FALSE(AtomicFileWriter::writeFile(occupied.string(), "bytes", &renameError));
    EXPECT_NE(renameError.find("Is a directory"), std::string::npos) << renameError;
    EXPECT_TRUE(fs::is_directory(occupied / "inside"));
}

// Two writers of one file at once each have their own temporary file; the one finishing first
// removes only temporaries nobody holds (a killed writer's), never the other's.
TEST_F(AtomicFileWriterTest, ConcurrentWritersKeepTheirOwnTemporaries) {
    // Named like a temporary of the target, left by a writer that no longer runs.
    const fs::path leftover = target.string() + AtomicFileWriter::temporaryInfix + "Abc123";
    std::ofstream(leftover) << "from a killed writer";
    AtomicFileWriter first(target.string());
    AtomicFileWriter second(target.string());
    ASSERT_TRUE(first.isOpen() && second.isOpen());
    // Each writer gets its own temporary, also distinct from the leftover.
    EXPECT_NE(first.temporaryPath(), second.temporaryPath());
    EXPECT_NE(first.temporaryPath(), leftover.string());
    ASSERT_TRUE(second.write("second"));
    ASSERT_TRUE(first.write("first"));
    // first commits while second still holds its temporary, so only the leftover is cleared.
    ASSERT_TRUE(first.commit());
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_TRUE(fs::exists(second.temporaryPath()));
    // second commits last, so its bytes replace first's.
    ASSERT_TRUE(second.commit()) << second.error();
    EXPECT_EQ(contentsOf(target), "second");
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"table.ptb"});
    EXPECT_TRUE(AtomicFileWriter::isTemporaryName(leftover.filename().string()));
    EXPECT_FALSE(AtomicFileWriter::isTemporaryName("table.ptb"));
}

TEST_F(AtomicFileWriterTest, UnwritableFolderGivesTheSystemsReason) {
    struct Case {
        fs::path target;
        const char* reason;
    };
    // Read and search for everyone but no write, so no temporary can be created in the folder.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read |
                                fs::perms::others_exec);
    // The second target lies in a folder that does not exist, which gives a different system
    // error.
    const Case cases[] = {
        {target, "Permission denied"},
        {folder / "missing" / "table.ptb", "No such file or directory"},
    };
    for (const Case& c : cases) {
        // Runs as an unprivileged user because root is not stopped by the missing write
        // permission.
        const std::string error = errorAsUnprivilegedUser([&] {
            std::string reported;
            AtomicFileWriter::writeFile(c.target.string(), "bytes", &reported);
            return reported;
        });
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_NE(error.find(c.target.string()), std::string::npos) << error;
    }
    // Neither refused write touched the target.
    EXPECT_EQ(contentsOf(target), "old bytes");
}
