#include "quality/SelectDataSource.h"

#include <QDir>
#include <cstring>

#include "data/Asfalt.h"
#include "data/Convert.h"
#include "data/Ganryo.h"
#include "data/Gozai.h"
#include "data/GozaiDef.h"
#include "data/Isiko.h"
#include "data/Kaisituzai.h"
#include "data/SaiSeikotuzai.h"
#include "data/Sinkotuzai.h"
#include "data/Sokatuhyo.h"
#include "data/Tenkazai.h"
#include "data/uRyudoKikaku.h"
#include "foundation/Conv.h"

namespace {

// Makes the data folder (setting HaigoDataPath) current for the lifetime of
// the object and puts the previous current directory back afterwards.
class DataFolderScope {
public:
    DataFolderScope() : saved_(QDir::currentPath())
    {
        const QString folder = ReadRegString(QStringLiteral("HaigoDataPath"));
        if (!folder.isEmpty() && QDir(folder).exists())
            QDir::setCurrent(folder);
    }
    ~DataFolderScope() { QDir::setCurrent(saved_); }

private:
    QString saved_;
};

template <class Material>
void TakeNames(const Material& m, SelectDataResult& r)
{
    r.Name = m.Header.Name.Str();
    r.PrintName = m.Header.PrintName.Str();
    // A material without a test record has no date rather than 1899/12/30.
    r.DateText = m.Test.Date == 0 ? QString() : DateToStr(m.Test.Date);
}

// A material with a grading: its names, date and % passing, and for the
// aggregates the name of their grading standard. False when the material's
// file is gone.
template <class Material>
bool TakeGrading(const QString& name, const QString& date, SelectDataResult& r)
{
    Material m;
    if (!m.Load(name, date))
        return false;
    TakeNames(m, r);
    const auto& v = m.Test.Value;
    for (int i = 0; i < 19; ++i) {
        if constexpr (requires { v.Passing; })
            r.Percent[i] = v.Passing[i].Str();
        else
            r.Percent[i] = v.Sieve[i].Str();
    }
    if constexpr (requires { m.Header.Standard.GradingName; })
        r.StandardName = m.Header.Standard.GradingName.Str();
    return true;
}

bool ChooseMixture(const QString& line, SelectDataResult& r)
{
    TGozai mix;
    mix.New();
    QString name = line;
    GozaiLoadResult loaded = mix.Load(name);
    if (loaded == GozaiLoadResult::OldLayout) {
        // Converted as opening it converts: an earlier conversion is not
        // replaced without the user's word.
        name = ConvertOnRequest(name);
        if (name.isEmpty())
            return false;
        loaded = mix.Load(name);
    }
    if (loaded != GozaiLoadResult::Loaded)
        return false;
    const GozaiRecord& d = mix.Data;
    r.Name = d.MixtureName.Str();
    r.PrintName = d.PrintName.Str();
    r.DateText = d.DateText.Str();
    r.StandardName = d.GradingStandardData.Name.Str();
    // The summary sheet keeps one extraction value per sieve that takes part,
    // in order; a sieve marked "-" takes part only by the setting value1, so
    // the values go back onto the sieves by the same test.
    int next = 0;
    for (int sieve : UsedSieves(d))
        r.Percent[sieve - 1] = d.SummaryExtractionGrading[next++].Str();
    return true;
}

}  // namespace

QStringList ListSelectData(SelectDataKind kind)
{
    DataFolderScope scope;
    QStringList list;
    switch (kind) {
    case SelectDataKind::Asphalt: TAsfalt().ListNameDates(list); break;
    case SelectDataKind::FineAggregate: TSinkotuzai().ListNameDates(list, 1); break;
    case SelectDataKind::CoarseAggregate: TSinkotuzai().ListNameDates(list, 0); break;
    case SelectDataKind::RecycledAggregate: TSaiSeikotuzai().ListNameDates(list); break;
    case SelectDataKind::StonePowder: TIsiko().ListNameDates(list); break;
    case SelectDataKind::Pigment: TGanryo().ListNameDates(list); break;
    case SelectDataKind::Modifier: TKaisituzai().ListNameDates(list); break;
    case SelectDataKind::RecyclingAdditive: TTenkazai().ListNameDates(list); break;
    case SelectDataKind::Mixture: list = TGozai::ListNames(); break;
    case SelectDataKind::QualityMix: TGozaiDef::ListNames(list); break;
    }
    return list;
}

bool ChooseSelectData(SelectDataKind kind, const QString& line, SelectDataResult& r)
{
    r.PrintName.clear();
    r.DateText.clear();
    r.StandardName.clear();
    r.Percent.fill(QString());
    DataFolderScope scope;
    const QString name = TextBefore(line, QStringLiteral(":"));
    const QString date = TextAfter(line, QStringLiteral(":"));
    switch (kind) {
    case SelectDataKind::Asphalt: {
        TAsfalt m;
        if (!m.Load(name, date))
            return false;
        TakeNames(m, r);
        return true;
    }
    case SelectDataKind::FineAggregate:
    case SelectDataKind::CoarseAggregate: return TakeGrading<TSinkotuzai>(name, date, r);
    case SelectDataKind::RecycledAggregate: return TakeGrading<TSaiSeikotuzai>(name, date, r);
    case SelectDataKind::StonePowder: return TakeGrading<TIsiko>(name, date, r);
    case SelectDataKind::Pigment: return TakeGrading<TGanryo>(name, date, r);
    case SelectDataKind::Modifier:
    case SelectDataKind::RecyclingAdditive: return true;
    case SelectDataKind::Mixture: return ChooseMixture(line, r);
    case SelectDataKind::QualityMix: {
        if (line.isEmpty())
            return true;
        TGozaiDef def;
        def.Load(line);
        r.Name = def.DataName;
        r.PrintName = def.PrintName;
        r.StandardName = def.Kikaku().Name();
        return true;
    }
    }
    return false;
}
