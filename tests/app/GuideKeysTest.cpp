/*
 * Checks that the key table in docs/guide.md and the keys the main window answers to are the same
 * set. Both sides are turned into QKeySequence portable text, so the guide's spelling and the
 * window's key combinations compare as plain strings; the test then checks each set against the
 * other.
 */
#include "app/AcceleratorTable.h"
#include "tests/app/ShellTestSupport.h"

#include <QAction>
#include <QFile>
#include <QKeySequence>
#include <QRegularExpression>
#include <QSet>

namespace {

using namespace shelltest;

// The keys of the guide's "Keys" table, as written there.
QSet<QString> keysOfTheGuide() {
    // KV_SOURCE_DIR is given by the build, so the test reads the guide from the source tree.
    QFile guide(KV_SOURCE_DIR "/docs/guide.md");
    EXPECT_TRUE(guide.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(guide.readAll());
    // The section runs from the "## Keys" heading up to the next "## " heading.
    const qsizetype start = text.indexOf("\n## Keys\n");
    const qsizetype end = text.indexOf("\n## ", start + 1);
    EXPECT_GE(start, 0) << "the guide has no Keys section";
    QSet<QString> keys;
    // Only the first cell of a table row is read, and only when that cell holds backticked text.
    // The second pattern then takes every backticked key in the cell, so one row may list several
    // keys.
    static const QRegularExpression row(QStringLiteral("^\\| (`[^|]*`) \\|"),
                                        QRegularExpression::MultilineOption);
    static const QRegularExpression key(QStringLiteral("`([^`]+)`"));
    for (auto rows = row.globalMatch(text.mid(start, end - start)); rows.hasNext();)
        for (auto found = key.globalMatch(rows.next().captured(1)); found.hasNext();)
            keys.insert(
                QKeySequence(found.next().captured(1)).toString(QKeySequence::PortableText));
    return keys;
}

// What the window answers to: its accelerator table and the shortcuts of its actions.
QSet<QString> keysOfTheWindow(CMainFrame& frame) {
    QSet<QString> keys;
    // Keys come from two places: the accelerator table and the shortcuts of every action among the
    // frame's children.
    for (const QKeyCombination combination : frame.acceleratorTable()->keys())
        keys.insert(QKeySequence(combination).toString(QKeySequence::PortableText));
    for (const QAction* action : frame.findChildren<QAction*>())
        for (const QKeySequence& shortcut : action->shortcuts())
            keys.insert(shortcut.toString(QKeySequence::PortableText));
    return keys;
}

TEST(GuideKeysTest, TheGuidesKeyTableListsEveryKeyOfTheWindowAndNoOther) {
    CMainFrame& frame = *shellApp().mainFrame();
    const QSet<QString> guide = keysOfTheGuide();
    const QSet<QString> window = keysOfTheWindow(frame);
    // Guards against a pass in which both sets are empty.
    ASSERT_FALSE(window.isEmpty());
    for (const QString& key : window)
        EXPECT_TRUE(guide.contains(key)) << "the guide does not list " << key.toStdString();
    for (const QString& key : guide)
        EXPECT_TRUE(window.contains(key)) << "the window does not answer " << key.toStdString();
}

} // namespace
