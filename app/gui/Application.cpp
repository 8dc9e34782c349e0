/*
 * Every event delivery of the application goes through DeliverGuarded, so an AppError or a
 * standard exception thrown inside it becomes an error message box and the event counts as
 * unhandled.
 */
#include "app/gui/Application.h"

#include "platform/Errors.h"
#include "platform/MessageDlg.h"

bool DeliverGuarded(const std::function<bool()>& deliver)
{
    try {
        return deliver();
    } catch (const AppError& e) {
        MessageDlg(e.Message(), MsgType::Error, mbOK);
    } catch (const std::exception& e) {
        MessageDlg(QString::fromLocal8Bit(e.what()), MsgType::Error, mbOK);
    }
    return false;
}

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    return DeliverGuarded([&] { return QApplication::notify(receiver, event); });
}
