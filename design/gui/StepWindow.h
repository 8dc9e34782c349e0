#pragma once
#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

#include "data/Gozai.h"

class QLabel;
class QMenu;
class QPushButton;
class TvaSpread;

// What every window of the data-entry sequence does alike. The sequence shows
// it modally and reads its answer: next (1) after the window has stored its
// values into the mixture record and saved the mixture file, back (4) or close
// (2, also the window's own close box). A step is made only by its "次へ＞":
// the record as the window found it is taken before its show, and back and
// close give it back, with all the show wrote into it, so the step stays as
// unmade as it was. What was typed or entered in the window is never dropped
// unasked: back and close ask first, and the answer that keeps the window
// is the default. Escape leaves no step: pressed on the way out of a cell it
// would throw away every value typed in the window and end the run.
class StepWindow : public QDialog {
    Q_OBJECT
public:
    explicit StepWindow(QWidget* owner = nullptr);

    // Title, the record's mixture name and the step suffix, without separators.
    static QString StepCaption(const QString& title, const QString& suffix);

    // "次へ＞": StoreStep, then the record saved again to its file. A save
    // refused for its name has warned and still answers next; a file that
    // cannot be written shows its message and keeps the window open, so the
    // step is not taken for stored. While a computation of the step has
    // failed, it stores nothing and says why.
    void NextClick();
    void BackClick();
    void CloseClick();

    void reject() override;
    void setVisible(bool visible) override;
    // Back and close (any answer but next) give the record back as the
    // window found it, unless the window keeps what was entered on that way
    // out (KeepsEnteredOn).
    void done(int result) override;

    // The window was last left by back or close keeping what was typed or
    // entered in it: its step holds values no "次へ＞" stored, and stays
    // unmade until one does.
    bool LeftUnmade() const { return leftUnmade_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Writes the window's values into the record.
    virtual void StoreStep() = 0;
    // The show handler: caption, controls emptied and filled from the record.
    // It runs as a computation of the step (Compute).
    virtual void FormShow() = 0;

    // Runs a computation that makes the step's figures anew (the show, a
    // recomputation, what an automatic calculation writes). A failure ends
    // it with its message and puts the record back as it was before it: the
    // step keeps the message, and "次へ＞" stores nothing and says why until
    // a later computation succeeds. The message of a failure that still
    // stands is not shown again. False when it failed.
    bool Compute(const std::function<void()>& computation);
    // Compute for a computation that makes only some of the figures (a
    // chart's scale, the ranges): a failure of its own stops the step alike,
    // but its success leaves a failure of the step's values standing until a
    // computation from those values succeeds.
    bool ComputePart(const std::function<void()>& computation);
    // The message of the failed computation; empty when the figures are whole.
    const QString& ComputationFailure() const { return failure_; }
    // Why "次へ＞" cannot be pressed while a computation has failed; empty
    // when none has.
    QString ComputationBlockedText() const;

    // A data grid of the window: entering it closes the input method.
    void WatchDataGrid(QWidget* grid);
    // The spread grid's pop-up menu of block commands (cut, copy, paste),
    // opened at the mouse on a right-button release; callers may add more.
    QMenu* AddBlockMenu(TvaSpread* grid, const QString& pasteText = QString::fromUtf8("貼り付け(&P)"));

    // The ratio total beside the table and why "次へ＞" cannot be pressed
    // (empty when it can), in view without hovering over the button; each
    // in red while it stands in the way.
    static void ShowNextState(QPushButton* next, QLabel* total, const QString& totalText, bool totalMakesHundred,
                              QLabel* reason, const QString& reasonText);

    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    // A click on "次へ＞" while it waits for a value still being typed: the
    // value is entered, as a click on any command enters it, and when that
    // lets the step go on it goes on.
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The least size a window that lays itself out anew when resized can
    // take on a small screen; an invalid size (the default) for a window
    // laid out once, which scrolls what the screen has no room for.
    virtual QSize LeastSize() const { return QSize(); }

    // A window that keeps what was typed or entered in it when it is left
    // by `answer` (StepBack or StepClose) rather than giving the record back:
    // leaving that way with something entered asks nothing and leaves the
    // step unmade (LeftUnmade). With nothing entered the record is given back
    // all the same.
    virtual bool KeepsEnteredOn(int answer) const
    {
        Q_UNUSED(answer);
        return false;
    }
    // Fields the window writes at once and keeps however it is left (a
    // setting of the window held in the record): copied from the record as
    // the window leaves it into the record given back.
    virtual void KeepOnLeaving(const GozaiRecord& left, GozaiRecord& givenBack) const
    {
        Q_UNUSED(left);
        Q_UNUSED(givenBack);
    }
    // What the show wrote was the user's choice (a question answered as the
    // window opened): it counts as entered until the window is left.
    void EnteredAsItOpened() { enteredAsOpened_ = true; }
    // Something was typed or entered since the show: a value typed back to
    // what it was counts as nothing.
    bool Entered() const;
    // What the user may have typed in the window, as one text to compare:
    // the entry boxes, check boxes, choice boxes and grid cells of the window
    // itself (not of the dialogs it opens). A window adds what it holds
    // elsewhere.
    virtual QString HeldValues() const;
    // A control whose setting goes into the record at once and stays there
    // on "閉じる": changing it is not typing that closing would drop.
    static void KeptOnClose(QWidget* control);
    // What the window holds now and the record as it is are the step's own,
    // as the window found them (after a save the window made by itself, so
    // memory never falls behind the file): back and close give back this.
    void TakeHeldValues();

    // "＜前へ", "次へ＞" and "閉じる" (the first step's "初期値" in place of
    // "＜前へ"), along the bottom edge.
    QList<QWidget*> StepButtons() const;

private:
    // True when the window may be left by `answer`: nothing entered since
    // the show, a window that keeps it that way, or the user lets it go when
    // asked `question`.
    bool MayLeave(int answer, const QString& question);
    QString failure_;
    bool nextWatched_ = false;
    bool enteredAsOpened_ = false;
    bool leftUnmade_ = false;
    QString held_;
    // The record as the window found it, from the start of its show.
    std::unique_ptr<GozaiRecord> found_;
};
