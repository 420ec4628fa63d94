#pragma once

#include <QString>

class QWidget;

// The operations combo boxes and list boxes share, addressed the same way for both kinds:
// positions count from 0, -1 means "no entry", and each entry carries one integer of item
// data (0 until set). Changing entries through these calls does not notify the dialog's
// selection handlers; only the user's own changes do.
class UiItemList {
public:
    static constexpr int noEntry = -1;

    static bool isItemList(const QWidget* control);

    static void resetContent(QWidget* control);
    // Appends, or inserts in alphabetical place when the control keeps its entries sorted;
    // returns the entry's position.
    static int addString(QWidget* control, const QString& text);
    static int count(const QWidget* control);
    static QString text(const QWidget* control, int position);
    // Ignored for a position out of range.
    static void setData(QWidget* control, int position, int data);
    // noEntry for a position out of range.
    static int data(const QWidget* control, int position);
    // Selects the entry; noEntry (or any position out of range) selects nothing.
    static void setCurrent(QWidget* control, int position);
    static int current(const QWidget* control);
    // The first entry whose text equals `text` (ignoring case), or noEntry.
    static int find(const QWidget* control, const QString& text);

    // The property a sorted combo or list box carries.
    static const char* const sortedProperty;

private:
    static int sortedPosition(const QWidget* control, const QString& text);
};
