#pragma once

#include "app/KeyBindings.h"

#include <QString>
#include <QStringList>

// The keys of commands as a small text file a team can share, one key a line:
//
//     # KVMapMaker keys
//     undo = Ctrl+Backspace
//     redo = Ctrl+Y
//     redo = Ctrl+Shift+Z
//     paint =
//
// A command listed takes exactly the keys listed for it ("name =" alone: none); commands not
// listed keep theirs. The settings keep the person's keys in the same lines.
class KeyMapFile {
public:
    static const QString header;

    static QStringList toLines(const KeyBindings::KeyMap& keys);
    // False with `error` (naming the line) on a line that is not "command = keys" with a
    // known command and one key combination; `keys` is then left as it was.
    static bool fromLines(const QStringList& lines, KeyBindings::KeyMap& keys, QString& error);

    // Written whole or not at all.
    static bool write(const QString& path, const KeyBindings::KeyMap& keys, QString& error);
    static bool read(const QString& path, KeyBindings::KeyMap& keys, QString& error);
};
