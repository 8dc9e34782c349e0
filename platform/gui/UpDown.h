#pragma once
#include <QWidget>

class QLineEdit;
class QToolButton;

// The small up/down arrow pair beside an edit: each arrow steps the number in
// the associated edit by one within Min..Max. The edit itself stays free, so a
// typed number outside the range is kept as typed.
class TUpDown : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Min READ Min WRITE SetMin)
    Q_PROPERTY(int Max READ Max WRITE SetMax)

public:
    explicit TUpDown(QWidget* parent = nullptr);

    int Min() const { return min_; }
    void SetMin(int v) { min_ = v; }
    int Max() const { return max_; }
    void SetMax(int v) { max_ = v; }
    void SetAssociate(QLineEdit* edit) { associate_ = edit; }

    // Writes the position into the associated edit as it is given.
    void SetPosition(int position);
    // Steps from the edit's number (Min when it holds none), kept in range.
    void Step(int delta);

    QToolButton* UpButton() const { return up_; }
    QToolButton* DownButton() const { return down_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int min_ = 0;
    int max_ = 100;
    QLineEdit* associate_ = nullptr;
    QToolButton* up_;
    QToolButton* down_;
};
