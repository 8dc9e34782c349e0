#include "data/Sinkotuzai.h"

#include <QFile>
#include <QFileInfo>
#include <cstring>

#include "foundation/Conv.h"
#include "platform/Errors.h"
#include "platform/FileLookup.h"
#include "platform/MessageDlg.h"
#include "platform/SaveFile.h"

TSinkotuzai* Sinkotuzai = nullptr;

namespace {

QString InDataFolder(const QString& fileName)
{
    return FileLookup::Resolve(QStringLiteral("."), fileName);
}

// Keeps the headers of one class.
TMaterial::HeaderFilter OfClass(int aggregateClass)
{
    return [aggregateClass](const char* header) {
        int32_t c;
        std::memcpy(&c, header + offsetof(SinkotuzaiMaster, Standard.Class), sizeof c);
        return c == aggregateClass;
    };
}

}  // namespace

TSinkotuzaiExtension::TSinkotuzaiExtension(TSinkotuzai& owner)
    : TMaterial({TSinkotuzai::kExtension, int(sizeof(SinkotuzaiMaster)), int(sizeof(SinkotuzaiTestRecord))},
                &owner.Header, &owner.Extension)
{}

TSinkotuzai::TSinkotuzai() : TMaterialOf(".Z06"), extension_(*this) {}

bool TSinkotuzai::Load(const QString& name, const QString& dateText)
{
    const FileLookup::ListingScope oneListing;
    // A companion that cannot be read leaves the instance as it was, not
    // half loaded.
    const Master header = Header;
    const TestRecord test = Test;
    const TestRecord extension = Extension;
    try {
        if (!TMaterial::Load(name, dateText))
            return false;
        std::memset(&Extension, 0, sizeof Extension);
        extension_.Load(name, dateText);
        // A companion without a record of the asked day holds no value of
        // it: the record it was left with (its last) belongs to another test.
        TDateTime asked = 0;
        if (!dateText.isEmpty() &&
            DateToStr(Extension.Date) != (TryStrToDate(dateText, asked) ? DateToStr(asked) : dateText))
            std::memset(&Extension.Value, 0, sizeof Extension.Value);
    } catch (...) {
        Header = header;
        Test = test;
        Extension = extension;
        throw;
    }
    return true;
}

bool TSinkotuzai::Save(const QString& name, const QString& dateText, int mode)
{
    const FileLookup::ListingScope oneListing;
    const bool fresh = !name.isEmpty() && !QFileInfo(InDataFolder(FileName(name))).isFile();
    const std::optional<FileContent> aggregate = PrepareSave(name, dateText, mode, false);
    if (!aggregate)
        return false;
    // A companion without its aggregate is what is left of a deleted
    // aggregate of the same name: the new one starts without its records.
    QList<FileContent> files{*aggregate};
    if (const auto companion = extension_.PrepareSave(name, dateText, mode, fresh))
        files.append(*companion);
    // The two files are replaced together or not at all.
    SaveWholeFiles(files);
    return true;
}

bool TSinkotuzai::Delete(const QString& name)
{
    const FileLookup::ListingScope oneListing;
    if (!TMaterial::Delete(name))
        return false;
    const QString path = InDataFolder(extension_.FileName(name));
    QFile f(path);
    if (f.exists() && !f.remove())
        ShowWarning(
            QString::fromUtf8("ファイル %1 を削除できません。\n%2").arg(QFileInfo(path).fileName(), f.errorString()));
    return true;
}

void TSinkotuzai::Clear()
{
    TMaterial::Clear();
    std::memset(&Extension, 0, sizeof Extension);
}

void TSinkotuzai::ListNames(QStringList& list, int aggregateClass)
{
    TMaterial::ListNames(list, OfClass(aggregateClass));
}

void TSinkotuzai::ListNameDates(QStringList& list, int aggregateClass)
{
    TMaterial::ListNameDates(list, OfClass(aggregateClass));
}

bool TSinkotuzai::BulkDensityAdopted()
{
    return ReadRegString(QStringLiteral("PMA_SaiyoMitudo")) == QLatin1String("true");
}

QString TSinkotuzai::PropertyTitle(int row, bool bulkDensityAdopted)
{
    static const char* const titles[] = {"見掛密度",     "表乾密度", "かさ密度",           "吸水量",
                                         "安定性損失量", "ロス減量", "細長扁平含有率(1:3)"};
    if (row < 1 || row > 7)
        return {};
    if (bulkDensityAdopted && row == 2)
        return QString::fromUtf8("かさ密度");
    if (bulkDensityAdopted && row == 3)
        return QStringLiteral("-");
    return QString::fromUtf8(titles[row - 1]);
}
