/*
 * Grid window for the sieve-value kinds. BindRows keeps the kind's row table and its two value
 * blocks, marks which cells must be numbers and limits each row's bytes. WriteTitles, StoreValues
 * and ShowValues then map grid row r to table row r-1, column 1 to the measured block and column 2
 * to the standard block.
 */
#include "data/gui/SieveValueForm.h"

#include "platform/gui/VaSpread.h"

namespace {
// Columns of the grid: the test record, the header.
constexpr int kMeasuredCol = 1, kStandardCol = 2;
}  // namespace

TSieveValueForm::TSieveValueForm(QWidget* parent) : TMaterialForm(parent) {}

// Label3 carries the weekday, and 新規 leaves the working instance as it is.
TMaterialForm::Options TSieveValueForm::SieveValueOptions()
{
    Options options;
    options.weekdayLabel = "Label3";
    options.trimTexts = false;
    options.trimShown = true;
    options.clearOnNew = false;
    return options;
}

void TSieveValueForm::BindRows(std::span<const SieveValueRow> rows, SieveValueView measured, SieveValueView standard)
{
    // The span refers to the kind's table without owning it, so that table must outlive the form.
    rows_ = rows;
    measured_ = measured;
    standard_ = standard;
    // The sieve values go into the blend, the first property is the density.
    QList<int> numbers;
    // Grid row r+1 holds table row r, because row 0 holds the titles.
    for (size_t r = 0; r < rows.size(); ++r)
        if (rows[r].sieveSlot >= 0 || rows[r].property == 0)
            numbers << int(r) + 1;
    NumbersIn(StringGrid1, {kMeasuredCol}, numbers);
    // A row is stored in a sieve slot or a property field, whose rooms differ.
    for (size_t r = 0; r < rows.size(); ++r)
        StringGrid1->SetCellBytes(-1, int(r) + 1,
                                  rows[r].sieveSlot >= 0 ? kFieldBytes<decltype(measured.sieve)::element_type>
                                                         : kFieldBytes<decltype(measured.property)::element_type>);
}

void TSieveValueForm::WriteTitles()
{
    StringGrid1->SetCellText(kMeasuredCol, 0, QString::fromUtf8("性状値"));
    StringGrid1->SetCellText(kStandardCol, 0, QString::fromUtf8("規格値"));
    for (size_t r = 0; r < rows_.size(); ++r)
        StringGrid1->SetCellText(0, int(r) + 1, QString::fromUtf8(rows_[r].title));
}

void TSieveValueForm::StoreValues()
{
    QStringList measured, standard;
    // Both lists are filled in row order, one entry per table row, before either block is written.
    for (int r = 1; r <= int(rows_.size()); ++r) {
        measured << StoredCell(kMeasuredCol, r);
        standard << StoredCell(kStandardCol, r);
    }
    measured_.SetValues(rows_, measured);
    standard_.SetValues(rows_, standard);
}

void TSieveValueForm::ShowValues()
{
    const QStringList measured = measured_.Values(rows_);
    const QStringList standard = standard_.Values(rows_);
    for (int r = 1; r <= int(rows_.size()); ++r) {
        ShowCell(kMeasuredCol, r, measured[r - 1]);
        ShowCell(kStandardCol, r, standard[r - 1]);
    }
}
