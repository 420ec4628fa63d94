#pragma once

#include <QString>
#include <QStringList>

// File-type filters are written in the pipe form "KV Map File (*.*)|*.*;|All Files (*.*)|*.*||":
// pairs of a description and its ';'-separated patterns. Qt wants one "Description (patterns)"
// entry per pair, and on Linux "*.*" would skip names without a dot, so it becomes "*".
class UiFileFilter {
public:
    // The Qt name filters for a pipe-form filter; a text without '|' is taken as one Qt filter.
    static QStringList toQtFilters(const QString& pipeFilter);

private:
    static QStringList patternsOf(const QString& patternText);
    static QString descriptionWithoutPatterns(const QString& description);
};
