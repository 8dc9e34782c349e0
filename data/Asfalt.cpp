#include "data/Asfalt.h"

TAsfalt* Asfalt = nullptr;

QString TAsfalt::PropertyTitle(int i, bool typeHF)
{
    static const char* const titles[kAsfaltProperties] = {
        "針入度[25℃](1/10㎜)",   "軟化点(℃)",       "伸度[15℃](㎝)",   "蒸発後の針入度比(％)", "薄膜加熱 変化率(％)",
        "薄膜加熱 針入(％)",     "可溶分(％)",      "引火点(℃)",       "密度[15℃](g/cm3)",     "粘度(SFS) 混合温度(℃)",
        "粘度(SFS) 締固温度(℃)", "タフネス　(N･m)", "テナシティ(N･m)", "設計針入度",           "フラース脆化点",
    };
    if (i < 0 || i >= kAsfaltProperties)
        return {};
    if (typeHF && i == 11)
        return QString::fromUtf8("曲げ仕事量(MPa)");
    if (typeHF && i == 12)
        return QString::fromUtf8("曲げスティフネス(MPa)");
    return QString::fromUtf8(titles[i]);
}

void TAsfalt::HeaderLoaded()
{
    // Split byte by byte: ':' is never the second byte of a CP932 character.
    const QList<QByteArray> fields = Header.Supplier.Bytes().split(':');
    TypeFlag.Set(Cp932::Decode(fields.size() > 1 ? fields[1] : QByteArray()));
    Header.Supplier.SetBytes(fields.value(0));
}

QByteArray TAsfalt::HeaderToWrite() const
{
    // The instance keeps the supplier alone; only the file gets the joined text.
    AsfaltMaster written = Header;
    written.Supplier.SetBytes(Header.Supplier.Bytes() + ':' + TypeFlag.Bytes());
    return QByteArray(reinterpret_cast<const char*>(&written), sizeof written);
}
