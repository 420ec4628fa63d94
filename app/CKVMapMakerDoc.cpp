#include "app/CKVMapMakerDoc.h"

#include "editor/EditorResources.h"
#include "editor/MapEditor.h"

namespace {

CKVMapMakerDoc* liveDocument = nullptr;

} // namespace

CKVMapMakerDoc::CKVMapMakerDoc(EditorResources& resources) : resources(resources) {
    liveDocument = this;
    cleanCount = currentCount();
}

CKVMapMakerDoc::~CKVMapMakerDoc() {
    if (liveDocument == this)
        liveDocument = nullptr;
}

CKVMapMakerDoc* CKVMapMakerDoc::instance() {
    return liveDocument;
}

std::uint64_t CKVMapMakerDoc::currentCount() const {
    const MapEditor* editor = resources.mapScreen();
    return editor != nullptr ? editor->getChangeCount() : 0;
}

bool CKVMapMakerDoc::isModified() const {
    return unsavedWork || currentCount() != cleanCount;
}

void CKVMapMakerDoc::markClean() {
    cleanCount = currentCount();
    unsavedWork = false;
}

void CKVMapMakerDoc::markModified() {
    unsavedWork = true;
}
