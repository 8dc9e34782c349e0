#pragma once
#include <QApplication>
#include <functional>

// Runs one event delivery. An error that escapes it ends only the command
// that raised it: its message is shown and false returned, and the program
// goes on.
bool DeliverGuarded(const std::function<bool()>& deliver);

// The program's application object: errors thrown by core code inside an
// event handler are shown as messages instead of ending the program. Only a
// last resort: Qt's widget code is built without exceptions, and an error
// that unwinds through it skips Qt's own clean-up, so window commands catch
// their errors themselves (ReportErrors).
class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
