#include "app/gui/DataEntrySequence.h"

#include <QPointer>
#include <QWidget>

#include "design/gui/FormMokuhyoRyudo.h"
#include "design/gui/FormSaiTenkaryo.h"
#include "design/gui/FormSaiyohijyu.h"
#include "design/gui/FormSinAsRyo.h"

const SequenceStep* SequenceTable::Find(int step) const
{
    for (const SequenceStep& s : steps)
        if (s.step == step && s.show)
            return &s;
    return nullptr;
}

SequenceTable& DataEntrySteps()
{
    static SequenceTable table = {
        {
            {"TFormMokuhyoRyudo", &CreateStepWindow<TFormMokuhyoRyudo, &FormMokuhyoRyudo>},
            {"TFormSaiTenkaryo", &CreateStepWindow<TFormSaiTenkaryo, &FormSaiTenkaryo>},
            {"TFormSinAsRyo", &CreateStepWindow<TFormSinAsRyo, &FormSinAsRyo>},
            {"TFormSaiyohijyu", &CreateStepWindow<TFormSaiyohijyu, &FormSaiyohijyu>},
        },
        {
            {1, &ShowStepWindow<TFormMokuhyoRyudo, &FormMokuhyoRyudo>},
            {4, &ShowStepWindow<TFormSaiTenkaryo, &FormSaiTenkaryo>},
            {5, &ShowStepWindow<TFormSinAsRyo, &FormSinAsRyo>},
            {6, &ShowStepWindow<TFormSaiyohijyu, &FormSaiyohijyu>},
        },
    };
    return table;
}

SequenceWindows::SequenceWindows(const SequenceTable& table, QWidget* owner)
{
    try {
        for (const SequenceWindow& w : table.windows)
            if (w.create)
                windows_.append(w.create(owner));
    } catch (...) {
        Free();
        throw;
    }
}

SequenceWindows::~SequenceWindows() { Free(); }

void SequenceWindows::Free()
{
    // Freed in the reverse order of creation.
    for (qsizetype i = windows_.size() - 1; i >= 0; --i)
        delete windows_[i].data();
    windows_.clear();
}
