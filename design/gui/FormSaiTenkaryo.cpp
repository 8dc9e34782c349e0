#include "design/gui/FormSaiTenkaryo.h"

#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

#include "data/DataEntrySequence.h"
#include "data/Gozai.h"
#include "data/Sokatuhyo.h"
#include "design/Saitenkaryo.h"
#include "foundation/gui/EntryGuard.h"
#include "platform/Canvas.h"
#include "platform/ReportErrors.h"
#include "platform/gui/ByteLimit.h"
#include "ui_FormSaiTenkaryo.h"

using namespace Qt::StringLiterals;

TFormSaiTenkaryo* FormSaiTenkaryo = nullptr;

TFormSaiTenkaryo::TFormSaiTenkaryo(QWidget* owner) : StepWindow(owner), ui(std::make_unique<Ui::TFormSaiTenkaryo>())
{
    ui->setupUi(this);
    Saitenkaryo = new TSaitenkaryo;
    connect(ui->BitBtn1, &QPushButton::clicked, this, &StepWindow::BackClick);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &StepWindow::NextClick);
    connect(ui->BitBtn4, &QPushButton::clicked, this, &StepWindow::CloseClick);
    connect(ui->Button2, &QPushButton::clicked, this, &TFormSaiTenkaryo::Button2Click);
    // Only what the user types counts as a change; the window's own fills do not.
    // Doses and penetrations are read strictly: a text that is no plain
    // number would count as 0. Such a text reaches no record while it is
    // typed, and the box puts back what it held when the edit ends.
    for (QLineEdit* e : {ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit4, ui->Edit7, ui->Edit8}) {
        connect(e, &QLineEdit::textEdited, this, [this](const QString& text) {
            if (EntryAccepted(EntryForm::PlainNumber, text))
                Edit2Change();
        });
        connect(e, &QLineEdit::returnPressed, ui->Button2, &QPushButton::click);
    }
    for (QLineEdit* e : {ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit4, ui->Edit7, ui->Edit8})
        AcceptEntries(e, EntryForm::PlainNumber);
    // A design penetration or a dose left by Tab, a click or a command counts
    // as entered, so 次へ＞ never stores a dose found for another penetration.
    AcceptEntries(ui->Edit5, EntryForm::PlainNumber, [this] { Button2Click(); });
    AcceptEntries(ui->Edit6, EntryForm::PlainNumber, [this] { Edit6Return(); });
    connect(ui->Edit5, &QLineEdit::returnPressed, ui->Button2, &QPushButton::click);
    using R = GozaiRecord;
    for (QLineEdit* e : {ui->Edit1, ui->Edit3, ui->Edit7})
        LimitBytes(e, kFieldBytes<decltype(R::TenkaRyo)>);
    for (QLineEdit* e : {ui->Edit2, ui->Edit4, ui->Edit8})
        LimitBytes(e, kFieldBytes<decltype(R::TenkaSinnyudo)>);
    LimitBytes(ui->Edit5, kFieldBytes<decltype(R::SekkeiSinnyudo)>);
    LimitBytes(ui->Edit6, kFieldBytes<decltype(R::SaiyoTenkaRyo)>);
    LimitBytes(ui->Edit9, kFieldBytes<decltype(R::SinnyudoKikaku)>);
    connect(ui->Edit6, &QLineEdit::returnPressed, this, &TFormSaiTenkaryo::Edit6Return);
}

TFormSaiTenkaryo::~TFormSaiTenkaryo()
{
    delete Saitenkaryo;
    Saitenkaryo = nullptr;
    if (FormSaiTenkaryo == this)
        FormSaiTenkaryo = nullptr;
}

void TFormSaiTenkaryo::FormShow()
{
    GozaiRecord& r = Gozai->Data;
    const QString stored = r.SaiyoTenkaRyo.Str();
    setWindowTitle(StepCaption(u"再生添加量の計算："_s, u".G06"_s));
    for (QLineEdit* e : findChildren<QLineEdit*>())
        e->clear();
    if (r.RecyclingAdditiveMaster.Name.IsEmpty())
        ClearTenkaryo(r);
    // Points cleared to be measured again come back with "＜前へ" and
    // "閉じる", as all the show wrote: only "次へ＞" takes the step as made
    // anew.
    AskAboutMaterials();
    // Point 1 is the old asphalt without additive.
    if (stored.isEmpty())
        r.TenkaRyo[0].Set(QStringLiteral("0"));
    Redraw(StrToFloatDef0(stored) != 0, true);
    FillBoxes();
    // A dose stored beside points that give none is not shown as theirs.
    ui->Edit6->setText(TSaitenkaryo::FitLine(r).DoseFound() ? stored : QString());
}

bool TFormSaiTenkaryo::AskAboutMaterials()
{
    GozaiRecord& r = Gozai->Data;
    madeFrom_.Open(r, Gozai->MadeFrom);
    const QStringList changes = BasisChanges(r, &Gozai->MadeFrom, 4);
    if (changes.isEmpty())
        return false;
    const QString text = MadeFromQuestion(u"再生添加量の試験は今と違う材料で行われています"_s, changes,
                                          u"試験値を消去して試験し直しますか"_s, u"試験値のまま残します"_s);
    if (!AskBeforeErasing(text)) {
        madeFrom_.Kept();
        return false;
    }
    ClearTenkaryo(r);
    madeFrom_.Remade();
    return true;
}

void TFormSaiTenkaryo::Redraw(bool useStored, bool reportErrors)
{
    QPixmap picture(ui->Image1->contentsRect().size());
    picture.fill(Qt::white);
    auto draw = [&] {
        TCanvas canvas(&picture);
        Saitenkaryo->DrawTenkaryoChart(canvas, picture.rect(), TenkaryoAll, useStored);
    };
    if (reportErrors) {
        ReportErrors(draw);
    } else {
        try {
            draw();
        } catch (const AppError&) {
            // A line that cannot be fitted yet while the points are typed.
        }
    }
    ui->Image1->setPixmap(picture);
    ui->LabelNextReason->setText(TSaitenkaryo::NoDoseReason(TSaitenkaryo::FitLine(Gozai->Data)));
}

void TFormSaiTenkaryo::StoreBoxes()
{
    GozaiRecord& r = Gozai->Data;
    r.TenkaRyo[0].Set(ui->Edit1->text());
    r.TenkaRyo[1].Set(ui->Edit3->text());
    r.TenkaRyo[2].Set(ui->Edit7->text());
    r.TenkaSinnyudo[0].Set(ui->Edit2->text());
    r.TenkaSinnyudo[1].Set(ui->Edit4->text());
    r.TenkaSinnyudo[2].Set(ui->Edit8->text());
    r.SekkeiSinnyudo.Set(ui->Edit5->text());
    r.SaiyoTenkaRyo.Set(ui->Edit6->text());
    r.SinnyudoKikaku.Set(ui->Edit9->text());
}

void TFormSaiTenkaryo::FillBoxes()
{
    const GozaiRecord& r = Gozai->Data;
    ui->Edit1->setText(r.TenkaRyo[0].Str());
    ui->Edit3->setText(r.TenkaRyo[1].Str());
    ui->Edit7->setText(r.TenkaRyo[2].Str());
    ui->Edit2->setText(r.TenkaSinnyudo[0].Str());
    ui->Edit4->setText(r.TenkaSinnyudo[1].Str());
    ui->Edit8->setText(r.TenkaSinnyudo[2].Str());
    ui->Edit5->setText(r.SekkeiSinnyudo.Str());
    ui->Edit6->setText(r.SaiyoTenkaRyo.Str());
    ui->Edit9->setText(r.SinnyudoKikaku.Str());
}

void TFormSaiTenkaryo::Edit2Change()
{
    ui->Edit5->setText(Gozai->Data.AsphaltTest.Value.AfterMixing[kAsfaltDesignPenetration].Str());
    StoreBoxes();
    Redraw(false, false);
    FillBoxes();
}

void TFormSaiTenkaryo::Button2Click()
{
    StoreBoxes();
    Redraw(false, false);
    FillBoxes();
}

void TFormSaiTenkaryo::Edit6Return()
{
    ui->Edit5->setText(Gozai->Data.AsphaltTest.Value.AfterMixing[kAsfaltDesignPenetration].Str());
    StoreBoxes();
    Redraw(true, false);
    FillBoxes();
}

void TFormSaiTenkaryo::StoreStep()
{
    StoreBoxes();
    // No dose, or one left from earlier points, is stored for the next steps
    // to take as found.
    const QString why = TSaitenkaryo::NoDoseReason(TSaitenkaryo::FitLine(Gozai->Data));
    if (!why.isEmpty())
        throw AppError(why + u"\n「次へ＞」には進めません。"_s);
    madeFrom_.Record(Gozai->Data, Gozai->MadeFrom);
}
