/*
 * A dialog that edits the notes of the sample named by FuruiwakeSikenObj's DataName. showEvent
 * reloads the text through ReadSampleNotes each time the dialog is shown. BitBtn1 writes the lines
 * back and closes with result 1, and BitBtn2 closes with result 2 without writing.
 */
#include "quality/gui/FormKijiEdit.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include "foundation/gui/CentreOnScreen.h"
#include "platform/MessageDlg.h"
#include "platform/ReportErrors.h"
#include "quality/FuruiwakeSiken.h"
#include "quality/HinkanPrint.h"
#include "ui_FormKijiEdit.h"

TFormKijiEdit::TFormKijiEdit(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TFormKijiEdit>())
{
    ui->setupUi(this);
    Memo1 = ui->Memo1;
    BitBtn1 = ui->BitBtn1;
    BitBtn2 = ui->BitBtn2;
    CentreOnScreen(this);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormKijiEdit::BitBtn1Click);
    // Result 2 lets the caller tell a plain close from a registration, which returns 1.
    connect(BitBtn2, &QPushButton::clicked, this, [this] { done(2); });
}

TFormKijiEdit::~TFormKijiEdit() = default;

void TFormKijiEdit::showEvent(QShowEvent* event)
{
    // With no FuruiwakeSikenObj the name is empty, and whatever ReadSampleNotes returns for an
    // empty name is shown.
    const QString name = FuruiwakeSikenObj ? FuruiwakeSikenObj->DataName : QString();
    Memo1->setPlainText(ReadSampleNotes(name).join('\n'));
    QDialog::showEvent(event);
}

void TFormKijiEdit::BitBtn1Click()
{
    const QString name = FuruiwakeSikenObj ? FuruiwakeSikenObj->DataName : QString();
    // With no sample name, the warning is shown and the dialog still closes with 1, but nothing is
    // written.
    if (name.isEmpty()) {
        MessageDlg(QStringLiteral("試料名を入力してください"), MsgType::Warning, mbOK);
    } else {
        const QString text = Memo1->toPlainText();
        // A failed write keeps the dialog open with the text, so nothing typed is lost.
        if (!ReportErrors([&] { WriteSampleNotes(name, text.isEmpty() ? QStringList() : text.split('\n')); }))
            return;
    }
    done(1);
}
