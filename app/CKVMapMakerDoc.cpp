#include "app/CKVMapMakerDoc.h"

#include "editor/EditorResources.h"

namespace {

CKVMapMakerDoc* liveDocument = nullptr;

} // namespace

CKVMapMakerDoc::CKVMapMakerDoc(EditorResources& resources) : resources(resources) {
    liveDocument = this;
    rememberListLengths();
}

CKVMapMakerDoc::~CKVMapMakerDoc() {
    if (liveDocument == this)
        liveDocument = nullptr;
}

CKVMapMakerDoc* CKVMapMakerDoc::instance() {
    return liveDocument;
}

void CKVMapMakerDoc::setModifiedFlag(bool changed) {
    modified = changed;
}

void CKVMapMakerDoc::markClean() {
    modified = false;
    rememberListLengths();
}

void CKVMapMakerDoc::acceptListLengths() {
    rememberListLengths();
}

void CKVMapMakerDoc::observe() {
    if (resources.undoList().size() != undoLength || resources.redoList().size() != redoLength)
        modified = true;
    rememberListLengths();
}

void CKVMapMakerDoc::rememberListLengths() {
    undoLength = resources.undoList().size();
    redoLength = resources.redoList().size();
}
