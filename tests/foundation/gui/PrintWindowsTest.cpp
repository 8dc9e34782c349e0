/*
 * Exercises the print-setup dialog, the two preview windows and the small shared windows through
 * their widgets, with fake printers and a settings store read and written by name. PrintSetTest
 * installs two 600 dpi printers. The combo box then lists three entries, the PDF output last. Each
 * test replaces the system printer-setup dialog with a lambda given to SetPrinterSetupRunner, and
 * TearDown clears it. Preview tests record three numbered pages with RecordThreePages, then turn
 * pages, zoom, and print to PDF files whose page counts and text are checked. The last tests cover
 * the version box's home-page link and the start-up table that creates each shared window into its
 * global.
 */
#include <gtest/gtest.h>
#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>
#include <functional>

#include "app/gui/Startup.h"
#include "app/gui/StartupWindows.h"
#include "foundation/Conv.h"
#include "foundation/PrintCm.h"
#include "foundation/gui/FormPrev.h"
#include "foundation/gui/FormPreview.h"
#include "foundation/gui/FormPrintSet.h"
#include "foundation/gui/FormSelect.h"
#include "foundation/gui/FormSplash.h"
#include "foundation/gui/FormVerInfo.h"
#include "foundation/gui/FrmProgressBar.h"
#include "foundation/gui/PrevX.h"
#include "foundation/gui/TestPrintSetup.h"
#include "platform/MessageDlg.h"
#include "platform/gui/SystemPrinters.h"
#include "tests/support/PrintEnv.h"
#include "tests/support/gui/ScreenPlace.h"
#include "tests/support/gui/Screenshot.h"
#include "tests/support/gui/WhenModal.h"

using namespace Qt::StringLiterals;

namespace {

// Three pages, each with its number in large letters and a frame.
void RecordThreePages(TPrevX* prev)
{
    prev->BeginDoc();
    for (int page = 1; page <= 3; ++page) {
        // Each page after the first begins with NewPage, and the canvas is fetched again for the
        // page now being drawn.
        if (page > 1)
            prev->NewPage();
        TCanvas& c = *prev->GetPageCanvas();
        c.Font.Name = u"ＭＳ 明朝"_s;
        c.Font.SetSize(24);
        DrawTextInBox(c, u"配合設計書　第%1頁"_s.arg(page), 1, 2.5, 2.0, 19.5, 4.0);
        c.Font.SetSize(10);
        c.Pen.Width = prev->CalcPenWidth(10);
        DrawFrameCm(c, 2.5, 2.0, 19.5, 27.95);
        c.Pen.Width = prev->CalcPenWidth(3);
        for (int row = 0; row < 8; ++row) {
            // Eight ruled rows, 1.2 cm apart from 5 cm down, each with a numbered label in the box
            // above its rule.
            DrawStyledLineCm(c, 2.5, 5.0 + row * 1.2, 19.5, 5.0 + row * 1.2);
            DrawTextInBox(c, u"試験項目 %1"_s.arg(row + 1), 0, 3.0, 5.0 + row * 1.2, 10.0, 6.2 + row * 1.2);
        }
    }
    prev->EndDoc();
}

// A recording of the address the version box hands to the browser.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls << url; }
};

}  // namespace

class PrintSetTest : public PrintTestEnv {
protected:
    void SetUp() override
    {
        PrintTestEnv::SetUp();
        UseFakePrinters({{"Laser A", FakeMetrics(600)}, {"Laser B", FakeMetrics(600)}}, true);
    }
    void TearDown() override
    {
        // The runner lambdas capture a test's locals, so clearing it keeps a later test from
        // calling into a finished one.
        SetPrinterSetupRunner(nullptr);
        PrintTestEnv::TearDown();
    }
};

TEST_F(PrintSetTest, PrinterSetupKeepsTheChoiceForTheChosenPrinter)
{
    QPageLayout::Orientation shown = QPageLayout::Landscape;
    bool accept = true;
    // Records the orientation the setup opened with, sets landscape B5, and accepts or rejects
    // depending on accept.
    SetPrinterSetupRunner([&](QPrinter& printer, QWidget*) {
        shown = printer.pageLayout().orientation();
        printer.setPageOrientation(QPageLayout::Landscape);
        printer.setPageSize(QPageSize(QPageSize::B5));
        return accept;
    });
    TFormPrintSet dlg;
    dlg.show();
    dlg.ComboBox1->setCurrentIndex(1);
    // Button7 opens the setup for the printer chosen in ComboBox1; setups are kept per printer, so
    // index 1 turns landscape B5 while index 0 stays portrait.
    dlg.Button7->click();
    EXPECT_EQ(shown, QPageLayout::Portrait);
    EXPECT_EQ(Printer().Setup(1).Orientation, TPrinterOrientation::poLandscape);
    EXPECT_TRUE(Printer().Setup(1).PaperSize.isEquivalentTo(QPageSize(QPageSize::B5)));
    EXPECT_EQ(Printer().Setup(0).Orientation, TPrinterOrientation::poPortrait);
    // The chosen printer is current, so its pages turn at once.
    EXPECT_GT(Printer().Metrics().HorzRes, Printer().Metrics().VertRes);

    // The dialog opens on what was kept; withdrawing from it changes nothing.
    dlg.ComboBox1->setCurrentIndex(2);
    // Index 2 has nothing kept yet, so it opens portrait; the runner's landscape is then kept for
    // it.
    dlg.Button7->click();
    EXPECT_EQ(shown, QPageLayout::Portrait);
    dlg.ComboBox1->setCurrentIndex(1);
    accept = false;
    SetPrinterSetupRunner([&](QPrinter& printer, QWidget*) {
        shown = printer.pageLayout().orientation();
        printer.setPageOrientation(QPageLayout::Portrait);
        return accept;
    });
    // The setup opens landscape, as kept for index 1; the runner turns it portrait but rejects, so
    // index 1 stays landscape.
    dlg.Button7->click();
    EXPECT_EQ(shown, QPageLayout::Landscape);
    EXPECT_EQ(Printer().Setup(1).Orientation, TPrinterOrientation::poLandscape);
    EXPECT_EQ(Printer().Setup(2).Orientation, TPrinterOrientation::poLandscape);

    // Printing through the dialog keeps the printer's setup.
    dlg.Button1->click();
    // Button1 prints, which makes printer 1 current with its kept landscape orientation.
    EXPECT_EQ(Printer().PrinterIndex(), 1);
    EXPECT_EQ(Printer().Orientation, TPrinterOrientation::poLandscape);
}

TEST_F(PrintSetTest, FirstShowTakesTheDefaultsAndTheCurrentPrinter)
{
    Printer().SetPrinterIndex(1);
    TFormPrintSet dlg;
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), u"印刷設定"_s);
    EXPECT_EQ(dlg.ComboBox1->count(), 3);
    EXPECT_EQ(dlg.ComboBox1->currentText(), "Laser B");
    EXPECT_EQ(dlg.ComboBox2->currentText(), u"ＭＳ ゴシック"_s);
    // Default margins 26 and 30 and zooms of 100 fill the spin boxes, and Edit1 mirrors UpDown1.
    EXPECT_EQ(dlg.UpDown1->value(), 26);
    EXPECT_EQ(dlg.UpDown2->value(), 30);
    EXPECT_EQ(dlg.UpDown3->value(), 100);
    EXPECT_EQ(dlg.UpDown4->value(), 100);
    EXPECT_EQ(dlg.findChild<QLineEdit*>("Edit1")->text(), "26");
    EXPECT_FALSE(dlg.BitBtn1->isVisible());
    EXPECT_EQ(dlg.BitBtn1->toolTip(), u"デスクトップのKelvora品管PDF　フォルダにPDFファイルを出力します"_s);
    EXPECT_EQ(dlg.UpDown1->minimum(), -100);
    EXPECT_EQ(dlg.UpDown3->maximum(), 300);
    SaveShot(&dlg, "printset");
}

TEST_F(PrintSetTest, EachButtonAnswersAndSavesAsItShould)
{
    const struct {
        const char* button;
        int result;
        bool savesAll;
    } cases[] = {
        {"Button6", 1, true},
        {"Button1", 6, true},
        {"BitBtn1", 8, true},
        {"Button3", 2, false},
    };
    for (const auto& c : cases) {
        for (const char* name :
             {"hin_prnname", "hin_prnfont", "hin_prnleft", "hin_prntop", "hin_prnZoomX", "hin_prnZoomY"})
            WriteRegString(name, "");
        WriteRegString("hin_prnname", "Laser B");
        WriteRegString("hin_prnfont", u"ＭＳ 明朝"_s);
        WriteRegString("hin_prnleft", "12");
        WriteRegString("hin_prntop", "abc");    // not a number: 0
        WriteRegString("hin_prnZoomX", "500");  // kept within 1..300
        Printer().SetPrinterIndex(0);
        TFormPrintSet dlg;
        dlg.show();
        EXPECT_EQ(dlg.ComboBox1->currentText(), "Laser B");
        EXPECT_EQ(Printer().PrinterIndex(), 1);  // the printer shown is current
        EXPECT_EQ(dlg.ComboBox2->currentText(), u"ＭＳ 明朝"_s);
        EXPECT_EQ(dlg.UpDown1->value(), 12);
        EXPECT_EQ(dlg.UpDown2->value(), 0);
        EXPECT_EQ(dlg.UpDown3->value(), 300);
        EXPECT_EQ(dlg.UpDown4->value(), 100);
        dlg.UpDown2->setValue(-7);
        dlg.ComboBox2->setCurrentText(u"ＭＳ ゴシック"_s);
        dlg.findChild<QPushButton*>(c.button)->click();
        EXPECT_EQ(dlg.result(), c.result) << c.button;
        EXPECT_FALSE(dlg.isVisible()) << c.button;
        // A saving button stores the values as shown after reading and clamping: top -7, ZoomX 300
        // in place of 500, and ZoomY 100 where it was empty.
        EXPECT_EQ(ReadRegString("hin_prntop"), c.savesAll ? "-7" : "abc") << c.button;
        EXPECT_EQ(ReadRegString("hin_prnZoomX"), c.savesAll ? "300" : "500") << c.button;
        EXPECT_EQ(ReadRegString("hin_prnZoomY"), c.savesAll ? "100" : "") << c.button;
        EXPECT_EQ(ReadRegString("hin_prnfont"), c.savesAll ? u"ＭＳ ゴシック"_s : u"ＭＳ 明朝"_s) << c.button;
        // The printer name is "Laser B" in every case, since it was both stored and shown.
        EXPECT_EQ(ReadRegString("hin_prnname"), "Laser B");
    }
}

TEST_F(PrintSetTest, ShownAgainAfterAPrintTheDialogStaysWhereItWas)
{
    // The loop of the test sheets: print, then the dialog once more, closed.
    QWidget owner;
    owner.setGeometry(200, 150, 800, 600);
    owner.show();
    TFormPrintSet dlg(&owner);
    QPoint left, back;
    // The outer callback runs at the first modal showing: it moves the window by (37, 23), notes
    // the place, sets the inner callback for the next showing and prints with Button1. The inner
    // one notes the place at the second showing and closes with Button3.
    WhenModal([&](QWidget*) {
        // Where the window manager or the user put it, not where it was placed.
        dlg.windowHandle()->setPosition(dlg.windowHandle()->position() + QPoint(37, 23));
        // Processing events lets the move reach the widget, so pos() reports the new place.
        QApplication::processEvents();
        left = dlg.pos();
        WhenModal([&](QWidget*) {
            back = dlg.pos();
            dlg.Button3->click();
        });
        dlg.Button1->click();
    });
    int prints = 0;
    RunTestPrintSettings(
        dlg, [&](bool print) { prints += print; }, [] {});
    EXPECT_EQ(prints, 1);
    EXPECT_EQ(back, left);
}

TEST_F(PrintSetTest, AFixedLayoutKeepsTheCallersValuesAndSavesNothing)
{
    // With the fixed layout set, the caller's 5 and 90 win over the stored margin of 40, and
    // Button6 writes none of the settings.
    WriteRegString("hin_fitprn", "true");
    WriteRegString("hin_prnleft", "40");
    TFormPrintSet dlg;
    dlg.UpDown1->setValue(5);
    dlg.UpDown3->setValue(90);
    dlg.UpDown1->setEnabled(false);
    dlg.show();
    EXPECT_EQ(dlg.UpDown1->value(), 5);
    EXPECT_EQ(dlg.UpDown3->value(), 90);
    dlg.ComboBox1->setCurrentIndex(0);
    dlg.Button6->click();
    EXPECT_EQ(dlg.result(), 1);
    EXPECT_EQ(ReadRegString("hin_prnleft"), "40");
    EXPECT_EQ(ReadRegString("hin_prnZoomX"), "");
    EXPECT_EQ(ReadRegString("hin_prnname"), "");

    // "設定保存" still keeps the printer and the font, and stays open.
    TFormPrintSet again;
    again.show();
    again.ComboBox1->setCurrentIndex(2);
    // Button2 saves the printer and font even with the fixed layout, but leaves the stored margin
    // of 40 alone.
    again.Button2->click();
    EXPECT_TRUE(again.isVisible());
    // Index 2 is the PDF output, so its name is what is stored.
    EXPECT_EQ(ReadRegString("hin_prnname"), PdfOutputName());
    EXPECT_EQ(ReadRegString("hin_prnfont"), u"ＭＳ ゴシック"_s);
    EXPECT_EQ(ReadRegString("hin_prnleft"), "40");
}

TEST_F(PrintSetTest, SavingStoresAllSixValuesWithoutClosing)
{
    TFormPrintSet dlg;
    dlg.show();
    dlg.UpDown1->setValue(-100);
    dlg.UpDown4->setValue(1);
    dlg.Button2->click();
    EXPECT_TRUE(dlg.isVisible());
    // Button2 writes all six values: the minimum margin -100, the default top of 30 and a ZoomY of
    // 1, with printer 0 current.
    EXPECT_EQ(ReadRegString("hin_prnleft"), "-100");
    EXPECT_EQ(ReadRegString("hin_prntop"), "30");
    EXPECT_EQ(ReadRegString("hin_prnZoomY"), "1");
    EXPECT_EQ(ReadRegString("hin_prnname"), "Laser A");
}

TEST_F(PrintSetTest, APrinterThatIsGoneLeavesNoChoiceAndTheCurrentPrinter)
{
    WriteRegString("hin_prnname", "Laser Z");
    Printer().SetPrinterIndex(2);
    TFormPrintSet dlg;
    dlg.show();
    // A stored name missing from the list leaves the combo box with no entry chosen, and the
    // current printer stays 2.
    EXPECT_EQ(dlg.ComboBox1->currentIndex(), -1);
    EXPECT_EQ(Printer().PrinterIndex(), 2);
    // Choosing one makes it current at once.
    dlg.ComboBox1->setCurrentIndex(1);
    EXPECT_EQ(Printer().PrinterIndex(), 1);
}

TEST(PrintFontsTest, VerticalWritingFontsAreLeftOut)
{
    const QStringList families = {u"ＭＳ ゴシック"_s, u"@ＭＳ ゴシック"_s, "IPAGothic", "@IPAMincho"};
    // Families whose names begin with '@' are dropped, which leaves the horizontal ones in their
    // order.
    EXPECT_EQ(PrintFontNames(families), QStringList({u"ＭＳ ゴシック"_s, "IPAGothic"}));
    const QStringList installed = InstalledPrintFonts();
    EXPECT_TRUE(installed.contains(u"ＭＳ ゴシック"_s));
    EXPECT_TRUE(installed.contains(u"ＭＳ 明朝"_s));
}

class PreviewWindowTest : public PrintTestEnv {};

TEST_F(PreviewWindowTest, PagesZoomsAndPrintsThreePages)
{
    TFormPreview form;
    EXPECT_EQ(form.windowTitle(), "FormPreview");
    RecordThreePages(form.PrevX1);
    form.show();
    // The window opens maximized; the page spin box is limited to the three recorded pages, and
    // Edit1 shows page 1.
    EXPECT_TRUE(form.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(form.UpDown1->maximum(), 3);
    EXPECT_EQ(form.Edit1->text(), "1");

    form.Edit1->setText("2");
    EXPECT_EQ(form.PrevX1->CurrentPage(), 2);
    form.UpDown1->setValue(3);
    EXPECT_EQ(form.PrevX1->CurrentPage(), 3);
    form.Edit1->setText("0");
    // "0" is out of range, so the page stays 3.
    EXPECT_EQ(form.PrevX1->CurrentPage(), 3);

    EXPECT_EQ(form.PrevX1->ZoomScale(), 25);
    // Zoom starts at 25 and Button5 adds 10 each time up to 195.
    for (int zoom = 35; zoom <= 195; zoom += 10) {
        form.Button5->click();
        EXPECT_EQ(form.PrevX1->ZoomScale(), zoom);
    }
    form.Button5->click();  // asks for 205, which the control refuses
    EXPECT_EQ(form.PrevX1->ZoomScale(), 195);
    for (int i = 0; i < 20; ++i)
        form.Button6->click();
    // Twenty clicks on Button6, 10 down each, stop at the 25 floor.
    EXPECT_EQ(form.PrevX1->ZoomScale(), 25);
    for (int i = 0; i < 4; ++i)
        form.Button5->click();
    form.UpDown1->setValue(2);
    QCoreApplication::processEvents();
    SaveShot(&form, "formpreview");
    // Four clicks give 65 for the screenshot; four more reach 105, so the page overflows and a
    // vertical scroll bar appears.
    for (int i = 0; i < 4; ++i)
        form.Button5->click();
    QCoreApplication::processEvents();

    // The wheel moves the pages by one step of the scroll bar.
    QScrollBar* bar = form.ScrollBox1->verticalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    // A maximum above 64 leaves room for the 32-pixel step checked below.
    ASSERT_GT(bar->maximum(), 64);
    const int before = bar->value();
    QWidget* viewport = form.ScrollBox1->viewport();
    const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
    // A delta of -120 is one notch downward, expected to move the bar by one 32-pixel step.
    QWheelEvent down(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(viewport, &down);
    EXPECT_EQ(bar->value(), before + 32);

    Printer().OutputFileName = DataFile("all.pdf");
    // Printing goes to OutputFileName; Button2 prints all three pages and Button4 only the current
    // page, set to 2 just before it.
    form.Button2->click();
    EXPECT_EQ(ReadPdfInfo(DataFile("all.pdf")).pages, 3);
    form.Edit1->setText("2");
    Printer().OutputFileName = DataFile("one.pdf");
    form.Button4->click();
    EXPECT_EQ(ReadPdfInfo(DataFile("one.pdf")).pages, 1);
    EXPECT_TRUE(PdfText(DataFile("one.pdf")).contains(u"第2頁"_s));

    form.BitBtn1->click();
    // BitBtn1 closes the window with result 2.
    EXPECT_EQ(form.result(), 2);
}

TEST_F(PreviewWindowTest, PrintingWithoutAPrinterTellsTheUser)
{
    TFormPreview form;
    RecordThreePages(form.PrevX1);
    UseFakePrinters({});
    // Earlier messages are cleared, so the one text shown must come from this click.
    MessageScript::Reset();
    form.Button2->click();
    ASSERT_EQ(MessageScript::ShownTexts().size(), 1);
    EXPECT_EQ(MessageScript::ShownTexts().front(), u"プリンタが登録されていません"_s);
}

// On a laptop's screen with its text enlarged and on a small screen, the
// report's preview opens within the screen's free area, its buttons in
// view, and 閉じる clicked closes it. Run by PreviewWindowPlace.OnSmallScreens.
TEST_F(PreviewWindowTest, DISABLED_ReportPreviewFitsTheSmallScreen)
{
    TFormPrev form;
    RecordThreePages(form.PrevX1);
    form.show();
    // Waiting for the window to be exposed makes its position on screen final before it is
    // checked.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_TRUE(OnScreen(&form));
    EXPECT_TRUE(InViewAndClickable(form.findChildren<QPushButton*>()));
    EXPECT_EQ(form.Edit1->text(), u"1ページ／3ページ"_s);
    SaveShot(&form, "formprev-small");
    QTest::mouseClick(form.BitBtn3, Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
}

TEST(PreviewWindowPlace, OnSmallScreens)
{
    // The pattern names the disabled test above, which a normal run skips.
    RunOnSmallScreens(u"*DISABLED_ReportPreviewFitsTheSmallScreen*"_s, 1);
}

TEST_F(PreviewWindowTest, ReportPreviewShowsPageOfPagesAndZoom)
{
    TFormPrev form;
    EXPECT_EQ(form.windowTitle(), u"プレビュー画面"_s);
    EXPECT_EQ(form.PrevX1->Title, u"配合設計書"_s);
    RecordThreePages(form.PrevX1);
    form.resize(900, 700);
    form.show();
    EXPECT_EQ(form.Edit1->text(), u"1ページ／3ページ"_s);
    EXPECT_EQ(form.Edit2->text(), u"60％"_s);
    // The scroll box takes 90% of the window's height and its whole width.
    EXPECT_EQ(form.ScrollBox1->height(), int(0.9 * form.height()));
    EXPECT_EQ(form.ScrollBox1->width(), form.width());

    form.BitBtn1->click();  // "＜＜" on the first page
    EXPECT_EQ(form.PrevX1->CurrentPage(), 1);
    EXPECT_EQ(form.Edit1->text(), u"1ページ／3ページ"_s);
    form.BitBtn2->click();
    form.BitBtn2->click();
    form.BitBtn2->click();
    // Three clicks forward from page 1 stop at the last page, 3.
    EXPECT_EQ(form.Edit1->text(), u"3ページ／3ページ"_s);
    form.BitBtn1->click();
    EXPECT_EQ(form.Edit1->text(), u"2ページ／3ページ"_s);

    form.BitBtn6->click();
    EXPECT_EQ(form.Edit2->text(), u"70％"_s);
    form.BitBtn5->click();
    form.BitBtn5->click();
    // BitBtn6 adds 10 to the 60% start and BitBtn5 takes 10 off.
    EXPECT_EQ(form.Edit2->text(), u"50％"_s);
    for (int i = 0; i < 5; ++i)
        form.BitBtn5->click();
    // Five more steps down from 50 stop at 30.
    EXPECT_EQ(form.Edit2->text(), u"30％"_s);  // 20 is refused
    form.BitBtn6->click();
    form.BitBtn6->click();
    form.BitBtn6->click();
    QCoreApplication::processEvents();
    SaveShot(&form, "formprev");

    Printer().OutputFileName = DataFile("page.pdf");
    // BitBtn7 prints only the current page, page 2; BitBtn4 prints the whole report.
    form.BitBtn7->click();
    EXPECT_EQ(ReadPdfInfo(DataFile("page.pdf")).pages, 1);
    EXPECT_TRUE(PdfText(DataFile("page.pdf")).contains(u"第2頁"_s));
    Printer().OutputFileName = DataFile("report.pdf");
    form.BitBtn4->click();
    EXPECT_EQ(ReadPdfInfo(DataFile("report.pdf")).pages, 3);
    form.BitBtn3->click();
    EXPECT_FALSE(form.isVisible());
}

class SmallWindowsTest : public PrintTestEnv {};

TEST_F(SmallWindowsTest, FileChooserAnswersOneForTheChosenLine)
{
    TFormSelect form;
    EXPECT_EQ(form.windowTitle(), u"ファイルの選択"_s);
    form.ListBox1->addItems({u"密粒度13.Goz"_s, u"粗粒度20.Goz"_s, u"細粒度13F.Goz"_s});
    form.show();
    SaveShot(&form, "formselect");
    form.ListBox1->setCurrentRow(1);
    QListWidgetItem* item = form.ListBox1->item(1);
    // Double-clicking a line closes the dialog with result 1 and keeps that line current.
    emit form.ListBox1->itemDoubleClicked(item);
    EXPECT_EQ(form.result(), 1);
    EXPECT_EQ(form.ListBox1->currentItem()->text(), u"粗粒度20.Goz"_s);
    // The double-click closed the dialog, so it is shown again before BitBtn2 answers 2.
    form.show();
    form.BitBtn2->click();
    EXPECT_EQ(form.result(), 2);
}

TEST_F(SmallWindowsTest, ProgressWindows)
{
    TfrmProgressBar reading;
    EXPECT_EQ(reading.windowTitle(), u"読込中"_s);
    // The reading window has no close button.
    EXPECT_FALSE(reading.windowFlags() & Qt::WindowCloseButtonHint);
    reading.ProgressBar1->setValue(40);
    reading.show();
    SaveShot(&reading, "progressbar");

    TFormSplash splash;
    splash.setWindowTitle(u"プレビュー画面作成中"_s);
    splash.show();
    // Steps add up, 20 + 20 = 40; closing and showing again restarts at 0, and a step of 150 stops
    // at 100.
    splash.StepBy(20);
    splash.StepBy(20);
    EXPECT_EQ(splash.ProgressBar1->value(), 40);
    SaveShot(&splash, "splash");
    splash.close();
    splash.show();  // starts empty each time
    EXPECT_EQ(splash.ProgressBar1->value(), 0);
    splash.StepBy(150);
    EXPECT_EQ(splash.ProgressBar1->value(), 100);
}

TEST_F(SmallWindowsTest, VersionBoxShowsTheVersionAndOpensTheHomePageSetting)
{
    TFormVerInfo box;
    EXPECT_EQ(box.windowTitle(), u"バージョン情報"_s);
    box.show();
    EXPECT_TRUE(QRegularExpression(R"(^Version:\d+\.\d+\.\d+\.\d+$)").match(box.StaticText1->text()).hasMatch())
        << box.StaticText1->text().toStdString();
    SaveShot(&box, "verinfo");

    UrlCatcher catcher;
    QDesktopServices::setUrlHandler("https", &catcher, "open");
    QDesktopServices::setUrlHandler("http", &catcher, "open");
    // With no setting stored the default page opens; a stored http address is used; a stored
    // address of any other scheme falls back to the default.
    box.Button1->click();
    WriteRegString(kHomePageSetting, "http://paving.test/info");
    box.Button1->click();
    WriteRegString(kHomePageSetting, "file:///etc/passwd");  // never a file
    box.Button1->click();
    // The handlers are removed before the ASSERT, which could return early and leave them
    // registered for later tests.
    QDesktopServices::unsetUrlHandler("https");
    QDesktopServices::unsetUrlHandler("http");
    ASSERT_EQ(catcher.urls.size(), 3);
    EXPECT_EQ(catcher.urls[0], QUrl(kDefaultHomePage));
    EXPECT_EQ(catcher.urls[1], QUrl("http://paving.test/info"));
    EXPECT_EQ(catcher.urls[2], QUrl(kDefaultHomePage));
}

TEST_F(SmallWindowsTest, StartUpCreatesTheSharedWindowsIntoTheirGlobals)
{
    const struct {
        const char* name;
        // Each row names a window class and reads the global that should hold its window.
        std::function<QWidget*()> global;
    } rows[] = {
        {"TfrmProgressBar", [] { return static_cast<QWidget*>(frmProgressBar.get()); }},
        {"TFormSplash", [] { return static_cast<QWidget*>(FormSplash.get()); }},
        {"TFormPrev", [] { return static_cast<QWidget*>(FormPrev.get()); }},
        {"TFormSelect", [] { return static_cast<QWidget*>(FormSelect.get()); }},
        {"TFormPreview", [] { return static_cast<QWidget*>(FormPreview.get()); }},
        {"TFormPrintSet", [] { return static_cast<QWidget*>(FormPrintSet.get()); }},
    };
    for (const auto& row : rows) {
        const auto& table = StartupWindows();
        // Looks up the start-up entry whose class name matches the row.
        const auto it = std::find_if(table.begin(), table.end(),
                                     [&](const StartupWindow& w) { return QLatin1String(w.className) == row.name; });
        ASSERT_NE(it, table.end()) << row.name;
        ASSERT_NE(it->create, nullptr) << row.name;
        // Built by the start-up or, left for first use, by the first reading
        // of the global: either way the global holds the one window.
        QWidget* built = it->create();
        QWidget* window = row.global();
        ASSERT_NE(window, nullptr) << row.name;
        if (built) {
            EXPECT_EQ(window, built) << row.name;
        }
        // A second read gives the same window, not a new one.
        EXPECT_EQ(row.global(), window) << row.name;
        EXPECT_STREQ(window->metaObject()->className(), row.name);
        delete window;
        // Deleting the window empties its global, so it does not keep a dangling pointer.
        EXPECT_EQ(row.global(), nullptr) << row.name;
    }
    // Clears whatever the start-up table still holds once every window has been checked.
    DestroyStartupWindows();
}

#include "PrintWindowsTest.moc"
