#include "data/Convert.h"

#include <QFile>
#include <QFileInfo>
#include <cstring>
#include <memory>

#include "data/Gozai.h"
#include "platform/Errors.h"
#include "platform/FileLookup.h"
#include "platform/MessageDlg.h"

namespace {

struct Move {
    int from, to, length;
};

// Parts that keep their layout and only move. The integer array of the
// blending step gains the second stone powder at entry 10: old entries 0-9
// keep their places and the old entry 10 (pigment) becomes entry 11.
constexpr Move kMoves[] = {
    {0, 0, 2953},           // plant, standards, asphalt ... stone powder 1 dated record
    {2953, 3272, 439},      // stone powder 1 master
    {3392, 4150, 885},      // pigment, additive material
    {4277, 5035, 5157},     // new and recycled aggregates
    {9434, 10192, 225},     // recycled-aggregate standard row
    {9659, 10417, 33},      // mixture name (then "conv" appended)
    {9692, 10450, 33},      // print name
    {9725, 10483, 20},      // creation date
    {9745, 10503, 1107},    // summary tables, first part
    {13708, 14670, 297},    // summary values between the tables
    {15097, 16137, 535},    // rest of the summary tables, centre and target grading
    {15632, 16672, 356},    // reserved grading-standard block
    {15988, 17028, 6628},   // aggregate table ... flags, integer entries 0-9
    {22616, 23660, 4},      // integer entry 10 (pigment) -> 11
    {22620, 23664, 15927},  // new asphalt amount ... Marshall charts
    {38547, 39591, 128},    // laboratory mix, first part
    {38675, 39778, 5097},   // rest of the laboratory mix, site mix test
    {45312, 48099, 1922},   // extraction test ... company data
    {47234, 50230, 20},     // reserved text
    {47490, 50250, 256},    // remarks
};

// Tables of 14 entries that have 15 now: the new last entry keeps its default.
struct Table {
    int from, to, entrySize;
};
constexpr Table kTables[] = {
    {10852, 11610, 33}, {11314, 12105, 171}, {14005, 14967, 33}, {14467, 15462, 9},
    {14593, 15597, 9},  {14719, 15732, 9},   {14845, 15867, 9},  {14971, 16002, 9},
};
constexpr int kOldEntries = 14;

constexpr int kOldSiteTable = 43772;
constexpr int kSiteTables[2] = {44875, 46457};
constexpr int kSiteRowSize = 98;
constexpr int kOldWeighingOrder = 45256;
constexpr int kWeighingOrder = 48039;

}  // namespace

QString ConvertedName(const QString& name)
{
    return name + QStringLiteral("conv");
}

QString OldLayoutQuestion()
{
    return QString::fromUtf8(
        "このファイルは古いファイル形式だと思われます。現在の形式に変換しますか？\r"
        "(変換後のファイル名は”ファイル名+conv”となります。)");
}

QString ConvertOnRequest(const QString& name)
{
    const QString converted = ConvertedName(name);
    if (!CheckMixtureNameLength(converted) || MessageDlg(OldLayoutQuestion(), MsgType::Warning, mbYesNo) != mrYes ||
        !ConfirmReplaceMixture(converted, QString()))
        return QString();
    TConvert().Convert(name);
    return converted;
}

TConvert::TConvert(QObject* owner) : QObject(owner)
{
    std::memset(&Data, 0, sizeof Data);
}

void TConvert::ReadOld(const QString& name)
{
    if (!FileLookup::IsPlainName(name))
        return;
    const QString path = FileLookup::Resolve(QStringLiteral("."), name + QStringLiteral(".Goz"));
    if (!QFileInfo::exists(path))
        return;
    QFile f(path);
    const QString shown = QFileInfo(path).fileName();
    if (!f.open(QIODevice::ReadOnly))
        throw EInOutError(QString::fromUtf8("ファイル %1 を読み込めませんでした。\n%2").arg(shown, f.errorString()));
    const QByteArray bytes = f.read(kOldGozaiSize);
    if (bytes.size() < kOldGozaiSize)
        throw EInOutError(
            QString::fromUtf8(
                "ファイル %1 を読み込めませんでした。\n古い形式の混合物のファイルとして短すぎます（%2 バイト）。")
                .arg(shown)
                .arg(bytes.size()));
    std::memcpy(&Data, bytes.constData(), sizeof Data);
}

void TConvert::CopyInto(const OldGozaiRecord& old, TGozai& target)
{
    const auto* from = reinterpret_cast<const uint8_t*>(&old);
    auto* to = reinterpret_cast<uint8_t*>(&target.Data);
    auto copy = [&](int f, int t, int n) { std::memcpy(to + t, from + f, size_t(n)); };

    for (const Move& m : kMoves)
        copy(m.from, m.to, m.length);
    for (const Table& t : kTables)
        copy(t.from, t.to, t.entrySize * kOldEntries);

    // Old rows 0-10 stay, 11-13 move down one; the new row 11 stays empty.
    // Both site tables start from the one old table.
    for (int table : kSiteTables) {
        copy(kOldSiteTable, table, 11 * kSiteRowSize);
        copy(kOldSiteTable + 11 * kSiteRowSize, table + 12 * kSiteRowSize, 3 * kSiteRowSize);
        copy(kOldSiteTable + 1372, table + 1470, 78 + 26 + 4 + 4);
    }
    // Weighing order: the new entry 12 keeps its default.
    copy(kOldWeighingOrder, kWeighingOrder, 12 * 4);
    copy(kOldWeighingOrder + 12 * 4, kWeighingOrder + 13 * 4, 2 * 4);

    target.Data.MixtureName.Set(ConvertedName(old.MixtureName.Str()));
}

void TConvert::Convert(const QString& name)
{
    const QString path = FileLookup::Resolve(QStringLiteral("."), name + QStringLiteral(".Goz"));
    // Converting nothing would only leave a file of defaults behind.
    if (!FileLookup::IsPlainName(name) || !QFileInfo::exists(path))
        throw EInOutError(QString::fromUtf8("ファイル %1 が見つかりません。").arg(name + QStringLiteral(".Goz")));
    ReadOld(name);
    const auto gozai = std::make_unique<TGozai>(this);
    gozai->New();
    CopyInto(Data, *gozai);
    gozai->Save(ConvertedName(name));
}
