/*
 * Says, for each button set, which answers a box can give and which one Escape stands for. The
 * scripted answerer checks queued answers with offers(), and both answerers fall back on
 * escapeAnswer().
 */
#include "app/ui/UiMessageRequest.h"

bool UiMessageRequest::offers(UiMessageAnswer answer) const {
    switch (buttons) {
    case UiMessageButtons::Ok:
        return answer == UiMessageAnswer::Ok;
    case UiMessageButtons::OkCancel:
        return answer == UiMessageAnswer::Ok || answer == UiMessageAnswer::Cancel;
    case UiMessageButtons::YesNo:
        return answer == UiMessageAnswer::Yes || answer == UiMessageAnswer::No;
    case UiMessageButtons::YesNoCancel:
        return answer == UiMessageAnswer::Yes || answer == UiMessageAnswer::No ||
               answer == UiMessageAnswer::Cancel;
    case UiMessageButtons::SaveDiscardCancel:
        return answer == UiMessageAnswer::Save || answer == UiMessageAnswer::Discard ||
               answer == UiMessageAnswer::Cancel;
    case UiMessageButtons::RecoverDiscardLater:
        return answer == UiMessageAnswer::Recover || answer == UiMessageAnswer::Discard ||
               answer == UiMessageAnswer::Later;
    }
    // Reached only for a value outside the enum's listed members; such a box offers nothing.
    return false;
}

UiMessageAnswer UiMessageRequest::escapeAnswer() const {
    switch (buttons) {
    case UiMessageButtons::Ok:
        return UiMessageAnswer::Ok;
    case UiMessageButtons::YesNo:
        // A yes/no box has no cancel, so Escape means No; an OK-only box's Escape is its OK.
        return UiMessageAnswer::No;
    case UiMessageButtons::OkCancel:
    case UiMessageButtons::YesNoCancel:
    case UiMessageButtons::SaveDiscardCancel:
        return UiMessageAnswer::Cancel;
    case UiMessageButtons::RecoverDiscardLater:
        return UiMessageAnswer::Later;
    }
    return UiMessageAnswer::Cancel;
}
