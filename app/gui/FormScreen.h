#pragma once
#include <QElapsedTimer>
#include <QImage>
#include <QWidget>
#include <memory>

namespace Ui {
class TFormScreen;
}
class QLabel;
class QProgressBar;

// The start screen shown while the long-lived windows are created.
class TFormScreen : public QWidget {
    Q_OBJECT
public:
    explicit TFormScreen(QWidget* parent = nullptr);
    ~TFormScreen() override;

    // One step of the progress bar (5 of 100), painted at once unless the
    // bar was painted less than a frame ago (steps in between show with the
    // next one).
    void StepIt();

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Image1;
    QProgressBar* ProgressBar1;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    std::unique_ptr<Ui::TFormScreen> ui;
    bool shown_ = false;
    QElapsedTimer lastPaint_;
};

// The version shown after "Ver.": major.minor.release.build.
QString ProgramVersionText();
// The built-in opening picture, drawn for the given size.
QImage BuiltInOpeningPicture(const QSize& size);
