#pragma once
#include <QString>

#include "quality/GokakuHanteiti.h"

class TPageRecorder;

// The acceptance-value sheet of the mix definition GokakuGozaiDef: page 1
// "計量自記記録合格判定値" (the acceptance values I and II with their ranges),
// page 2 "計量自記記録の合格判定値計算表" (the weighing table, the symbols and
// every formula). Each layer draws on the page being built; each data layer
// runs the calculation again. Nothing is drawn without a page or a definition.
void DrawGokakuPage1Frame(const TGokakuHanteiti& hanteiti, TPageRecorder& prev, const QString& fontName);
void DrawGokakuPage1Data(const TGokakuHanteiti& hanteiti, TPageRecorder& prev, const QString& fontName);
void DrawGokakuPage2Frame(const TGokakuHanteiti& hanteiti, TPageRecorder& prev, const QString& fontName);
void DrawGokakuPage2Data(const TGokakuHanteiti& hanteiti, TPageRecorder& prev, const QString& fontName);

// Both pages into a document the caller has begun: page 1, a new page, page 2.
void DrawGokakuSheet(const TGokakuHanteiti& hanteiti, TPageRecorder& prev, const QString& fontName);

// The value texts of the sheet: the mask of the result (two decimals for a
// recycled mixture, else as the setting says), and a check's range bounds
// from its values rounded to the shown decimals.
class GokakuFormat {
public:
    explicit GokakuFormat(const GokakuResult& r);
    QString F(double x) const;
    double R(double x) const;
    double Lo(const GokakuCheck& c) const { return R(c.Reference) + R(c.Lower); }
    double Hi(const GokakuCheck& c) const { return R(c.Reference) + R(c.Upper); }
    const QString& Mask() const { return mask_; }

private:
    QString mask_;
};

// How page 1 writes a check's tolerance and range.
// LastBin: LastBinI; Group: Bin236I, Bin236II and the recycled checks.
enum class GokakuRule { LastBin, Group, FillerI, FillerII, AsphaltI, AsphaltII };
QString GokakuToleranceText(const GokakuFormat& f, GokakuRule rule, const GokakuCheck& c);
QString GokakuRangeText(const GokakuFormat& f, GokakuRule rule, const GokakuCheck& c);
