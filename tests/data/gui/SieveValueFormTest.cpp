/*
 * Runs one suite of form tests over two material kinds, each described by a Kind entry that gives
 * its form factory, file extension, header and record sizes and where each grid row's value is
 * stored. SetUp creates the kind's form, and Offset turns a 1-based grid row into a byte offset.
 * Tests use those offsets to read the saved file with At and compare it with what was typed. They
 * register tests, reopen the window, pick names and dates from the lists and delete, checking both
 * the screen and the bytes on disk.
 */
#include <gtest/gtest.h>
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

#include "data/gui/FormGanryo.h"
#include "data/gui/FormIsiko.h"
#include "platform/MessageDlg.h"
#include "platform/gui/ComboBox.h"
#include "platform/gui/VaSpread.h"
#include "tests/support/MaterialFixture.h"
#include "tests/support/RecordText.h"
#include "tests/support/TestEnv.h"
#include "tests/support/gui/ComboPick.h"
#include "tests/support/gui/MaterialFormFixture.h"
#include "tests/support/gui/Screenshot.h"

using namespace Qt::StringLiterals;

namespace MF = MaterialFixture;
using RecordText::At;

namespace {

// A kind whose grid holds a few sieve values and the properties.
struct Kind {
    const char* name;
    std::function<std::unique_ptr<TMaterialForm>()> make;
    QString caption;
    QString extension;
    // H is the header's byte size and R each record's: a file with one test is H + R bytes long,
    // and each further date adds R.
    int H, R;
    std::span<const SieveValueRow> rows;
    int headerSieves, recordSieves;      // offsets of sieve slot 0
    int reservedProperty;                // a property slot no row fills, or -1
    // These are plain numbers rather than results of Offset, so the row layout is checked against
    // fixed values; each is its sieve base plus a multiple of 9, e.g. 268 + 9 × 13 = 385 and 148 +
    // 9 × 13 = 265.
    int firstRowHeader, firstRowRecord;  // where row 1 lands
};

void PrintTo(const Kind& k, std::ostream* os)
{
    *os << k.name;
}

const Kind kKinds[] = {
    {"Isiko", [] { return std::make_unique<TFormIsiko>(); }, u"石粉の登録"_s, ".Z04", 439, 319, TIsiko::Rows, 268, 148,
     7, 385, 265},
    {"Ganryo", [] { return std::make_unique<TFormGanryo>(); }, u"顔料の登録"_s, ".Z05", 388, 268, TGanryo::Rows, 217,
     97, -1, 352, 232},
};

class SieveValueFormTest : public MaterialFormFixture, public ::testing::WithParamInterface<Kind> {
protected:
    void SetUp() override
    {
        MaterialFormFixture::SetUp();
        form = GetParam().make();
    }

    int Rows() const { return int(GetParam().rows.size()); }
    // Reads the whole data file for the material name with this kind's extension, e.g.
    // "Filler.Z04" for Isiko.
    QByteArray File(const QString& name) { return MF::ReadAll(DataFile(name + GetParam().extension)); }

    // The offset of row r's value in the header or, at `record`, the test record.
    int Offset(int r, bool header, int record = 0) const
    {
        const Kind& k = GetParam();
        // Rows are 1-based as in the grid, so row 1 is rows[0]; r outside 1..Rows() indexes out of
        // range.
        const SieveValueRow& row = k.rows[size_t(r - 1)];
        const int base = header ? 0 : k.H + record * k.R;
        // A row tied to a sieve slot sits in 9-byte slots from the kind's sieve base. Any other
        // row sits in 17-byte property slots starting at 132 in the header or 12 in a record.
        // Example: record 1 of Isiko starts at 439 + 319 = 758.
        if (row.sieveSlot >= 0)
            return base + (header ? k.headerSieves : k.recordSieves) + 9 * row.sieveSlot;
        return base + (header ? 132 : 12) + 17 * row.property;
    }

    // Types a test: measured values "m<row>", standards "s<row>".
    void Fill(const QString& name, const QString& date, const QString& tag)
    {
        NameBox()->SetText(name);
        Child<QLineEdit>("Edit1")->setText(u"炭酸カルシウム"_s);
        Child<QLineEdit>("Edit2")->setText(u"岐阜"_s);
        Child<QLineEdit>("Edit3")->setText(u"丸石商事"_s);
        DateBox()->SetText(date);
        for (int r = 1; r <= Rows(); ++r) {
            Grid()->SetCellText(1, r, tag + "m" + QString::number(r));
            Grid()->SetCellText(2, r, "s" + QString::number(r));
        }
    }
};

TEST_P(SieveValueFormTest, RegisterReopenPickDelete)
{
    const Kind& k = GetParam();
    form->show();
    EXPECT_EQ(form->windowTitle(), k.caption);
    EXPECT_EQ(Cell(1, 0), u"性状値"_s);
    EXPECT_EQ(Cell(2, 0), u"規格値"_s);
    EXPECT_EQ(Cell(0, 1), QString::fromUtf8(k.rows[0].title));
    EXPECT_EQ(Grid()->MaxRows(), Rows());

    Fill("Filler", "2004/04/05", "a");
    // Blanks around row 2's value show that registering stores the text as typed while the
    // reopened grid shows "1.5".
    Grid()->SetCellText(1, 2, " 1.5 ");  // stored as typed, shown trimmed
    // BitBtn1 registers without closing the window, leaving a file with the header and one record.
    Child<QPushButton>("BitBtn1")->click();
    QByteArray file = File("Filler");
    ASSERT_EQ(file.size(), k.H + k.R);
    EXPECT_EQ(At(file, k.firstRowHeader), "s1");
    EXPECT_EQ(At(file, k.H + k.firstRowRecord), "am1");
    EXPECT_EQ(At(file, Offset(2, false)), " 1.5 ");
    for (int r = 1; r <= Rows(); ++r) {
        if (r != 2) {
            EXPECT_EQ(At(file, Offset(r, false)), "am" + QString::number(r)) << r;
        }
        // Standards live in the header, measured values in the test's record.
        EXPECT_EQ(At(file, Offset(r, true)), "s" + QString::number(r)) << r;
    }
    // The slots no row names stay empty.
    for (int slot = 0; slot < kSieveCount; ++slot) {
        const bool isRow = std::any_of(k.rows.begin(), k.rows.end(), [&](auto& r) { return r.sieveSlot == slot; });
        if (!isRow) {
            EXPECT_EQ(At(file, k.headerSieves + 9 * slot), "") << slot;
            EXPECT_EQ(At(file, k.H + k.recordSieves + 9 * slot), "") << slot;
        }
    }

    // Same name, new date: Button1 registers, accepts the dialog and appends a second record.
    Fill("Filler", "2004/05/10", "b");
    Child<QPushButton>("Button1")->click();
    ASSERT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(form->SavedName, "Filler");
    EXPECT_EQ(form->SavedDate, "2004/05/10");
    EXPECT_EQ(File("Filler").size(), k.H + 2 * k.R);

    // Reopened, the window starts empty; the name brings the latest test.
    form->setResult(0);
    form->show();
    EXPECT_EQ(NameBox()->Text(), "");
    EXPECT_EQ(Cell(1, 1), "");
    // Picking the name loads its latest date, 2004/05/10, whose measured values carry tag "b".
    ChooseFromList(NameBox(), "Filler");
    EXPECT_EQ(DateBox()->Text(), "2004/05/10");
    EXPECT_EQ(Cell(1, 1), "bm1");
    ChooseFromList(DateBox(), "2004/04/05");
    EXPECT_EQ(Cell(1, 1), "am1");
    EXPECT_EQ(Cell(1, 2), "1.5");
    EXPECT_EQ(Cell(2, Rows()), "s" + QString::number(Rows()));
    EXPECT_EQ(Child<QLineEdit>("Edit3")->text(), u"丸石商事"_s);
    EXPECT_EQ(Child<QLabel>("Label3")->text(), u"月曜日"_s);

    // "日付データ削除" flags the date; "材料削除" removes the material.
    Child<QAction>("Delete1")->trigger();
    file = File("Filler");
    // Delete1 flags only the record of the date on show, the first one at offset H; the second, at
    // H + R, keeps flag 0.
    EXPECT_EQ(MF::FlagAt(file, k.H), 1);
    EXPECT_EQ(MF::FlagAt(file, k.H + k.R), 0);
    // The answer is queued before the action, so the confirmation gets "yes" and the file is
    // removed.
    MessageScript::Queue(mrYes);
    Child<QAction>("N1")->trigger();
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList{u"材料名 Filler が失われます。本当に削除しますか？"_s});
    EXPECT_FALSE(QFile::exists(DataFile("Filler" + k.extension)));
}

TEST_P(SieveValueFormTest, SavingAgainKeepsTheReservedSlotAndEmptiesOtherSieves)
{
    const Kind& k = GetParam();
    // A file from elsewhere: texts with blanks, a value at the 106 mm slot
    // and, for stone powder, a text in the reserved property slot.
    QByteArray header = MF::Header(MaterialKind{k.extension, k.H, k.R}, "Old");
    QByteArray record = MF::Record(MaterialKind{k.extension, k.H, k.R}, {"2003/03/03", 0, {}});
    RecordText::Put(header, 33, u"  古い印刷名 "_s);
    for (QByteArray* image : {&header, &record}) {
        // Offset counts record offsets from the file start, so H is subtracted to address the
        // record image alone.
        const bool isHeader = image == &header;
        RecordText::Put(*image, isHeader ? k.headerSieves : k.recordSieves, "99");
        RecordText::Put(*image, Offset(1, isHeader) - (isHeader ? 0 : k.H), " 42 ");
        if (k.reservedProperty >= 0)
            RecordText::Put(*image, (isHeader ? 132 : 12) + 17 * k.reservedProperty, "RSV");
    }
    MF::Write(DataFile("Old" + k.extension), header, {record});

    form->show();
    ChooseFromList(NameBox(), "Old");
    EXPECT_EQ(Child<QLineEdit>("Edit1")->text(), u"古い印刷名"_s);
    EXPECT_EQ(Cell(1, 1), "42");
    EXPECT_EQ(Cell(2, 1), "42");
    for (int r = 2; r <= Rows(); ++r)
        EXPECT_EQ(Cell(1, r), "") << r;  // the 106 mm value is nowhere shown

    // No date is retyped, so registering replaces the loaded 2003/03/03 record and the file still
    // holds one record.
    Grid()->SetCellText(1, 2, "7");
    Child<QPushButton>("BitBtn1")->click();
    const QByteArray file = File("Old");
    ASSERT_EQ(file.size(), k.H + k.R);
    // Slot 0, which no row shows, is emptied in header and record, while the reserved property
    // text is written back in both.
    EXPECT_EQ(At(file, k.headerSieves), "");
    EXPECT_EQ(At(file, k.H + k.recordSieves), "");
    // The loaded " 42 " is shown as "42" and, not retyped, is written back trimmed.
    EXPECT_EQ(At(file, Offset(1, true)), "42");
    EXPECT_EQ(At(file, Offset(2, false)), "7");
    if (k.reservedProperty >= 0) {
        EXPECT_EQ(At(file, 132 + 17 * k.reservedProperty), "RSV");
        EXPECT_EQ(At(file, k.H + 12 + 17 * k.reservedProperty), "RSV");
    }
}

TEST_P(SieveValueFormTest, Screenshot)
{
    form->show();
    Fill(u"炭カル１号"_s, "2004/04/05", "");
    for (int r = 1; r <= Rows(); ++r)
        Grid()->SetCellText(1, r, QString::number(90 + r * 0.5, 'f', 1));
    SaveShot(form.get(), QString("Form") + GetParam().name);
}

// Each instance's name ends in the kind's name, e.g. Kinds/SieveValueFormTest.Screenshot/Isiko.
INSTANTIATE_TEST_SUITE_P(Kinds, SieveValueFormTest, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
