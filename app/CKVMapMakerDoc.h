#pragma once

#include <cstddef>

class EditorResources;

// The document. The map itself lives in the map screen; the document only knows whether it
// changed since it was created, loaded or saved, so that no work is lost without asking.
//
// Tile edits are noticed by themselves: every placement, removal, undo and redo changes the
// length of the undo or redo list, which observe() compares after each frame. Commands and
// dialogs that change the map in other ways (fill, map objects) call setModifiedFlag().
class CKVMapMakerDoc {
public:
    explicit CKVMapMakerDoc(EditorResources& resources);
    ~CKVMapMakerDoc();
    CKVMapMakerDoc(const CKVMapMakerDoc&) = delete;
    CKVMapMakerDoc& operator=(const CKVMapMakerDoc&) = delete;

    bool isModified() const { return modified; }
    void setModifiedFlag(bool changed = true);
    // The map now matches its file (or is new): not modified, lists taken as they are.
    void markClean();
    // Takes the lists as they are without judging the change (they were emptied).
    void acceptListLengths();
    // Notes a change of the undo or redo list since the last look.
    void observe();

    // The document the shell runs with, or null.
    static CKVMapMakerDoc* instance();

private:
    void rememberListLengths();

    EditorResources& resources;
    bool modified = false;
    std::size_t undoLength = 0;
    std::size_t redoLength = 0;
};
