#pragma once
#include <span>

#include "data/SieveValueMaterial.h"
#include "data/gui/MaterialForm.h"

// The registration window of the kinds whose grid lists a few sieve values
// and the properties (stone powder, pigment): column 1 "性状値" holds the test
// record, column 2 "規格値" the header. Texts are stored as typed and shown
// trimmed.
class TSieveValueForm : public TMaterialForm {
    Q_OBJECT

protected:
    explicit TSieveValueForm(QWidget* parent = nullptr);

    // The kind's rows and the blocks of its working instance.
    void BindRows(std::span<const SieveValueRow> rows, SieveValueView measured, SieveValueView standard);
    static Options SieveValueOptions();

    void WriteTitles() override;
    void StoreValues() override;
    void ShowValues() override;

private:
    std::span<const SieveValueRow> rows_;
    SieveValueView measured_;
    SieveValueView standard_;
};
