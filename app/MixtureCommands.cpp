#include "app/MixtureCommands.h"

#include <memory>

#include "app/QualityControlExport.h"
#include "data/Convert.h"
#include "data/Gozai.h"
#include "data/Sokatuhyo.h"
#include "foundation/Conv.h"
#include "platform/Cp932.h"
#include "platform/Errors.h"
#include "platform/MessageDlg.h"

namespace {

QStringList& Arguments()
{
    static QStringList arguments;
    return arguments;
}

}  // namespace

QString PlainCaption()
{
    return QString::fromUtf8("総括表");
}

QString MixtureCaption(const QString& plantName, const QString& mixtureName)
{
    const QString head = Cp932::Decode(Cp932::Encode(QString::fromUtf8("総括表：") + plantName, 40).bytes);
    // Before the mixture has a name the plant stands alone, not an empty ":.Goz".
    if (mixtureName.trimmed().isEmpty())
        return head;
    return head + QStringLiteral(":") + mixtureName + QStringLiteral(".Goz");
}

bool CheckMixtureName(const QString& name)
{
    // The header check with nothing but the name to object to.
    static const std::unique_ptr<GozaiRecord> blank = std::make_unique<GozaiRecord>();
    return ValidateMixtureHeader(name, QString(), *blank);
}

QString OpenMixtureFile(TGozai& gozai, const QString& name)
{
    gozai.New();
    // A file whose name the record cannot hold is not opened: its every save
    // would cut the name, and the cut name can be another mixture's.
    if (!CheckMixtureNameLength(name))
        return QString();
    try {
        switch (gozai.Load(name)) {
        case GozaiLoadResult::Loaded:
        case GozaiLoadResult::NotFound: return name;
        case GozaiLoadResult::Refused: return QString();
        case GozaiLoadResult::OldLayout: break;
        }
        const QString converted = ConvertOnRequest(name);
        if (converted.isEmpty())
            return QString();
        return gozai.Load(converted) == GozaiLoadResult::Loaded ? converted : QString();
    } catch (const AppError& e) {
        // Nothing of a damaged file reaches the record, and its name is not
        // offered for the next save, which would replace it.
        ShowWarning(e.Message());
        return QString();
    }
}

bool SaveMixtureAs(TGozai& gozai, const QString& newName)
{
    return gozai.SaveAs(newName);
}

MixturePath MixturePathFromArguments(const QStringList& arguments)
{
    QString joined;
    for (const QString& a : arguments)
        joined += QStringLiteral(" ") + a;
    const int cut = qMax(joined.lastIndexOf(QChar('/')), joined.lastIndexOf(QChar('\\')));
    const QString fileName = joined.mid(cut + 1);
    MixturePath path;
    path.folder = cut >= 0 ? joined.left(cut + 1).trimmed() : QString();
    const int dot = fileName.lastIndexOf(QChar('.'));
    path.name = dot >= 0 ? fileName.left(dot) : fileName;
    // A bare name has only the blank that joining put before it.
    if (cut < 0)
        path.name = path.name.trimmed();
    return path;
}

void SetProgramArguments(const QStringList& arguments)
{
    Arguments() = arguments;
}

QStringList ProgramArguments()
{
    return Arguments();
}

void ExportToQualityMaster(const QString& mixtureName)
{
    if (Gozai)
        ExportToQualityControl(Gozai->Data, mixtureName);
}
