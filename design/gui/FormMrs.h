#pragma once
#include <QList>
#include <memory>

#include "data/Gozai.h"
#include "design/StepMadeFrom.h"
#include "design/gui/StepWindow.h"

class QLabel;
class TvaSpread;

namespace Ui {
class TFormMrs;
}

// Steps 8, 11 and 15 of the data-entry sequence: the Marshall stability test.
// One window serves three modes: 0 the tested asphalt contents (groups 0 to
// 8), 1 the standard and immersion tests at the set asphalt content (groups 9
// and 10, lab retained stability), 2 the plant's tests (groups 11 and 12,
// plant retained stability). All thirteen groups are always in the grid.
class TFormMrs : public StepWindow {
    Q_OBJECT
public:
    explicit TFormMrs(QWidget* owner = nullptr);
    ~TFormMrs() override;

    TvaSpread* vaSpread11;  // header: viscosity and temperatures
    TvaSpread* vaSpread12;  // the groups
    // The specimens taking part whose gauge reading or flow is not given,
    // which the means leave out; hidden when there are none.
    QLabel* LabelUnread = nullptr;

    int Mode() const { return mode_; }
    // The sequence sets the mode and the window's height before showing it.
    void SetMode(int mode, int height);

    // Grid rows of group g: specimens j = 0..4, the averages and the row
    // holding the asphalt content.
    static int SpecimenRow(int group, int specimen) { return 6 * group + 4 + specimen; }
    static int AverageRow(int group) { return 6 * group + 9; }
    static int ContentRow(int group) { return 6 * group + 6; }

    void ClearScreen();
    void ShowData();
    // Only the asphalt contents and the measured specimen values.
    void ShowSpecimens();
    // The asphalt contents, the shown results and all specimen values.
    void ShowResults();
    void StoreData();
    void CalculateMarshallTest();
    // "印刷": the stability list of the tested contents (mode 0, a second
    // page for more than five) or the sheet of the set content (mode 1),
    // through the print-settings dialog; nothing without the load-gauge
    // coefficient.
    void PrintMarshallList();
    // After the laboratory mix has changed the record's standard groups:
    // the window takes the record, computes every group and stores itself.
    void RecalculateFromRecord();
    // The asphalt density A and the load-gauge coefficient B as numbers,
    // from their boxes; every calculation reads them first.
    void ReadHeaderNumbers();
    double A = 0.0;
    double B = 0.0;

protected:
    void FormShow() override;
    void StoreStep() override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    QSize LeastSize() const override;

private:
    // False, after the message, when the load-gauge coefficient is empty.
    bool GaugeCoefficientGiven();
    void Recalculate(bool resultsOnly);
    // An entry in the grid: the results computed, then a tested group's
    // content changed to one of none of the set contents told.
    void Entered();
    void TellContentsOffTheSteps();
    // Modes 1 and 2: their two groups take the content they are made at
    // (the set content, the plant's), but for specimens made at another,
    // which the user keeps at their own or clears to make again.
    void TakeModeContent();
    // Step 8: specimens made at a content the new asphalt amounts no longer
    // test are said before the groups take those contents.
    void AskAboutTestedContents();
    // The step's specimens were made of another mix than the one in force:
    // the user clears them to make them again or keeps them (the default).
    void AskAboutMix();
    // The step of the mode (8, 11, 15) and the content its groups take.
    int ModeStep() const;
    QString ModeContent(int group) const;
    void CaliperClicked();
    // The line under the grid naming the specimens of the step's groups that
    // the means leave out, as the record holds them.
    void ShowUnread();
    void ShowTitles(bool caliper);
    void ShowGroup(int g, bool results, bool specimens, bool measuredOnly);
    void ReadGroup(int g, MarshallGroup& group, bool results);
    void LayOutGrid();
    void StretchToScreen();
    void OpenSimulation();
    void OpenChartSimulation();

    std::unique_ptr<Ui::TFormMrs> ui;
    int mode_ = 0;
    // What the step's specimens were made from, as found on the show.
    StepMadeFromState madeFrom_{8};
    // Tested groups whose content the user changed since the last entry.
    QList<int> changedContents_;
};

extern TFormMrs* FormMrs;
