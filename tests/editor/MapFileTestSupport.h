/*
 * Gives each map file test a private folder, wraps the editor's save and load so their printed
 * output is captured, and reads or writes the decoded payload of a map file and patches its 32-bit
 * words. It also runs an external Python decoder and renders everything a map file carries as a
 * text snapshot. Tests build a map through the inherited editor, save it or write a file with
 * these helpers, load it, and then compare snapshots or listings. load keeps its captured output
 * in loadTrace for later checks.
 */
#pragma once

#include "tests/editor/MapEditorTestSupport.h"

#include "editor/MapLink.h"
#include "editor/MonsterSource.h"
#include "editor/NpcSource.h"
#include "engine/pack/CompressedFile.h"
#include "engine/shapes/MGL_ShapeTabManager.h"
#include "engine/shapes/NYM_MapShape.h"
#include "engine/shapes/NYM_PicTable.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

namespace editortest {

using Bytes = std::vector<std::uint8_t>;

// Map files in a folder of their own, and the editor state they are compared by.
class MapFileFixture : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        // The process id and the test name keep parallel runs and separate tests out of each
        // other's folders, and anything left from an earlier run is removed first.
        folder = fs::path(KV_BINARY_DIR) /
                 ("map-file-test-" + std::to_string(getpid()) + "-" +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }

    void TearDown() override {
        fs::remove_all(folder);
        EditorFixture::TearDown();
    }

    // Only builds a path inside the test's folder; no file is created.
    std::string file(const std::string& name) const { return (folder / name).string(); }

    int save(const std::string& path) {
        testing::internal::CaptureStdout();
        const int result = editor->saveMap(path.c_str());
        // The captured output is dropped; load keeps its own output in loadTrace.
        testing::internal::GetCapturedStdout();
        return result;
    }

    int load(const std::string& path) {
        testing::internal::CaptureStdout();
        const int result = editor->loadMap(path.c_str());
        // Kept so that tests can look for messages such as "refused" or the cell counts the loader
        // prints.
        loadTrace = testing::internal::GetCapturedStdout();
        return result;
    }

    static Bytes payloadOf(const std::string& path) {
        CompressedFile in(path);
        EXPECT_TRUE(in.isValid()) << path;
        return Bytes(in.getBuffer(), in.getBuffer() + in.getSize());
    }

    static void writePayload(const std::string& path, const Bytes& payload) {
        // The buffer gets at least one byte, so an empty payload can still be compressed into a
        // file.
        CompressedFile out(static_cast<int>(std::max<std::size_t>(payload.size(), 1)));
        out.cWrite(payload.data(), static_cast<int>(payload.size()));
        testing::internal::CaptureStdout();
        EXPECT_EQ(out.compressAndFlush(path), 1);
        testing::internal::GetCapturedStdout();
    }

    // Writes in the machine's byte order; offset + 4 must not pass the end of `bytes`.
    static void putWord(Bytes& bytes, std::size_t offset, std::uint32_t value) {
        std::memcpy(bytes.data() + offset, &value, 4);
    }

    static std::uint32_t wordAt(const Bytes& bytes, std::size_t offset) {
        std::uint32_t value = 0;
        std::memcpy(&value, bytes.data() + offset, 4);
        return value;
    }

    // The listing of an independent decoder (python-lzo); empty with `skip` set when the
    // machine lacks python-lzo.
    static std::string independentListing(const std::string& path, bool& skip) {
        const std::string command = std::string("/usr/bin/python3 '") + KV_SOURCE_DIR +
                                    "/tests/editor/map_file_dump.py' '" + path + "' 2>&1";
        // stderr joins stdout in the pipe, so a decoder error ends up in the failure message.
        std::FILE* pipe = popen(command.c_str(), "r");
        std::string text;
        char buffer[4096];
        std::size_t n = 0;
        while (pipe != nullptr && (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            text.append(buffer, n);
        const int status = pipe != nullptr ? pclose(pipe) : -1;
        // Exit status 77 from the script means python-lzo is missing. A failed popen gives status
        // -1, which counts as neither a skip nor a success, so the expectation below fails.
        skip = WIFEXITED(status) && WEXITSTATUS(status) == 77;
        EXPECT_TRUE(skip || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << text;
        return text;
    }

    // Everything of the editor's map that a file carries: the bookkeeping of every entry
    // that holds something, the treasure markers and the objects in list order.
    std::string snapshot() const {
        std::ostringstream out;
        out << "map " << editor->getMapWidth() << "x" << editor->getMapHeight() << "\n";
        const int cells = editor->getMapWidth() * editor->getMapHeight();
        // Walks every cell but prints only layers with a non-zero tile set and non-zero markers,
        // so empty cells add nothing.
        for (int k = 0; k < cells; ++k) {
            const CellTiles* entry = editor->cellTilesAt(k);
            for (int layer = 0; layer < 3; ++layer)
                if (entry->tileSet[layer] != 0)
                    out << "entry " << k << " layer " << layer << " set " << entry->tileSet[layer]
                        << " shape " << entry->shape[layer] << "\n";
            if (editor->treasureMarkerAt(k) != 0)
                out << "marker " << k << " " << editor->treasureMarkerAt(k) << "\n";
        }
        // Objects are printed in list order, so two snapshots differ when the same objects are
        // stored in a different order.
        for (ListItem* item = editor->getLinks().getHead(); item; item = item->getNext()) {
            auto* l = static_cast<MapLink*>(item);
            out << "link " << l->x << "," << l->y << " " << l->linkName.c_str() << "|"
                << l->toMap.c_str() << "|" << l->toLink.c_str() << "|" << l->questMap.c_str() << "|"
                << l->questLink.c_str() << "|" << l->familyMemberText.c_str() << "|"
                << l->className.c_str() << ":" << l->classIndex << "|" << l->raceName.c_str() << ":"
                << l->raceIndex << "|" << l->password.c_str() << "|" << l->extraText1.c_str() << "|"
                << l->extraText2.c_str() << "|" << l->questNumber << " " << l->extraValue1 << " "
                << l->riddle << " " << l->minLevel << " " << l->maxLevel << " " << l->extraValue2
                << " " << l->riddleNumber << " " << l->trapType << " " << l->fountainType << " "
                << l->wellType << "\n";
        }
        for (ListItem* item = editor->getMonsterSources().getHead(); item; item = item->getNext()) {
            auto* m = static_cast<MonsterSource*>(item);
            out << "monster " << m->x << "," << m->y << " " << m->monsterId.c_str() << " "
                << m->setNumber << "\n";
        }
        // NPC sources sit in a pointer list, so each item is unwrapped with getPtr.
        for (PtrListItem* item = editor->getNpcSources().getHeadItem(); item;
             item = item->getNext()) {
            auto* n = static_cast<NpcSource*>(item->getPtr());
            out << "npc " << n->x << "," << n->y << " " << n->name.c_str() << " " << n->roleCode
                << " " << n->animNumber << "\n";
        }
        return out.str();
    }

    void addNpc(int col, int row, const char* name, int role, int anim) {
        auto* npc = new NpcSource();
        npc->x = col;
        npc->y = row;
        npc->name = name;
        npc->roleCode = role;
        npc->animNumber = anim;
        // Adding at the head puts the newest NPC first in its list.
        editor->getNpcSources().addHead(npc);
    }

    fs::path folder;
    // Output of the latest load, read by tests after load has returned.
    std::string loadTrace;
};

} // namespace editortest
