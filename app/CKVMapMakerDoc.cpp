/*
 * Forwards modified-state queries and changes to the map document held by the editor resources. It
 * also records the live object for instance(), and constructing one marks the map clean.
 */
#include "app/CKVMapMakerDoc.h"

#include "editor/EditorResources.h"
#include "editor/MapDocument.h"

namespace {

CKVMapMakerDoc* liveDocument = nullptr;

} // namespace

CKVMapMakerDoc::CKVMapMakerDoc(EditorResources& resources) : resources(resources) {
    liveDocument = this;
    resources.document().markClean();
}

CKVMapMakerDoc::~CKVMapMakerDoc() {
    if (liveDocument == this)
        liveDocument = nullptr;
}

CKVMapMakerDoc* CKVMapMakerDoc::instance() {
    return liveDocument;
}

bool CKVMapMakerDoc::isModified() const {
    return resources.document().isModified();
}

void CKVMapMakerDoc::markClean() {
    resources.document().markClean();
}

void CKVMapMakerDoc::markModified() {
    resources.document().markModified();
}
