#pragma once
#include <QList>
#include <QPointer>
#include <QWidget>

// The windows of one run of the data-entry sequence and the steps they show.
// This table is the one place that says which steps exist: a step without a
// row is passed over in the direction the sequence was going, so the
// sequence runs over the steps that are there.

// A window created, owned by the main window, for each run and freed after
// it; rows are in creation order.
struct SequenceWindow {
    const char* className;
    // Creates the window and makes it the global instance.
    QWidget* (*create)(QWidget* owner);
};

// A step: shows its window modally and returns the window's answer
// (StepNext, StepBack, anything else ends the run); `leftUnmade`, when
// given, says whether the window was left keeping what was typed in it
// without "次へ＞" (StepWindow::LeftUnmade).
struct SequenceStep {
    int step;
    int (*show)();
    bool (*leftUnmade)() = nullptr;
};

struct SequenceTable {
    QList<SequenceWindow> windows;
    QList<SequenceStep> steps;
    const SequenceStep* Find(int step) const;
};

// The program's table; tests may put another in its place for a while.
SequenceTable& DataEntrySteps();

template <class T, T** Global>
QWidget* CreateStepWindow(QWidget* owner)
{
    *Global = new T(owner);
    return *Global;
}

template <class T, T** Global>
int ShowStepWindow()
{
    return (*Global)->exec();
}

template <class T, T** Global>
bool StepWindowLeftUnmade()
{
    return *Global && (*Global)->LeftUnmade();
}

// The windows of the table, created for one run and freed with it (also when
// the run ends by a failure); each window's destructor clears its global.
class SequenceWindows {
public:
    SequenceWindows(const SequenceTable& table, QWidget* owner);
    ~SequenceWindows();
    SequenceWindows(const SequenceWindows&) = delete;
    SequenceWindows& operator=(const SequenceWindows&) = delete;

private:
    void Free();
    QList<QPointer<QWidget>> windows_;
};

// Before a run that starts after the density correction (steps 8, 12, 13,
// 14): the windows of the skipped steps that later steps rely on are prepared.
void PrepareLaterStepRun();
