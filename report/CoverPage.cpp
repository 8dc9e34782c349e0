// Report item 1: the cover sheet.
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QPainter>

#include "data/Sokatuhyo.h"
#include "foundation/Conv.h"
#include "foundation/PageRecorder.h"
#include "foundation/PrintCm.h"
#include "platform/Canvas.h"
#include "platform/DateTime.h"
#include "platform/Errors.h"
#include "platform/JapaneseEra.h"
#include "platform/Jpeg.h"
#include "report/DesignReport.h"
#include "report/ReportHelpers.h"

using namespace Qt::StringLiterals;

// The cover's date line for a date text of the record; empty when the text is
// not a date. The era and its year are the date's own, so a design dated
// after 平成 ended is not given a 平成 year that never was.
QString CoverDateText(const QString& dateText, const QString& monthSetting)
{
    TDateTime d = 0;
    if (!TryStrToDate(dateText, d))
        return {};
    const QDate date = DateTimeToDate(d);
    if (monthSetting == QLatin1String("FULLDATE"))
        return FormatEraDateTime(QStringLiteral("ggge\"年\"m\"月\"d\"日\""), d);
    const JapaneseEra* era = EraOf(date);
    const QString eraName = era ? QString::fromUtf8(era->name) : QString();
    const QString eraYear = ToFullWidth(QString::number(EraYear(date)));
    if (monthSetting == QLatin1String("true"))
        return eraName + eraYear + u"年度"_s;
    return eraName + eraYear + u"年　"_s + ToFullWidth(QString::number(date.month()) + u"月"_s);
}

void TDesignReport::DrawCoverPage(TPageRecorder& prev)
{
    const GozaiRecord& r = Record();
    TCanvas& c = *prev.GetPageCanvas();
    const double s = LineWidthScale;
    auto text = [&](const QString& t, int align, double x1, double y1, double x2, double y2) {
        DrawTextInBox(c, t, align, x1, y1, x2, y2, false, s);
    };
    c.Font.Name = FontFace;
    c.Font.SetSize(10);
    c.Pen.Width = prev.CalcPenWidth(10);
    DrawFrameCm(c, 2.5, 2.0, 19.5, 27.95, s);
    c.Pen.Width = prev.CalcPenWidth(5);

    const bool recycled = UsesRecycledAggregate(r);
    c.Font.SetSize(20);
    DrawFrameCm(c, 5.5, 5.8, 16.5, 9.0, s);
    text(recycled ? u"再生加熱アスファルト"_s : u"アスファルト混合物"_s, 3, 6.5, 5.8, 15.5, 7.4);
    text(recycled ? u"混合物配合設計書"_s : u"配合設計書"_s, 3, 6.5, 7.4, 15.5, 9.0);

    c.Font.SetSize(11);
    text(u"混合物名："_s, 3, 5.5, 11.0, 9.0, 12.0);
    const QString name = MixPrintNameFull(r);
    c.Font.SetSize(FitFontSize(c, name, 7.5));
    text(name, 3, 10.0, 11.0, 17.5, 12.0);
    c.Font.SetSize(11);
    DrawStyledLineCm(c, 10.0, 12.0, 17.5, 12.0, s);

    if (recycled) {
        text(u"再生骨材配合率："_s, 3, 5.5, 12.0, 9.0, 13.0);
        text(ToFullWidth(DesignRecycledRatioRounded(r) + u"％"_s), 1, 10.0, 12.0, 16.5, 13.0);
        DrawStyledLineCm(c, 10.0, 13.0, 16.5, 13.0, s);
    }

    c.Font.SetSize(14);
    if (!r.DateText.IsEmpty())
        text(CoverDateText(r.DateText.Str(), ReadRegString(QStringLiteral("KagamiMonthHide"))), 3, 8.0, 15.0, 14.0,
             16.0);

    c.Font.SetSize(15);
    const QString licName = r.CompanyData[0].Str();
    const QString logoPath = ReadRegString(QStringLiteral("KagamiLogoPath"));
    if (!logoPath.isEmpty() && QFile::exists(logoPath)) {
        QString error;
        const QImage logo = LoadPictureFile(logoPath, &error);
        if (logo.isNull())
            throw AppError(error.isEmpty() ? logoPath + u" は画像として読み込めません"_s : error);
        const QRect box = RectLTRB(CmToPixelX(5.5), CmToPixelY(22.5), CmToPixelX(7.0), CmToPixelY(24.0));
        c.Painter()->drawImage(box, logo);
        text(licName, 3, 7.5, 23.0, 16.0, 24.0);
    } else {
        text(licName, 3, 6.0, 23.0, 16.0, 24.0);
    }

    // The organisation's lines, centred under its name. Beside the seal box
    // (from 25.45 down) a line keeps clear of it: centred as the others but
    // in a box as much narrower on either side, smaller when it is that long.
    const bool sealBox = ReadRegString(QStringLiteral("StampBox")) == QLatin1String("TRUE");
    auto line = [&](const QString& t, double y1, double y2) {
        const double inset = sealBox && y2 > 25.45 ? 0.6 : 0.0;
        c.Font.SetSize(11);
        c.Font.SetSize(FitFontSize(c, t, 14.0 - 2 * inset));
        text(t, 1, 4.0 + inset, y1, 18.0 - inset, y2);
    };
    line(r.CompanyData[1].Str(), 24.0, 24.5);
    line(r.CompanyData[2].Str(), 24.5, 25.0);
    line(r.CompanyData[3].Str(), 25.0, 25.5);
    const QString tel = r.CompanyData[4].Str();
    const QString fax = r.CompanyData[5].Str();
    line(tel.isEmpty() ? tel : u"TEL　"_s + tel, 25.5, 26.0);
    line(fax.isEmpty() ? fax : u"FAX　"_s + fax, 26.0, 26.5);
    c.Font.SetSize(11);

    if (ReadRegString(QStringLiteral("VerSionVisible")) == QLatin1String("true"))
        text(u"Ver."_s + GetVersionString(QCoreApplication::applicationFilePath(), QStringLiteral("FileVersion")), 1,
             16.0, 27.95, 19.5, 28.45);

    if (ReadRegString(QStringLiteral("Haigo_Printbikou")) == QLatin1String("on")) {
        // Every line of the remarks ends with a carriage return; text after
        // the last one is not a line. A line ends a millimetre short of the
        // frame's right line, so a long one wraps rather than crossing it.
        const QStringList parts = r.Remarks.Str().split(QChar('\r'));
        for (int k = 0; k + 1 < parts.size(); ++k)
            text(parts[k], 0, 5.5, 17.0 + 0.5 * k, 19.4, 17.5 + 0.5 * k);
    }

    if (sealBox) {
        DrawFilledTextBox(c, u"報告者"_s, 1, 17.5, 25.45, 19.5, 25.95, false, s);
        DrawFrameCm(c, 17.5, 25.95, 19.5, 27.95, s);
    }
}
