#include "platform/gui/MessageBoxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "platform/MessageDlg.h"

void InstallWidgetMessageBoxes()
{
    SetMessageHandler([](const MessageRequest& r) {
        QMessageBox box(QApplication::activeWindow());
        switch (r.type) {
        case MsgType::Warning: box.setIcon(QMessageBox::Warning); break;
        case MsgType::Error: box.setIcon(QMessageBox::Critical); break;
        case MsgType::Information: box.setIcon(QMessageBox::Information); break;
        case MsgType::Confirmation: box.setIcon(QMessageBox::Question); break;
        case MsgType::Custom: box.setIcon(QMessageBox::NoIcon); break;
        }
        box.setWindowTitle(r.caption.isEmpty() ? QApplication::applicationDisplayName() : r.caption);
        box.setText(r.text);
        struct B {
            MsgButton flag;
            QMessageBox::StandardButton std;
            const char* text;
            int result;
        };
        const B buttons[] = {
            {mbYes, QMessageBox::Yes, "はい(&Y)", mrYes},
            {mbNo, QMessageBox::No, "いいえ(&N)", mrNo},
            {mbOK, QMessageBox::Ok, "OK", mrOk},
            {mbCancel, QMessageBox::Cancel, "キャンセル", mrCancel},
        };
        QMap<QAbstractButton*, int> results;
        for (const B& b : buttons) {
            if (r.buttons & b.flag) {
                QPushButton* p = box.addButton(b.std);
                p->setText(QString::fromUtf8(b.text));
                results.insert(p, b.result);
            }
        }
        box.exec();
        return results.value(box.clickedButton(), (r.buttons & mbCancel) ? int(mrCancel) : int(mrNo));
    });
    SetBeepHandler([] { QApplication::beep(); });
}
