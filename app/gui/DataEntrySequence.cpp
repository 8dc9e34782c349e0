/*
 * Defines the data-entry sequence as one static table: window rows say which windows to create,
 * and step rows map a step number to a show function and an optional left-unmade check.
 * SequenceWindows creates every window of a table for one run, through templates that also set
 * each form's global pointer. It deletes them in reverse order when it goes out of scope or when a
 * creation fails. Find looks steps up by number, so step rows may be in any order.
 * PrepareLaterStepRun recomputes the theoretical-maximum-density window for runs that begin past
 * it.
 */
#include "app/gui/DataEntrySequence.h"

#include <QPointer>
#include <QWidget>

#include "design/gui/FormGenbaHaigoHyo.h"
#include "design/gui/FormGenbaHaigoSiken.h"
#include "design/gui/FormHijyuhosei.h"
#include "design/gui/FormKotuHaigo.h"
#include "design/gui/FormMokuhyoRyudo.h"
#include "design/gui/FormMrs.h"
#include "design/gui/FormMrsZuhyo.h"
#include "design/gui/FormRironMax.h"
#include "design/gui/FormSaiTenkaryo.h"
#include "design/gui/FormSaisyuGenbaHaigoHyo.h"
#include "design/gui/FormSaiyohijyu.h"
#include "design/gui/FormSikenneriChusyutu.h"
#include "design/gui/FormSinAsRyo.h"
#include "design/gui/FormSitunai.h"
#include "simulation/gui/FormGHSimulation.h"
#include "simulation/gui/FormSimulation.h"

namespace {

// The Marshall test serves three steps, each in its mode and height.
template <int Mode, int Height>
int ShowMarshallTest()
{
    // The mode and height are set before exec so that the one Marshall window shows the step's
    // variant; step 11, for example, runs it with mode 1 and 635.
    FormMrs->SetMode(Mode, Height);
    return FormMrs->exec();
}

}  // namespace

// Returns the first row with this number that has a show function, so with duplicate numbers the
// earlier row wins; a missing or show-less step gives null, which the sequence passes over.
const SequenceStep* SequenceTable::Find(int step) const
{
    for (const SequenceStep& s : steps)
        if (s.step == step && s.show)
            return &s;
    return nullptr;
}

SequenceTable& DataEntrySteps()
{
    // Built once, on the first call. Steps 8, 11 and 15 all show FormMrs, which has a single
    // window row; step 14's row comes last, which Find does not mind.
    static SequenceTable table = {
        {
            {"TFormMokuhyoRyudo", &CreateStepWindow<TFormMokuhyoRyudo, &FormMokuhyoRyudo>},
            {"TFormKotuHaigo", &CreateStepWindow<TFormKotuHaigo, &FormKotuHaigo>},
            {"TFormHijyuhosei", &CreateStepWindow<TFormHijyuhosei, &FormHijyuhosei>},
            {"TFormSaiTenkaryo", &CreateStepWindow<TFormSaiTenkaryo, &FormSaiTenkaryo>},
            {"TFormSinAsRyo", &CreateStepWindow<TFormSinAsRyo, &FormSinAsRyo>},
            {"TFormSaiyohijyu", &CreateStepWindow<TFormSaiyohijyu, &FormSaiyohijyu>},
            {"TFormRironMax", &CreateStepWindow<TFormRironMax, &FormRironMax>},
            {"TFormMrs", &CreateStepWindow<TFormMrs, &FormMrs>},
            {"TFormSitunai", &CreateStepWindow<TFormSitunai, &FormSitunai>},
            {"TFormGenbaHaigoSiken", &CreateStepWindow<TFormGenbaHaigoSiken, &FormGenbaHaigoSiken>},
            {"TFormSimulation", &CreateStepWindow<TFormSimulation, &FormSimulation>},
            {"TFormGHSimulation", &CreateStepWindow<TFormGHSimulation, &FormGHSimulation>},
            {"TFormMrsZuhyo", &CreateStepWindow<TFormMrsZuhyo, &FormMrsZuhyo>},
            {"TFormGenbaHaigoHyo", &CreateStepWindow<TFormGenbaHaigoHyo, &FormGenbaHaigoHyo>},
            {"TFormSaisyuGenbaHaigoHyo", &CreateStepWindow<TFormSaisyuGenbaHaigoHyo, &FormSaisyuGenbaHaigoHyo>},
            {"TFormSikenneriChusyutu", &CreateStepWindow<TFormSikenneriChusyutu, &FormSikenneriChusyutu>},
        },
        {
            {1, &ShowStepWindow<TFormMokuhyoRyudo, &FormMokuhyoRyudo>,
             &StepWindowLeftUnmade<TFormMokuhyoRyudo, &FormMokuhyoRyudo>},
            {2, &ShowStepWindow<TFormKotuHaigo, &FormKotuHaigo>, &StepWindowLeftUnmade<TFormKotuHaigo, &FormKotuHaigo>},
            {3, &ShowStepWindow<TFormHijyuhosei, &FormHijyuhosei>,
             &StepWindowLeftUnmade<TFormHijyuhosei, &FormHijyuhosei>},
            {4, &ShowStepWindow<TFormSaiTenkaryo, &FormSaiTenkaryo>,
             &StepWindowLeftUnmade<TFormSaiTenkaryo, &FormSaiTenkaryo>},
            {5, &ShowStepWindow<TFormSinAsRyo, &FormSinAsRyo>, &StepWindowLeftUnmade<TFormSinAsRyo, &FormSinAsRyo>},
            {6, &ShowStepWindow<TFormSaiyohijyu, &FormSaiyohijyu>,
             &StepWindowLeftUnmade<TFormSaiyohijyu, &FormSaiyohijyu>},
            {7, &ShowStepWindow<TFormRironMax, &FormRironMax>, &StepWindowLeftUnmade<TFormRironMax, &FormRironMax>},
            {8, &ShowMarshallTest<0, 510>, &StepWindowLeftUnmade<TFormMrs, &FormMrs>},
            {9, &ShowStepWindow<TFormMrsZuhyo, &FormMrsZuhyo>, &StepWindowLeftUnmade<TFormMrsZuhyo, &FormMrsZuhyo>},
            {10, &ShowStepWindow<TFormSitunai, &FormSitunai>, &StepWindowLeftUnmade<TFormSitunai, &FormSitunai>},
            {11, &ShowMarshallTest<1, 635>, &StepWindowLeftUnmade<TFormMrs, &FormMrs>},
            {12, &ShowStepWindow<TFormGenbaHaigoSiken, &FormGenbaHaigoSiken>,
             &StepWindowLeftUnmade<TFormGenbaHaigoSiken, &FormGenbaHaigoSiken>},
            {13, &ShowStepWindow<TFormGenbaHaigoHyo, &FormGenbaHaigoHyo>,
             &StepWindowLeftUnmade<TFormGenbaHaigoHyo, &FormGenbaHaigoHyo>},
            {15, &ShowMarshallTest<2, 635>, &StepWindowLeftUnmade<TFormMrs, &FormMrs>},
            {16, &ShowStepWindow<TFormSaisyuGenbaHaigoHyo, &FormSaisyuGenbaHaigoHyo>,
             &StepWindowLeftUnmade<TFormSaisyuGenbaHaigoHyo, &FormSaisyuGenbaHaigoHyo>},
            {14, &ShowStepWindow<TFormSikenneriChusyutu, &FormSikenneriChusyutu>,
             &StepWindowLeftUnmade<TFormSikenneriChusyutu, &FormSikenneriChusyutu>},
        },
    };
    // A reference to the one static table, so assigning through it changes the table for every
    // later caller.
    return table;
}

SequenceWindows::SequenceWindows(const SequenceTable& table, QWidget* owner)
{
    // The destructor never runs for an object whose constructor throws, so the windows already
    // made are freed here before the error goes on.
    try {
        for (const SequenceWindow& w : table.windows)
            if (w.create)
                windows_.append(w.create(owner));
    } catch (...) {
        Free();
        throw;
    }
}

SequenceWindows::~SequenceWindows()
{
    Free();
}

// A window destroyed elsewhere leaves its QPointer null, and deleting null does nothing, so no
// window is deleted twice.
void SequenceWindows::Free()
{
    // Freed in the reverse order of creation.
    for (qsizetype i = windows_.size() - 1; i >= 0; --i)
        delete windows_[i].data();
    windows_.clear();
}

void PrepareLaterStepRun()
{
    // The density-corrected ratios are read from the record's density
    // correction table by the theoretical-maximum-density window itself.
    // Its grid is computed before it is stored, so the densities the
    // Marshall test reads are the current ones and never blanks.
    if (FormRironMax) {
        // Only while the window exists: its inputs are shown, the maximum is computed from them,
        // and only then is the grid stored, so the stored densities are the computed ones.
        FormRironMax->ShowInputs();
        FormRironMax->CalcRironMax();
        FormRironMax->StoreGrid();
    }
}
