#pragma once
#include <QDialog>
#include <QString>
#include <functional>

class QLabel;
class QMenu;
class QPushButton;
class TvaSpread;

// What every window of the data-entry sequence does alike. The sequence shows
// it modally and reads its answer: next (1) after the window has stored its
// values into the mixture record and saved the mixture file, back (4) or close
// (2, also the window's own close box). Back and close store nothing here;
// windows that keep a copy of their block restore it themselves, and ask on
// back and close before they drop what was typed
// (AskBeforeDroppingTyped). Escape leaves no step: pressed on the way out of
// a cell it would throw away every value typed in the window and end the run.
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

    // For a window that puts its step back as it opened on "＜前へ" and
    // "閉じる": from the end of each show on, those two and the close box ask
    // before they drop what was typed since (a value typed back to what it
    // was counts as nothing typed), and the answer that keeps the window is
    // the default.
    void AskBeforeDroppingTyped() { asksBeforeDropping_ = true; }
    // What the user may have typed in the window, as one text to compare:
    // the entry boxes, check boxes, choice boxes and grid cells of the window
    // itself (not of the dialogs it opens). A window adds what it holds
    // elsewhere.
    virtual QString HeldValues() const;
    // A control whose setting goes into the record at once and stays there
    // on "閉じる": changing it is not typing that closing would drop.
    static void KeptOnClose(QWidget* control);
    // What the window holds now is the step's own, as after its show (after
    // a save the window made by itself).
    void TakeHeldValues();

    // "＜前へ", "次へ＞" and "閉じる" (the first step's "初期値" in place of
    // "＜前へ"), along the bottom edge.
    QList<QWidget*> StepButtons() const;

private:
    // True when the window may close: nothing typed since the show, or the
    // user lets it go when asked `question`.
    bool MayDropTyped(const QString& question);
    QString failure_;
    bool asksBeforeDropping_ = false;
    bool nextWatched_ = false;
    QString held_;
};
