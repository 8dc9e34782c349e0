#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

#include "design/MarshallCharts.h"
#include "foundation/Conv.h"
#include "foundation/gui/FormPrev.h"
#include "foundation/gui/PrevX.h"
#include "platform/MessageDlg.h"
#include "platform/Printer.h"
#include "report/PrintSettei.h"
#include "report/gui/FormPrint.h"
#include "tests/support/GozaiBuilder.h"
#include "tests/support/MixtureSamples.h"
#include "tests/support/ReportFixture.h"
#include "tests/support/gui/Child.h"
#include "tests/support/gui/Screenshot.h"
#include "tests/support/gui/WhenModal.h"

using namespace Qt::StringLiterals;

namespace {

class FormPrintTest : public ReportTestEnv {
protected:
    void SetUp() override
    {
        ReportTestEnv::SetUp();
        UseFakePrinters({{"Office Laser", FakeMetrics(600)}}, true);
        MixtureSamples::FillSampleMixture(R());
        FormPrev = new TFormPrev;
        FormPrint = new TFormPrint;
        w = FormPrint;
    }
    void TearDown() override
    {
        delete FormPrint;
        delete FormPrev;
        ReportTestEnv::TearDown();
    }
    void Reshow()
    {
        w->hide();
        w->show();
    }
    QCheckBox* Item(int n) { return Child<QCheckBox>(w, QString("CheckBox%1").arg(n).toLatin1().constData()); }
    int PdfIndex() { return Printer().IndexOf(PdfOutputName()); }
    // The PDF output chosen as the user chooses it, and the cover alone ticked.
    void ChoosePdfOutputAndCover()
    {
        auto* printers = Child<QComboBox>(w, "ComboBox1");
        printers->setCurrentIndex(PdfIndex());
        emit printers->activated(PdfIndex());
        Child<QPushButton>(w, "Button5")->click();
        Item(1)->setChecked(true);
    }
    TFormPrint* w = nullptr;
};

TEST_F(FormPrintTest, ShowingFillsTheWindow)
{
    WriteRegString("check", "tftftftftftftftftf");
    WriteRegString("StampBox", "TRUE");
    w->show();
    auto* printers = Child<QComboBox>(w, "ComboBox1");
    auto* fonts = Child<QComboBox>(w, "ComboBox2");
    EXPECT_EQ(printers->count(), 2);
    EXPECT_EQ(printers->currentText(), "Office Laser");
    EXPECT_EQ(fonts->currentText(), u"ＭＳ ゴシック"_s);
    // Without saved settings the offsets put the page model on the paper.
    EXPECT_EQ(Child<QLineEdit>(w, "Edit1")->text(), "25");
    EXPECT_EQ(Child<QLineEdit>(w, "Edit2")->text(), "20");
    for (int n = 1; n <= 18; ++n)
        EXPECT_EQ(Item(n)->isChecked(), n % 2 == 1) << n;
    EXPECT_TRUE(Child<QCheckBox>(w, "CheckBox19")->isChecked());
    EXPECT_FALSE(Child<QPushButton>(w, "BitBtn1")->isVisible());
    // The sample uses recycled aggregate but has no asphalt content yet.
    for (int n : {1, 2, 3, 4, 5, 6, 12, 14, 15, 16, 17, 18})
        EXPECT_TRUE(Item(n)->isEnabled()) << n;
    for (int n : {7, 8, 9, 10, 11, 13})
        EXPECT_FALSE(Item(n)->isEnabled()) << n;
    SaveShot(w, "FormPrint");

    // A short setting checks everything; the font list holds each face once.
    WriteRegString("check", "ftf");
    const int faces = fonts->count();
    Reshow();
    Reshow();
    EXPECT_EQ(fonts->count(), faces);
    for (int n = 1; n <= 18; ++n)
        EXPECT_TRUE(Item(n)->isChecked()) << n;
    Child<QPushButton>(w, "Button5")->click();
    for (int n = 1; n <= 18; ++n)
        EXPECT_FALSE(Item(n)->isChecked()) << n;
    EXPECT_FALSE(Item(7)->isEnabled()) << "checking all leaves the enabled states";
}

TEST_F(FormPrintTest, AMixtureWithoutANameLeavesTheWindowAlone)
{
    R().MixtureName.Clear();
    w->show();
    EXPECT_EQ(Child<QComboBox>(w, "ComboBox1")->count(), 0);
    EXPECT_EQ(Child<QComboBox>(w, "ComboBox2")->count(), 0);
}

TEST_F(FormPrintTest, SavedSettingsComeBackOnTheNextShowing)
{
    w->show();
    Child<QLineEdit>(w, "Edit1")->setText("12.6");
    Child<QLineEdit>(w, "Edit2")->setText("7.4");
    auto* printers = Child<QComboBox>(w, "ComboBox1");
    printers->setCurrentIndex(PdfIndex());
    emit printers->activated(PdfIndex());
    auto* fonts = Child<QComboBox>(w, "ComboBox2");
    fonts->setCurrentIndex(fonts->findText(u"ＭＳ 明朝"_s));
    Item(2)->setChecked(false);
    Child<QPushButton>(w, "Button2")->click();
    EXPECT_EQ(ReadRegString("check"), "tftttttttttttttttt");
    EXPECT_EQ(QFile(DataFile("PrintSettei.Dat")).size(), 144);

    Printer().SetPrinterIndex(0);
    Reshow();
    EXPECT_EQ(Child<QLineEdit>(w, "Edit1")->text(), "13");
    EXPECT_EQ(Child<QLineEdit>(w, "Edit2")->text(), "7");
    EXPECT_EQ(printers->currentText(), PdfOutputName());
    EXPECT_EQ(Printer().PrinterIndex(), PdfIndex());
    EXPECT_EQ(fonts->currentText(), u"ＭＳ 明朝"_s);
    EXPECT_FALSE(Item(2)->isChecked());
}

TEST_F(FormPrintTest, AShortSettingsFileIsReportedAndKept)
{
    const QByteArray shortFile = GozaiBuilder::PatternBytes(60, 1);
    GozaiBuilder::WriteFile(DataFile("PrintSettei.Dat"), shortFile);
    MessageScript::Queue(mrOk);
    w->show();
    ASSERT_EQ(MessageScript::ShownTexts().size(), 1);
    EXPECT_TRUE(MessageScript::ShownTexts()[0].contains("PrintSettei.Dat"));
    EXPECT_EQ(GozaiBuilder::ReadFile(DataFile("PrintSettei.Dat")), shortFile);
    // The window is still set up for a print.
    EXPECT_EQ(Child<QComboBox>(w, "ComboBox2")->currentText(), u"ＭＳ ゴシック"_s);
    EXPECT_EQ(Child<QLineEdit>(w, "Edit1")->text(), "25");
}

TEST_F(FormPrintTest, OffsetsTypedOutOfRangeOrNoNumberStopTheCommandWithAMessage)
{
    WriteRegString("check", "");
    w->show();
    const struct {
        const char* box;
        const char* other;
        const char* label;
    } cases[] = {
        {"Edit1", "Edit2", "右へ"},
        {"Edit2", "Edit1", "下へ"},
    };
    for (const auto& c : cases) {
        Child<QLineEdit>(w, c.other)->setText("10");
        // Far out, or a negative offset that moves the page off the paper.
        Child<QLineEdit>(w, c.box)->setText(c.box == QByteArray("Edit1") ? "1e39" : "-5");
        const QString typed = Child<QLineEdit>(w, c.box)->text();
        const QString message =
            u"オフセット「%1」は 0 から 300 mm の範囲で入力してください"_s.arg(QString::fromUtf8(c.label));
        // Saving, and building the document (preview and print) or the PDF.
        const std::function<void()> commands[] = {
            [&] { Child<QPushButton>(w, "Button2")->click(); },
            [&] { EXPECT_FALSE(w->BuildReportDocument(false)); },
            [&] { EXPECT_FALSE(w->ExportReportPdf(false)); },
        };
        for (const auto& command : commands) {
            MessageScript::Queue(mrOk);
            command();
            ASSERT_EQ(MessageScript::ShownTexts().size(), 1);
            EXPECT_EQ(MessageScript::ShownTexts()[0], message);
            MessageScript::Reset();
            EXPECT_EQ(FormPrev->PrevX1->PageCount(), 0);
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(Child<QLineEdit>(w, c.box)->text(), typed) << "the typed text stays";
        }
        EXPECT_FALSE(QFile::exists(DataFile("PrintSettei.Dat")));
        EXPECT_EQ(ReadRegString("check"), "");
    }

    // At the bounds the offsets are taken.
    Child<QLineEdit>(w, "Edit1")->setText("0");
    Child<QLineEdit>(w, "Edit2")->setText("300");
    Child<QPushButton>(w, "Button2")->click();
    EXPECT_TRUE(MessageScript::ShownTexts().isEmpty());
    TPrintSettei saved;
    LoadPrintSettei(saved);
    EXPECT_EQ(double(saved.Data.OffsetRight), 0);
    EXPECT_EQ(double(saved.Data.OffsetDown), 300);
}

TEST_F(FormPrintTest, StampBoxFollowsItsCheckBox)
{
    w->show();
    auto* box = Child<QCheckBox>(w, "CheckBox19");
    box->click();
    EXPECT_EQ(ReadRegString("StampBox"), "TRUE");
    box->click();
    EXPECT_EQ(ReadRegString("StampBox"), "FALSE");
}

TEST_F(FormPrintTest, PreviewBuildsTheChosenItems)
{
    w->show();
    Child<QPushButton>(w, "Button5")->click();
    Item(1)->setChecked(true);
    Item(2)->setChecked(true);
    Child<QComboBox>(w, "ComboBox2")->setCurrentIndex(Child<QComboBox>(w, "ComboBox2")->findText(u"ＭＳ 明朝"_s));
    int pages = 0;
    WhenModalIs(FormPrev, [&] {
        pages = FormPrev->PrevX1->PageCount();
        SaveShot(FormPrev, "FormPrint-preview");
        FormPrev->close();
    });
    Child<QPushButton>(w, "Button6")->click();
    EXPECT_EQ(pages, 2);
    EXPECT_EQ(FormPrev->PrevX1->Title, R().MixtureName.Str());
    EXPECT_EQ(w->FontFace, u"ＭＳ 明朝"_s);
    EXPECT_FALSE(w->isVisible()) << "the window closes after the preview";
}

TEST_F(FormPrintTest, ARunWithNothingToPrintSaysSo)
{
    // An item without a drawer; item 4, which prints only for recycled mixtures.
    w->SectionDrawers[10] = nullptr;
    const struct {
        int item;
        bool recycled;
    } cases[] = {{10, true}, {4, false}};
    for (const auto& c : cases) {
        if (!c.recycled)
            R().RecycledMaster[0].Name.Set(QString());
        w->show();
        Child<QPushButton>(w, "Button5")->click();
        Item(c.item)->setChecked(true);
        EXPECT_FALSE(w->BuildReportDocument(false)) << c.item;
        ASSERT_EQ(MessageScript::ShownTexts().size(), 1) << c.item;
        EXPECT_EQ(MessageScript::ShownTexts()[0], u"印刷できる項目が選択されていません"_s);
        MessageScript::Reset();
        EXPECT_FALSE(w->ExportReportPdf(false));
        EXPECT_EQ(MessageScript::ShownTexts().size(), 1) << "the PDF output says so too";
        MessageScript::Reset();
    }
}

TEST_F(FormPrintTest, PrintGoesToThePdfOutput)
{
    WriteRegString("StampBox", "TRUE");
    w->show();
    ChoosePdfOutputAndCover();
    Child<QLineEdit>(w, "Edit1")->setText("25");
    Child<QLineEdit>(w, "Edit2")->setText("20");
    const QString out = DataFile("print.pdf");
    Printer().OutputFileName = out;
    Child<QPushButton>(w, "Button1")->click();
    ASSERT_TRUE(QFile::exists(out));
    EXPECT_EQ(ReadPdfInfo(out).pages, 1);
    EXPECT_TRUE(PdfText(out).contains(u"報告者"_s));
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(QDir::current().canonicalPath(), QDir(DataDir()).canonicalPath());
}

// A mean stability no chart can be scaled to, which an older file or the
// summary sheet can still carry, stops the print with the chart step's own
// words for it: no page comes out with the stability chart left out.
TEST_F(FormPrintTest, AChartThatCannotBeScaledStopsThePrintNamingIt)
{
    for (const char* stability : {"30000000", "1E308"}) {
        SCOPED_TRACE(stability);
        ReportSamples::FillMarshallSteps(R(), false, 3);
        MarshallChartRecord& chart = R().MarshallChart;
        chart.Points[1].Stability.Set(QString::fromLatin1(stability));
        // As the chart step took it from its Marshall group.
        R().Marshall.Groups[1].MeanStability.Set(QString::fromLatin1(stability));
        // The marker on its point, as the chart step leaves one never moved.
        chart.Markers[1][kMarshallChartProperties[3].FieldIndex].Clear();
        w->show();
        auto* printers = Child<QComboBox>(w, "ComboBox1");
        printers->setCurrentIndex(PdfIndex());
        emit printers->activated(PdfIndex());
        Child<QPushButton>(w, "Button5")->click();
        Item(11)->setChecked(true);
        const QString out = DataFile(u"unscalable-%1.pdf"_s.arg(QString::fromLatin1(stability)));
        Printer().OutputFileName = out;
        MessageScript::Reset();
        // The sample's steps are written by hand, not made one from another:
        // its blend's gradings are not those of its materials' tests, so the
        // print names the pages made from the blend first, and the user goes
        // on.
        MessageScript::Queue(mrYes);
        Child<QPushButton>(w, "Button1")->click();
        const QStringList told = MessageScript::ShownTexts();
        ASSERT_EQ(told.size(), 2) << told.join(u'|').toStdString();
        EXPECT_TRUE(told[0].startsWith(u"骨材配合率の設定が以前の骨材の粒度で作られています。"_s))
            << told[0].toStdString();
        EXPECT_EQ(told[1],
                  u"アスファルト量 5.0 % の安定度 %1 が大きすぎるため、安定度のグラフの目盛りを決められません。"_s.arg(
                      QString::fromLatin1(stability)));
        EXPECT_FALSE(QFile::exists(out)) << "a page was printed";
        EXPECT_TRUE(w->isVisible());
        w->hide();
    }
}

// Called off in the PDF file dialog, the print leaves the window open with
// the items and offsets the user chose.
TEST_F(FormPrintTest, APrintCalledOffKeepsTheWindowAndItsChoices)
{
    w->show();
    ChoosePdfOutputAndCover();
    Child<QLineEdit>(w, "Edit1")->setText("13");
    Printer().OutputFileName.clear();
    int asked = 0;
    Printer().SetFileNameAsker([&](const QString&) {
        ++asked;
        return QString();
    });
    Child<QPushButton>(w, "Button1")->click();
    Printer().SetFileNameAsker(nullptr);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(Item(1)->isChecked());
    EXPECT_FALSE(Item(2)->isChecked());
    EXPECT_EQ(Child<QLineEdit>(w, "Edit1")->text(), "13");
}

// The pages are A4: on a smaller sheet their edges are lost, which the user
// is told before anything prints.
TEST_F(FormPrintTest, ASheetSmallerThanA4IsToldBeforePrinting)
{
    w->show();
    ChoosePdfOutputAndCover();
    Printer().SetSetup(PdfIndex(), {TPrinterOrientation::poPortrait, QPageSize(QPageSize::JisB5)});
    const QString out = DataFile("b5.pdf");
    Printer().OutputFileName = out;
    const QString question = u"用紙が A4 より小さいため、ページの端が印刷されません。印刷しますか？"_s;
    MessageScript::Queue(mrNo);
    Child<QPushButton>(w, "Button1")->click();
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList{question});
    EXPECT_FALSE(QFile::exists(out));
    EXPECT_TRUE(w->isVisible());
    MessageScript::Queue(mrNo);
    EXPECT_FALSE(w->ExportReportPdf(false));
    EXPECT_FALSE(QFile::exists(out));

    MessageScript::Reset();
    MessageScript::Queue(mrYes);
    Child<QPushButton>(w, "Button1")->click();
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList{question});
    EXPECT_EQ(ReadPdfInfo(out).pages, 1);

    // On A4 nothing is asked.
    Printer().SetSetup(PdfIndex(), {TPrinterOrientation::poPortrait, QPageSize(QPageSize::A4)});
    MessageScript::Reset();
    w->show();
    EXPECT_TRUE(w->ExportReportPdf(false));
    EXPECT_TRUE(MessageScript::ShownTexts().isEmpty());
}

TEST_F(FormPrintTest, RestoringFromMinimisedKeepsTheTicksAndOffsets)
{
    w->show();
    Item(3)->setChecked(false);
    Child<QLineEdit>(w, "Edit1")->setText("12");
    w->setWindowState(Qt::WindowMinimized);
    w->setWindowState(Qt::WindowNoState);
    EXPECT_FALSE(Item(3)->isChecked());
    EXPECT_EQ(Child<QLineEdit>(w, "Edit1")->text(), "12");
    // A new showing sets the window up again.
    Reshow();
    EXPECT_TRUE(Item(3)->isChecked());
    EXPECT_EQ(Child<QLineEdit>(w, "Edit1")->text(), "25");
}

// The summary sheet's title on page 2 of a print of the cover and the sheet
// to the PDF output, in points from the paper's corner.
QRectF PrintedTitle(TFormPrint* w, const QString& out)
{
    auto* printers = Child<QComboBox>(w, "ComboBox1");
    const int pdf = Printer().IndexOf(PdfOutputName());
    printers->setCurrentIndex(pdf);
    emit printers->activated(pdf);
    Child<QPushButton>(w, "Button5")->click();
    Child<QCheckBox>(w, "CheckBox1")->setChecked(true);
    Child<QCheckBox>(w, "CheckBox2")->setChecked(true);
    Printer().OutputFileName = out;
    Child<QPushButton>(w, "Button1")->click();
    for (const PdfWord& word : PdfWords(out, 2))
        if (word.text.contains(u"総括表"_s))
            return word.box;
    return {};
}

TEST_F(FormPrintTest, AFirstPrintIsWholeOnThePageAndSavedOffsetsKeepTheirMeaning)
{
    w->show();
    const QString first = DataFile("first.pdf");
    const QRectF title = PrintedTitle(w, first);
    SavePdfPageShot(first, 1, "first-print-cover.png");
    SavePdfPageShot(first, 2, "first-print-summary.png");
    ASSERT_FALSE(title.isNull()) << "the title is on page 2";
    const QRectF a4(0, 0, 595.3, 841.9);
    EXPECT_TRUE(a4.contains(title)) << title.x() << " " << title.y();
    // Centred over the frame (2.5 to 19.5 cm), 1.5 cm down.
    EXPECT_NEAR(title.center().x(), 11.0 / 2.54 * 72, 3);
    EXPECT_NEAR(title.top(), 1.5 / 2.54 * 72, 6);

    // Offsets the user saved are millimetres from the same place as always.
    w->show();
    Child<QLineEdit>(w, "Edit1")->setText("35");
    Child<QLineEdit>(w, "Edit2")->setText("30");
    Child<QPushButton>(w, "Button2")->click();
    Reshow();
    const QRectF moved = PrintedTitle(w, DataFile("moved.pdf"));
    ASSERT_FALSE(moved.isNull());
    const double cm = 72 / 2.54;
    EXPECT_NEAR(moved.left() - title.left(), 1.0 * cm, 0.5);
    EXPECT_NEAR(moved.top() - title.top(), 1.0 * cm, 0.5);
}

TEST_F(FormPrintTest, PdfOutputNeedsAPdfPrinter)
{
    UseFakePrinters({{"Office Laser", FakeMetrics(600)}, {"Adobe PDF Converter", FakeMetrics(600)}}, false);
    w->show();
    MessageScript::Queue(mrOk);
    EXPECT_FALSE(w->ExportReportPdf(false));
    ASSERT_EQ(MessageScript::ShownTexts().size(), 1);
    EXPECT_EQ(MessageScript::ShownTexts()[0], u"Acrobat Distiller または Adobe PDF が見つかりません"_s);
}

}  // namespace
