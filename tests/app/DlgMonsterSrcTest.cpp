/*
 * Tests the monster table reader and the monster source dialog. Each test writes a binary table
 * file into a temporary base directory and loads it through the shared MonsterTable singleton. The
 * dialog tests then open the dialog on tile (12, 4) with drive and check its lists, the six class
 * and count fields it shows, and the source OK stores. MonsterTableFixture points NYM_File at that
 * directory and resets the singleton in both SetUp and TearDown, so each test reads its own file
 * and leaves no table behind.
 */
#include "app/dialogs/CDlgMonsterSrc.h"
#include "editor/MonsterSource.h"
#include "editor/MonsterTable.h"
#include "engine/base/NYM_File.h"
#include "engine/base/NYM_String.h"
#include "tests/app/DlgTestSupport.h"

#include <QListWidget>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

namespace {

using namespace dlgtest;
using M = CDlgMonsterSrc;
namespace fs = std::filesystem;

constexpr int col = 12;
constexpr int row = 4;
constexpr int idsRow = 34; // a row whose own id differs from its monster's

// Row r of a test table: the id of its monster ("kob", "skl", "zom", ...) except row 34,
// classes and counts that name the row.
std::string rowId(int r) {
    // Rows 0 to 29 give "kob", 30 to 59 "skl", 60 to 89 "zom" and 90 to 119 "ogr", then the cycle
    // repeats. Row 34 falls in the skl block (34 / 30 = 1), so it is that monster's fifth set
    // while carrying its own id.
    static const char* const ids[] = {"kob", "skl", "zom", "ogr"};
    return r == idsRow ? "sKx" : ids[(r / 30) % 4];
}

// A monster table file: the count `n`, then `rows` rows (each field written by `writeRow`).
class MonsterFile {
public:
    // The file is closed only by the destructor, so tests let the writer go out of scope (a
    // temporary or a closing brace) before loading, or the reader could see an unflushed file.
    explicit MonsterFile(const fs::path& path) : file(std::fopen(path.string().c_str(), "wb")) {}
    ~MonsterFile() { std::fclose(file); }

    MonsterFile& count(std::int32_t n) { return integer(n); }
    MonsterFile& integer(std::int32_t value) {
        NYM_File::fwriteInt(value, file);
        return *this;
    }
    MonsterFile& text(const std::string& value) {
        NYM_String(value.c_str()).write(file);
        return *this;
    }
    // Writes the fields in order: id, two integers, then three class-text/count pairs, then a
    // final integer read back as numberC. For row r the pairs are ("Class r", r), ("B r", r + 1)
    // and ("", 0), which fieldsOfRow mirrors.
    MonsterFile& row(const std::string& id, const std::string& class1, int r) {
        return text(id)
            .integer(r)
            .integer(0)
            .text(class1)
            .integer(r)
            .text(std::string("B").append(std::to_string(r)))
            .integer(r + 1)
            .text("")
            .integer(0)
            .integer(0);
    }
    MonsterFile& rows(int count) {
        for (int r = 0; r < count; ++r)
            row(rowId(r), "Class" + std::to_string(r), r);
        return *this;
    }

private:
    std::FILE* file;
};

class MonsterTableFixture : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        // The process id keeps parallel test processes apart. Removing the directory first clears
        // anything a crashed earlier run left behind.
        base = fs::temp_directory_path() / ("kv-dlg-monsters-" + std::to_string(getpid()));
        fs::remove_all(base);
        fs::create_directories(base / "table");
        // The loader resolves table/mon95.dat against this base, which is why tablePath sits under
        // it.
        NYM_File::setBaseDirectory(base.string());
        // loadOnce reads the file only once per reset, so the singleton must be cleared before
        // each test's file is read.
        MonsterTable::instance().reset();
    }

    void TearDown() override {
        MonsterTable::instance().reset();
        NYM_File::setBaseDirectory("");
        fs::remove_all(base);
        DialogFixture::TearDown();
    }

    fs::path tablePath() const { return base / "table" / "mon95.dat"; }

    // Loads the table file as the dialog does and returns the table.
    const MonsterTable& load() {
        // The loader prints a trace while reading. It is kept in readTrace so a test can check it,
        // and only the last load's trace survives.
        testing::internal::CaptureStdout();
        MonsterTable::instance().loadOnce();
        readTrace = testing::internal::GetCapturedStdout();
        return MonsterTable::instance();
    }

    fs::path base;
    std::string readTrace;
};

using MonsterTableTest = MonsterTableFixture;

// The header count n stands for n - 1 rows. Reading stops at that many rows or at the end of the
// file, whichever comes first. A count of zero or below reads nothing. For example, n = 10 over 35
// written rows reads 9, all "kob", so there is one monster.
TEST_F(MonsterTableTest, CountsOneMoreThanTheRowsItHolds) {
    struct Case {
        std::int32_t n;
        int rowsWritten;
        int rowsRead;
        int monsters;
    };
    const Case cases[] = {
        {61, 60, 60, 2},       {1, 0, 0, 0},    {0, 0, 0, 0},
        {-7, 3, 0, 0},         {36, 35, 35, 2}, {10, 35, 9, 1}, // stops at n - 1 rows
        {0x7fffffff, 3, 3, 1}, // a huge count stops at the end of the file
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        // Needed on every pass because loadOnce would otherwise keep the previous case's table.
        MonsterTable::instance().reset();
        MonsterFile(tablePath()).count(c.n).rows(c.rowsWritten);
        const MonsterTable& table = load();
        EXPECT_EQ(table.rowCount(), c.rowsRead);
        EXPECT_EQ(table.monsterCount(), c.monsters);
        // The table counts as tried even when it holds no rows.
        EXPECT_TRUE(table.monsterTableTried());
    }
    // The huge count is the last case, so readTrace holds its message: 0x7fffffff - 1 = 2147483646
    // rows promised, 3 found.
    EXPECT_NE(readTrace.find("ends after 3 of 2147483646 rows"), std::string::npos) << readTrace;
}

// Ids keep 3 characters ("ABCDEFG" reads "ABC") and class texts keep 39. The header promises 4
// rows but only 3 are whole, so row(3) is null, as is any negative index.
TEST_F(MonsterTableTest, LongTextsAreCutAndBadLengthsReadEmpty) {
    const std::string longClass(60, 'c');
    {
        MonsterFile file(tablePath());
        file.count(5).row("ABCDEFG", longClass, 0).row("xy", "Troll", 1);
        // A text with a negative length reads as empty; the row goes on from there.
        file.integer(-5)
            .integer(1)
            .integer(2)
            .text("Orc")
            .integer(3)
            .text("")
            .integer(0)
            .text("")
            .integer(0)
            .integer(9);
        // The last row is cut short: it is dropped.
        file.text("cut").integer(1);
    }
    const MonsterTable& table = load();
    ASSERT_EQ(table.rowCount(), 3);
    EXPECT_STREQ(table.row(0)->id, "ABC");
    EXPECT_EQ(std::string(table.row(0)->class1), longClass.substr(0, 39));
    EXPECT_STREQ(table.row(1)->id, "xy");
    EXPECT_STREQ(table.row(1)->class1, "Troll");
    EXPECT_STREQ(table.row(2)->id, "");
    EXPECT_STREQ(table.row(2)->class1, "Orc");
    EXPECT_EQ(table.row(2)->numberC, 9);
    EXPECT_EQ(table.row(3), nullptr);
    EXPECT_EQ(table.row(-1), nullptr);
}

// The dialog member is reused by every runOnTile call within one test, so state it keeps between
// runs is visible to later runs.
class DlgMonsterSrcTest : public MonsterTableFixture {
protected:
    // select finds the cell an Alt+click on the tile would hand the chooser. drive then opens the
    // dialog modally and runs the steps inside its event loop.
    void runOnTile(const std::function<void()>& steps) {
        const SelectedObjectCell cell = select(col, row);
        drive(
            dialog, [&] { dialog.runFor(*editor, cell); }, steps);
    }

    void chooseMonster(int entry) {
        UiTestDriver::clickListEntry(dialog.listBox(M::monsterListId), entry);
    }
    void chooseSet(int position) {
        UiTestDriver::chooseComboEntry(dialog.comboBox(M::setListId), position);
    }
    QStringList shownFields() const {
        QStringList fields;
        for (int i = 0; i < 3; ++i)
            fields << dialog.controlText(M::classIds[i]) << dialog.controlText(M::countIds[i]);
        return fields;
    }
    static QStringList fieldsOfRow(int r) {
        return {QString("Class%1").arg(r),
                QString::number(r),
                QString("B%1").arg(r),
                QString::number(r + 1),
                "",
                "0"};
    }

    MonsterSource* source() { return editor->findMonsterSource(col, row); }

    CDlgMonsterSrc dialog;
};

// 60 rows make two monsters. Each is listed once, and its item data is its first row (SKL starts
// at 30). The set list has 30 numbered entries and then "Random", and row 0's fields show before
// any choice.
TEST_F(DlgMonsterSrcTest, ListsEachMonsterOnceUpperCasedWithItsSets) {
    MonsterFile(tablePath()).count(61).rows(60);
    runOnTile([&] {
        EXPECT_EQ(dialog.windowTitle(), "Create Monster Source");
        ASSERT_EQ(dialog.itemCount(M::monsterListId), 2);
        EXPECT_EQ(dialog.itemText(M::monsterListId, 0), "KOB");
        EXPECT_EQ(dialog.itemText(M::monsterListId, 1), "SKL");
        EXPECT_EQ(dialog.itemData(M::monsterListId, 1), 30);
        ASSERT_EQ(dialog.itemCount(M::setListId), 31);
        EXPECT_EQ(dialog.itemText(M::setListId, 0), "1");
        EXPECT_EQ(dialog.itemText(M::setListId, 29), "30");
        EXPECT_EQ(dialog.itemText(M::setListId, 30), "Random");
        EXPECT_EQ(shownFields(), fieldsOfRow(0));
        dialog.endDialog(UiDialog::cancelId);
    });
    EXPECT_TRUE(answerer.messageTexts().isEmpty());
}

// The shown row is the monster's first row plus the set position: SKL at position 4 gives 30 + 4 =
// 34. The stored set is position + 1, and Random (position 30) stores 31, shows the first row and
// labels "(Rnd)".
TEST_F(DlgMonsterSrcTest, TheChosenRowIsShownAndStored) {
    struct Case {
        int monster;
        int set; // list position
        int shownRow;
        const char* storedId;
        int storedSet;
        const char* label;
    };
    const Case cases[] = {
        {0, 30, 0, "kob", 31, "kob(Rnd)"},
        {1, 4, idsRow, "sKx", 5, "sKx5"},
        {1, 29, 59, "skl", 30, "skl30"},
        {0, 0, 0, "kob", 1, "kob1"},
    };
    MonsterFile(tablePath()).count(61).rows(60);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        runOnTile([&] {
            chooseMonster(c.monster);
            chooseSet(c.set);
            EXPECT_EQ(dialog.shownRow(), c.shownRow);
            EXPECT_EQ(shownFields(), fieldsOfRow(c.shownRow));
            pressOk(dialog);
        });
        ASSERT_NE(source(), nullptr);
        EXPECT_STREQ(source()->monsterId, c.storedId);
        EXPECT_EQ(source()->setNumber, c.storedSet);
        EXPECT_EQ(labelAt(col, row), c.label);
    }
}

// 90 rows give KOB, SKL and ZOM. A stored id is matched against the table's own ids, so "SKL" and
// the unknown "orc" match nothing and fall back to entry 0, position 0 and row 0. "skl" with set 7
// opens at position 6, showing row 30 + 6 = 36.
TEST_F(DlgMonsterSrcTest, AnExistingSourceReopensOnItsMonsterAndSet) {
    MonsterFile(tablePath()).count(91).rows(90);
    struct Case {
        const char* id;
        int setNumber;
        int entry;
        int setPosition;
        int shownRow;
    };
    const Case cases[] = {
        {"zom", 31, 2, 30, 60}, {"skl", 7, 1, 6, 36}, {"SKL", 7, 0, 0, 0}, {"orc", 3, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Each case overwrites the source on the same tile before the dialog reopens.
        editor->setMonsterSource(col, row, c.id, c.setNumber);
        runOnTile([&] {
            EXPECT_EQ(dialog.curSel(M::monsterListId), c.entry);
            EXPECT_EQ(dialog.curSel(M::setListId), c.setPosition);
            EXPECT_EQ(shownFields(), fieldsOfRow(c.shownRow));
            dialog.endDialog(UiDialog::cancelId);
        });
    }
}

// Upper-cased in the list, the id still matches the source's own lower-case text.
TEST_F(DlgMonsterSrcTest, LowerCaseIdWithRandomReopensAsUpperCaseAndRandom) {
    {
        MonsterFile file(tablePath());
        file.count(31);
        for (int r = 0; r < 30; ++r)
            file.row("abc", "Class" + std::to_string(r), r);
    }
    editor->setMonsterSource(col, row, "abc", 31);
    runOnTile([&] {
        EXPECT_EQ(dialog.controlText(M::monsterListId), "ABC");
        EXPECT_EQ(dialog.controlText(M::setListId), "Random");
        pressOk(dialog);
    });
    EXPECT_STREQ(source()->monsterId, "abc");
    EXPECT_EQ(source()->setNumber, 31);
}

// The table directory exists but holds no file. The error appears only on the first run because
// the failed load is not retried until a reset. With no rows, nothing is shown and OK places no
// source.
TEST_F(DlgMonsterSrcTest, AMissingFileIsReportedOnceAndOkPlacesNothing) {
    for (int run = 0; run < 2; ++run) {
        runOnTile([&] {
            EXPECT_EQ(dialog.itemCount(M::monsterListId), 0);
            EXPECT_EQ(dialog.shownRow(), -1);
            EXPECT_EQ(shownFields(), QStringList({"", "", "", "", "", ""}));
            pressOk(dialog);
        });
        EXPECT_EQ(source(), nullptr);
    }
    ASSERT_EQ(answerer.messages().size(), 1u);
    EXPECT_EQ(answerer.messages()[0].text, "Could Not Open mon95.dat...");
    EXPECT_EQ(answerer.messages()[0].caption, "Error");
}

// A count of 1 means zero rows: the file opens, so there is no message, but OK has nothing to
// place.
TEST_F(DlgMonsterSrcTest, EmptyTableOrShortLastMonsterPlacesNothing) {
    MonsterFile(tablePath()).count(1);
    runOnTile([&] { pressOk(dialog); });
    EXPECT_TRUE(answerer.messageTexts().isEmpty());
    EXPECT_EQ(source(), nullptr);

    // The second monster has sets 1 to 5 only.
    MonsterTable::instance().reset();
    MonsterFile(tablePath()).count(36).rows(35);
    runOnTile([&] {
        chooseMonster(1);
        // Position 9 is set 10. SKL here owns only rows 30 to 34, so no row exists for it, and the
        // fields stay blank and OK stores nothing.
        chooseSet(9);
        EXPECT_EQ(shownFields(), QStringList({"", "", "", "", "", ""}));
        pressOk(dialog);
    });
    EXPECT_EQ(source(), nullptr);
}

} // namespace
