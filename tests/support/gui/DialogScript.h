#pragma once
#include <QDialog>
#include <QObject>
#include <QStringList>
#include <deque>
#include <functional>

// Answers the dialogs a command opens, one step per dialog shown, in order,
// and records their captions. A dialog beyond the steps is a test failure
// and is closed with the answer 2.
class DialogScript : public QObject {
public:
    explicit DialogScript(std::deque<std::function<void(QDialog*)>> steps);
    ~DialogScript() override;
    QStringList shown;
    bool Done() const { return steps_.empty(); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    std::deque<std::function<void(QDialog*)>> steps_;
};

// A step that clicks the dialog's button of that objectName.
std::function<void(QDialog*)> Press(const char* button);
