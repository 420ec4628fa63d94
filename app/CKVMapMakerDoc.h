#pragma once

#include <cstdint>

class EditorResources;

// The document. The map itself lives in the map screen; the document only knows whether it
// changed since it was created, loaded or saved, so that no work is lost without asking:
// the map screen counts every change, and the map is modified while that count differs from
// its value when the map last matched its file.
class CKVMapMakerDoc {
public:
    explicit CKVMapMakerDoc(EditorResources& resources);
    ~CKVMapMakerDoc();
    CKVMapMakerDoc(const CKVMapMakerDoc&) = delete;
    CKVMapMakerDoc& operator=(const CKVMapMakerDoc&) = delete;

    bool isModified() const;
    // The map now matches its file (or is new).
    void markClean();
    // The map holds work that is in no file (a recovered copy), until the next markClean.
    void markModified();

    // The document the shell runs with, or null.
    static CKVMapMakerDoc* instance();

private:
    std::uint64_t currentCount() const;

    EditorResources& resources;
    std::uint64_t cleanCount = 0;
    bool unsavedWork = false;
};
