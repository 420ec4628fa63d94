#pragma once

class EditorResources;

// The shell's document: the window framework's face of the editor's map document, which
// knows whether the map changed since it was created, loaded or saved, so that no work is
// lost without asking.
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
    EditorResources& resources;
};
