#pragma once

#include "tests/editor/MapEditorTestSupport.h"

#include "tests/support/HistoryRecords.h"
#include "engine/gfx/GraphicsSystem.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace editortest {

// Tests of user actions as undo steps: the file the map saves, before and after a step.
class EditStepFixture : public EditorFixture {
protected:
    void TearDown() override {
        GraphicsSystem* system = GraphicsSystem::current();
        system->keyUp(GraphicsSystem::kShiftKey, 0);
        system->keyUp(GraphicsSystem::kCtrlKey, 0);
        system->resetLeftButton();
        EditorFixture::TearDown();
    }

    std::vector<char> savedBytes() {
        const std::string path =
            (fs::temp_directory_path() / ("kv-editstep-" + std::to_string(::getpid()) + ".map"))
                .string();
        EXPECT_EQ(editor->saveMap(path.c_str()), 1);
        std::ifstream in(path, std::ios::binary);
        std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
        fs::remove(path);
        return bytes;
    }

    std::string nextUndoName() { return nextUndoNameOf(*resources); }
    std::string nextRedoName() { return nextRedoNameOf(*resources); }

    // A left-button drag over the tiles of a row, press to release.
    void strokeAcrossRow(int row, int fromCol, int toCol) {
        GraphicsSystem* system = GraphicsSystem::current();
        int x = 0, y = 0;
        tilePoint(fromCol, row, x, y);
        system->leftButtonDown(x, y);
        for (int col = fromCol + 1; col <= toCol; ++col) {
            tilePoint(col, row, x, y);
            system->mouseMove(x, y);
        }
        system->leftButtonUp(x, y);
    }

    // Undo takes the state back to `before` and Redo forward to `after`, each in one call.
    void expectOneStepBetween(const std::vector<char>& before, const std::vector<char>& after) {
        testing::internal::CaptureStdout();
        editor->undo();
        EXPECT_EQ(savedBytes(), before) << "one Undo takes the whole action back";
        editor->redo();
        EXPECT_EQ(savedBytes(), after) << "one Redo makes it again";
        testing::internal::GetCapturedStdout();
    }
};

} // namespace editortest
