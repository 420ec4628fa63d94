// Recovery copies: their description file, the writer that packs them off the GUI thread,
// and the folder that tells the copies of editors still running from those of editors that
// are gone.
#include "editor/RecoveryCopyWriter.h"
#include "editor/RecoveryFolder.h"
#include "tests/editor/MapFileTestSupport.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <sys/wait.h>

namespace editortest {
namespace {

constexpr int kChangedShape = 13;

TEST(RecoveryInfoFormat, DescriptionsComeBackAsWritten) {
    const RecoveryInfo cases[] = {
        {"/home/ann/maps/village.map", 1765630920},
        {"", 0},
        {"/odd\\name\nwith a line break.map", 42},
    };
    for (const RecoveryInfo& info : cases) {
        RecoveryInfo read;
        std::string error;
        ASSERT_TRUE(RecoveryFolder::parseInfo(RecoveryFolder::formatInfo(info), read, error))
            << error;
        EXPECT_EQ(read.originalPath, info.originalPath);
        EXPECT_EQ(read.savedAt, info.savedAt);
    }
}

TEST(RecoveryInfoFormat, DamagedDescriptionsAreRefusedWithAReason) {
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {"", "not a recovery description"},
        {"something else\nsaved=1\n", "not a recovery description"},
        {"KVMapMaker recovery copy 1\noriginal=/a.map\n", "missing"},
        {"KVMapMaker recovery copy 1\nsaved=12x\n", "damaged"},
        {"KVMapMaker recovery copy 1\nsaved=-5\n", "damaged"},
        {"KVMapMaker recovery copy 1\nsaved=99999999999999999999999\n", "damaged"},
        {"KVMapMaker recovery copy 1\noriginal=/a\\q.map\nsaved=1\n", "damaged"},
        {"KVMapMaker recovery copy 1\noriginal=/a\\\nsaved=1\n", "damaged"},
    };
    for (const auto& c : cases) {
        RecoveryInfo info{"kept", 7};
        std::string error;
        EXPECT_FALSE(RecoveryFolder::parseInfo(c.text, info, error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " -> " << error;
        EXPECT_EQ(info.originalPath, "kept");
    }
}

class RecoveryCopyTest : public MapFileFixture {
protected:
    // No child outlives a failed test.
    void TearDown() override {
        while (!children.empty())
            kill9(children.back());
        MapFileFixture::TearDown();
    }

    std::string recoveryFolder() const { return (folder / "recovery").string(); }

    // A change that a save would write: the whole ground becomes another shape.
    void changeMap() {
        palette->pickPicture(kChangedShape, kChangedShape);
        editor->fillMap();
    }

    std::vector<std::string> folderNames() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(recoveryFolder()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // A child process that runs `setUp` (ending at once when it fails), tells the parent it is
    // ready and then waits to be killed.
    pid_t forkUntilKilled(const std::function<bool()>& setUp) {
        int ready[2];
        EXPECT_EQ(pipe(ready), 0);
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child == 0) {
            if (!setUp())
                _exit(1);
            const char done = 1;
            (void)!::write(ready[1], &done, 1);
            for (;;)
                pause();
        }
        children.push_back(child);
        ::close(ready[1]);
        char done = 0;
        EXPECT_EQ(::read(ready[0], &done, 1), 1);
        ::close(ready[0]);
        return child;
    }

    // A session of another process that wrote a copy and then died (or still runs while
    // `alive`): the child holds its lock until it is killed.
    pid_t startSession(const RecoveryInfo& info, std::vector<unsigned char> payload) {
        return forkUntilKilled([&] {
            if (std::freopen("/dev/null", "w", stdout) == nullptr)
                std::abort();
            // Kept open until the child is killed: its lock marks the session alive.
            auto* session = new RecoveryFolder(recoveryFolder());
            if (!session->open())
                return false;
            RecoveryCopyWriter writer(session->mapFile(), session->infoFile());
            writer.write(std::move(payload), info);
            writer.waitUntilIdle();
            return true;
        });
    }

    // Another process holding the lock of `path` until it is killed.
    pid_t holdLock(const std::string& path) {
        return forkUntilKilled([&] {
            const int fd = ::open(path.c_str(), O_RDWR | O_CREAT, 0600);
            return fd >= 0 && flock(fd, LOCK_EX) == 0;
        });
    }

    void kill9(pid_t child) {
        ::kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        children.erase(std::remove(children.begin(), children.end(), child), children.end());
    }

    std::vector<pid_t> children;

    std::vector<unsigned char> imageOfMap() {
        std::vector<unsigned char> payload;
        EXPECT_TRUE(RecoveryCopyWriter::takeImage(*editor, payload));
        return payload;
    }
};

TEST_F(RecoveryCopyTest, TheCopyIsTheMapFileASaveWritesAndRemovalLeavesNothing) {
    changeMap();
    ASSERT_EQ(save(file("saved.map")), 1);
    RecoveryFolder session(recoveryFolder());
    ASSERT_TRUE(session.open()) << session.error();
    RecoveryCopyWriter writer(session.mapFile(), session.infoFile());
    writer.write(imageOfMap(), {"/maps/village.map", 1234});
    writer.waitUntilIdle();
    EXPECT_EQ(writer.completedWrites(), 1);
    EXPECT_EQ(writer.takeFailures(), 0);
    EXPECT_EQ(payloadOf(session.mapFile()), payloadOf(file("saved.map")));
    RecoveryInfo info;
    std::string error;
    ASSERT_TRUE(RecoveryFolder::readInfo(session.infoFile(), info, error)) << error;
    EXPECT_EQ(info.originalPath, "/maps/village.map");
    EXPECT_EQ(info.savedAt, 1234);

    // It opens as the map it copies.
    palette->pickPicture(12, 12);
    editor->fillMap();
    ASSERT_EQ(load(session.mapFile()), 1);
    ASSERT_EQ(save(file("reloaded.map")), 1);
    EXPECT_EQ(payloadOf(file("reloaded.map")), payloadOf(file("saved.map")));

    // A write and a removal asked one after the other end with no copy.
    writer.write(imageOfMap(), {"", 1});
    writer.remove();
    writer.waitUntilIdle();
    EXPECT_FALSE(fs::exists(session.mapFile()));
    EXPECT_FALSE(fs::exists(session.infoFile()));
    // Only this session's lock is left, and its end takes that too.
    EXPECT_EQ(folderNames().size(), 1u);
}

TEST_F(RecoveryCopyTest, AWriteThatCannotReachTheDiskIsCountedAsAFailure) {
    RecoveryCopyWriter writer(file("gone/copy.map"), file("gone/copy.info"));
    testing::internal::CaptureStdout();
    writer.write(imageOfMap(), {"", 1});
    writer.waitUntilIdle();
    const std::string trace = testing::internal::GetCapturedStdout();
    EXPECT_EQ(writer.takeFailures(), 1);
    EXPECT_EQ(writer.takeFailures(), 0);
    EXPECT_EQ(writer.completedWrites(), 0);
    EXPECT_NE(trace.find("not written"), std::string::npos) << trace;
}

TEST_F(RecoveryCopyTest, OnlyCopiesOfEditorsThatAreGoneAreOfferedAndEachToOneEditor) {
    changeMap();
    const std::vector<unsigned char> changed = imageOfMap();
    const pid_t running = startSession({"/maps/running.map", 100}, changed);
    const pid_t older = startSession({"/maps/older.map", 200}, changed);
    const pid_t newer = startSession({"/maps/newer.map", 300}, changed);
    kill9(older);
    kill9(newer);

    RecoveryFolder first(recoveryFolder());
    ASSERT_TRUE(first.open());
    std::vector<RecoveryCopy> orphans = first.claimOrphans();
    ASSERT_EQ(orphans.size(), 2u);
    EXPECT_EQ(orphans[0].info.originalPath, "/maps/newer.map");
    EXPECT_EQ(orphans[1].info.originalPath, "/maps/older.map");
    EXPECT_EQ(payloadOf(orphans[0].mapFile), Bytes(changed.begin(), changed.end()));

    // A second editor starting meanwhile sees none of them: they are being decided on.
    RecoveryFolder second(recoveryFolder());
    ASSERT_TRUE(second.open());
    EXPECT_TRUE(second.claimOrphans().empty());

    // Later keeps a copy for another start; Discard deletes it.
    RecoveryFolder::release(orphans[0]);
    RecoveryFolder::discard(orphans[1]);
    EXPECT_FALSE(fs::exists(orphans[1].mapFile));
    EXPECT_FALSE(fs::exists(orphans[1].infoFile));
    EXPECT_FALSE(fs::exists(orphans[1].lockFile));
    std::vector<RecoveryCopy> again = second.claimOrphans();
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].info.originalPath, "/maps/newer.map");

    // Recovering makes the copy this session's own.
    ASSERT_TRUE(second.adopt(again[0]));
    EXPECT_EQ(payloadOf(second.mapFile()), Bytes(changed.begin(), changed.end()));
    RecoveryInfo info;
    std::string error;
    ASSERT_TRUE(RecoveryFolder::readInfo(second.infoFile(), info, error));
    EXPECT_EQ(info.originalPath, "/maps/newer.map");
    EXPECT_FALSE(fs::exists(again[0].mapFile));
    EXPECT_TRUE(first.claimOrphans().empty());

    // The running editor's copy is offered once it is gone.
    kill9(running);
    std::vector<RecoveryCopy> last = first.claimOrphans();
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0].info.originalPath, "/maps/running.map");
    RecoveryFolder::discard(last[0]);
}

TEST_F(RecoveryCopyTest, LeftoversOfDeadSessionsAreClearedAndABadDescriptionStillOffersTheMap) {
    RecoveryFolder session(recoveryFolder());
    ASSERT_TRUE(session.open());
    const fs::path root = recoveryFolder();
    // A session killed before its first copy, a killed write, and a copy whose
    // description was damaged.
    std::ofstream(root / "session-1-1.lock") << "";
    std::ofstream(root / "session-1-1.info") << "stale";
    std::ofstream(root / "session-2-2.map.kvsave-AbCdEf") << "half";
    changeMap();
    {
        RecoveryCopyWriter writer((root / "session-3-3.map").string(),
                                  (root / "session-3-3.info").string());
        writer.write(imageOfMap(), {"/maps/x.map", 5});
    }
    std::ofstream(root / "session-3-3.info") << "KVMapMaker recovery copy 1\nsaved=oops\n";
    // A write in progress in another editor holds its temporary file's lock, and an editor
    // that has not written a copy yet holds its session lock.
    const pid_t holder = holdLock((root / "session-4-4.map.kvsave-XyZxYz").string());
    RecoveryFolder other(recoveryFolder());
    ASSERT_TRUE(other.open());

    testing::internal::CaptureStdout();
    std::vector<RecoveryCopy> orphans = session.claimOrphans();
    const std::string trace = testing::internal::GetCapturedStdout();
    ASSERT_EQ(orphans.size(), 1u);
    EXPECT_EQ(orphans[0].info.originalPath, "");
    EXPECT_GT(orphans[0].info.savedAt, 0);
    EXPECT_NE(trace.find("time of the copy is damaged"), std::string::npos) << trace;
    EXPECT_FALSE(fs::exists(root / "session-1-1.lock"));
    EXPECT_FALSE(fs::exists(root / "session-1-1.info"));
    EXPECT_FALSE(fs::exists(root / "session-2-2.map.kvsave-AbCdEf"));
    EXPECT_TRUE(fs::exists(root / "session-4-4.map.kvsave-XyZxYz"));
    EXPECT_EQ(std::count_if(fs::directory_iterator(root), fs::directory_iterator(),
                            [](const fs::directory_entry& entry) {
                                return entry.path().extension() == ".lock";
                            }),
              3)
        << "this session, the live one and the claimed orphan";
    kill9(holder);
    RecoveryFolder::discard(orphans[0]);
}

} // namespace
} // namespace editortest
