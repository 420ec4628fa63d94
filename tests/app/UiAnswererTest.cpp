/*
 * Tests the UiAnswerer layer. UiScriptedAnswerer replays queued answers in order, records every
 * request, and falls back to Escape or Cancel once its queue is empty. UiAnswererScope installs an
 * answerer for its lifetime and puts the previous one back, nesting included. UiFileFilter turns
 * pipe-separated filters into Qt name filters. UiQtAnswerer shows real dialogs, which a zero-delay
 * timer answers from inside their modal loops.
 */
#include "app/ui/UiAnswererScope.h"
#include "app/ui/UiFileFilter.h"
#include "app/ui/UiQtAnswerer.h"
#include "app/ui/UiScriptedAnswerer.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Label and pattern pairs are separated by '|', and the list ends with "||".
const QString mapFilter = "KV Map File (*.*)|*.*;|All Files (*.*)|*.*||";

// Builds an Open request; callers change the mode for Save.
UiFileRequest openMapRequest(QWidget* owner, const QString& directory) {
    UiFileRequest request;
    request.owner = owner;
    request.mode = UiFileDialogMode::Open;
    request.caption = "Open";
    request.directory = directory;
    request.filter = mapFilter;
    return request;
}

TEST(UiScriptedAnswererTest, AnswersMessageBoxesInOrderAndRecordsWhatWasAsked) {
    UiScriptedAnswerer answerer;
    UiAnswererScope scope(answerer);
    QWidget owner;
    // Queued answers are used in order, one per box.
    answerer.queueMessageAnswer(UiMessageAnswer::Discard);
    answerer.queueMessageAnswer(UiMessageAnswer::Save);

    EXPECT_EQ(
        UiAnswerer::ask(&owner, "Save changes?", "KVMapMaker", UiMessageButtons::SaveDiscardCancel),
        UiMessageAnswer::Discard);
    // A box without an owner is answered and recorded all the same.
    EXPECT_EQ(UiAnswerer::ask(nullptr, "Save changes?", "KVMapMaker",
                              UiMessageButtons::SaveDiscardCancel),
              UiMessageAnswer::Save);
    // Nothing queued: the answer Escape would give.
    EXPECT_EQ(UiAnswerer::ask(nullptr, "Save changes?", "KVMapMaker",
                              UiMessageButtons::SaveDiscardCancel),
              UiMessageAnswer::Cancel);
    // showMessage is recorded too, with Ok as its only button.
    UiAnswerer::showMessage(&owner, "Maps/x.map", "Filename Error");

    // There are three asks plus one message, and every queued answer has been used.
    ASSERT_EQ(answerer.messages().size(), 4u);
    EXPECT_EQ(answerer.messages()[0].owner, &owner);
    EXPECT_EQ(answerer.messages()[0].buttons, UiMessageButtons::SaveDiscardCancel);
    EXPECT_EQ(answerer.messages()[3].caption, "Filename Error");
    EXPECT_EQ(answerer.messages()[3].text, "Maps/x.map");
    EXPECT_EQ(answerer.messages()[3].buttons, UiMessageButtons::Ok);
    EXPECT_EQ(answerer.pendingMessageAnswers(), 0);
}

TEST(UiScriptedAnswererTest, AnAnswerTheBoxDoesNotOfferIsTakenAsEscape) {
    UiScriptedAnswerer answerer;
    UiAnswererScope scope(answerer);
    answerer.queueMessageAnswer(UiMessageAnswer::Save);
    // Save is not on a Yes/No box, so the Escape answer No is returned and the queued answer is
    // still used up.
    EXPECT_EQ(UiAnswerer::ask(nullptr, "Delete?", "Question", UiMessageButtons::YesNo),
              UiMessageAnswer::No);
    EXPECT_EQ(answerer.pendingMessageAnswers(), 0);
}

TEST(UiScriptedAnswererTest, AnswersFileDialogsWithPathAndNameOrCancel) {
    UiScriptedAnswerer answerer;
    UiAnswererScope scope(answerer);
    QWidget owner;
    answerer.queueFileChoice("/data/Maps/town.map");
    answerer.queueFileCancel();

    const std::optional<UiFileChoice> chosen =
        UiAnswerer::chooseFile(openMapRequest(&owner, "/data/Maps"));
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->fullPath, "/data/Maps/town.map");
    // fileName is the last part of the chosen path.
    EXPECT_EQ(chosen->fileName, "town.map");

    UiFileRequest save = openMapRequest(&owner, "/data/Maps");
    save.mode = UiFileDialogMode::Save;
    EXPECT_FALSE(UiAnswerer::chooseFile(save).has_value());
    // A queued cancel and an empty queue both give no choice.
    EXPECT_FALSE(UiAnswerer::chooseFile(save).has_value()) << "nothing queued cancels";

    // The request with nothing queued is recorded as well, making three.
    ASSERT_EQ(answerer.fileRequests().size(), 3u);
    const UiFileRequest& first = answerer.fileRequests()[0];
    EXPECT_EQ(first.owner, &owner);
    EXPECT_EQ(first.mode, UiFileDialogMode::Open);
    EXPECT_EQ(first.directory, "/data/Maps");
    EXPECT_EQ(first.filter, mapFilter);
    EXPECT_EQ(first.caption, "Open");
    EXPECT_EQ(answerer.fileRequests()[1].mode, UiFileDialogMode::Save);

    // clearRecord empties the recorded requests.
    answerer.clearRecord();
    EXPECT_TRUE(answerer.fileRequests().empty());
}

TEST(UiScriptedAnswererTest, ScopeRestoresThePreviousAnswerer) {
    UiAnswerer& standard = UiAnswerer::current();
    UiScriptedAnswerer outer;
    {
        UiAnswererScope outerScope(outer);
        UiScriptedAnswerer inner;
        {
            UiAnswererScope innerScope(inner);
            EXPECT_EQ(&UiAnswerer::current(), &inner);
        }
        EXPECT_EQ(&UiAnswerer::current(), &outer);
    }
    // Leaving the outer scope restores the answerer that was current before it, here the Qt one.
    EXPECT_EQ(&UiAnswerer::current(), &standard);
    EXPECT_NE(dynamic_cast<UiQtAnswerer*>(&standard), nullptr);
}

TEST(UiFileFilterTest, PipeFiltersBecomeQtFiltersThatMatchEveryFile) {
    struct Case {
        QString pipe;
        QStringList qt;
    };
    // "*.*" becomes "*", including inside the label, and a trailing ';' is dropped. A label
    // without parentheses gets its patterns added, separated by spaces. "Anything||" gets "(*)".
    // Text with no '|' stays as it is, and an empty string gives no filters.
    const Case cases[] = {
        {mapFilter, {"KV Map File (*)", "All Files (*)"}},
        {"Maps (*.map)|*.map|All files (*)|*||", {"Maps (*.map)", "All files (*)"}},
        {"KV Map Game (*.*)|*.*;|All Files (*.*)|*.*||", {"KV Map Game (*)", "All Files (*)"}},
        {"Pictures|*.pcx;*.bmp|", {"Pictures (*.pcx *.bmp)"}},
        {"Tables (*.ptb)|*.ptb||", {"Tables (*.ptb)"}},
        {"Anything||", {"Anything (*)"}},
        {"Maps (*.map)", {"Maps (*.map)"}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UiFileFilter::toQtFilters(c.pipe), c.qt) << c.pipe.toStdString();
}

// The Qt answerer really shows its windows; a timer answers them as a person would.
TEST(UiQtAnswererTest, MessageBoxReportsTheButtonPressed) {
    UiQtAnswerer answerer;
    QString shownText;
    // The timer fires inside the box's modal loop, where activeModalWidget() is the box, and
    // clicks Discard as a person would.
    QTimer::singleShot(0, [&shownText] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        shownText = box->text();
        box->button(QMessageBox::Discard)->click();
    });
    UiMessageRequest request;
    request.caption = "KVMapMaker";
    request.text = "Save changes?";
    request.buttons = UiMessageButtons::SaveDiscardCancel;
    EXPECT_EQ(answerer.messageBox(request), UiMessageAnswer::Discard);
    EXPECT_EQ(shownText, "Save changes?");
}

TEST(UiQtAnswererTest, FileDialogOpensInTheDirectoryWithTheFiltersAndReturnsTheChoice) {
    QTemporaryDir maps;
    ASSERT_TRUE(maps.isValid());
    const QString path = QDir(maps.path()).filePath("town");
    // The file must exist so that selectFile can pick it in an Open dialog.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    UiQtAnswerer answerer;
    QStringList shownFilters;
    QString shownDirectory;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        shownFilters = dialog->nameFilters();
        shownDirectory = dialog->directory().absolutePath();
        dialog->selectFile(path);
        // accept is called as a slot through invokeMethod; the dialog then returns from its modal
        // loop with the selected file.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    const std::optional<UiFileChoice> choice =
        answerer.fileDialog(openMapRequest(nullptr, maps.path()));
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(choice->fullPath, path);
    // The name has no extension, so fileName is the bare last part of the path.
    EXPECT_EQ(choice->fileName, "town");
    // The dialog shows the converted filters, not the pipe string.
    EXPECT_EQ(shownFilters, (QStringList{"KV Map File (*)", "All Files (*)"}));
    EXPECT_EQ(shownDirectory, QDir(maps.path()).absolutePath());
}

} // namespace
