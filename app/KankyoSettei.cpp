/*
 * Keeps the table of settings the dialog edits, fills settings that read empty with their
 * defaults, and moves settings to and from a settings file. The file holds one CP932 line per name
 * of SettingsFileOrder. FindSetting ties each name to its table row, so FitsSetting can judge the
 * line by that row's kind. Import checks every line before writing any. It then writes them in
 * order, holding back only a data folder that cannot be used.
 */
#include "app/KankyoSettei.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "foundation/Conv.h"
#include "foundation/DataFolder.h"
#include "platform/Cp932.h"
#include "platform/Errors.h"
#include "platform/SaveFile.h"

using namespace Qt::StringLiterals;

namespace {

// Tab by tab, as the dialog shows them.
constexpr SettingItem kSettings[] = {
    // 保存場所
    {"HaigoDataPath", "Edit12", SettingKind::DataFolder, nullptr},
    {"OpeningScreenPath", "Edit4", SettingKind::Text, nullptr},
    // 会社情報
    {"LicName", "Edit5", SettingKind::Text, nullptr},
    {"LicJigyosyo", "Edit6", SettingKind::Text, nullptr},
    {"LicAddr1", "Edit7", SettingKind::Text, nullptr},
    {"LicAddr2", "Edit8", SettingKind::Text, nullptr},
    {"LicTel", "Edit9", SettingKind::Text, nullptr},
    {"LicFax", "Edit10", SettingKind::Text, nullptr},
    // 計算
    {"value1", "CheckBox1", SettingKind::Check, "false"},
    {"value2", "value2", SettingKind::UpDownText, "1"},
    {"KaisituKetaCheck", "CheckBox2", SettingKind::Check, "false"},
    {"Prn_HaigoVKetaFloat1", "CheckBox4", SettingKind::Check, "true"},
    {"MrsLineIsRag", "CheckBox5", SettingKind::Check, "false"},
    {"MrsLineIsRag2", "CheckBox8", SettingKind::Check, nullptr},
    {"MrsKyotsuhaniKeta", "CheckBox11", SettingKind::Check, "true"},
    {"MrsKyotsuhaniHyouji", "CheckBox12", SettingKind::Check, nullptr},
    {"RoundON", "CheckBox14", SettingKind::CheckUpper, "false"},
    // 印刷
    {"GraphColor", "Edit1", SettingKind::Colour, "65535"},
    {"GraphColorMrs", "Edit2", SettingKind::Colour, "65535"},
    {"GraphColorMrsRange", "Edit3", SettingKind::Colour, "32768"},  // green
    {"KikakuPenWidth", "Edit14", SettingKind::Text, nullptr},
    {"KagamiMonthHide", "CheckBox9", SettingKind::MonthHide, "false"},
    {"Prn_SbyFGrphHide", "CheckBox3", SettingKind::Check, "false"},
    {"VerSionVisible", "CheckBox10", SettingKind::Check, nullptr},
    {"PMA_Saiyomitudo", "CheckBox7", SettingKind::Check, nullptr},
    {"KagamiLogoPath", "Edit11", SettingKind::Text, nullptr},
    // その他
    {"FormKotuSentakuShow", "CheckBox6", SettingKind::Check, "true"},
    {"HinkanDataMRyudoIsHaigoPlantMRyudo", "CheckBox13", SettingKind::Check, nullptr},
    {"GozaiDefUpdateSelect", "RadioGroup1", SettingKind::Radio, nullptr},
    {"MrsDataUpdateSelect", "RadioGroup2", SettingKind::Radio, nullptr},
};

// Matches case-insensitively, so the file order's PMA_SaiyoMitudo finds the table's
// PMA_Saiyomitudo; null when the name has no row.
const SettingItem* FindSetting(const QString& name)
{
    for (const SettingItem& item : kSettings)
        if (name.compare(QLatin1String(item.name), Qt::CaseInsensitive) == 0)
            return &item;
    return nullptr;
}

bool IsInteger(const QString& s)
{
    int32_t v = 0;
    return TryStrToInt(s, v);
}

bool HasControlCharacters(const QString& s)
{
    // Tab is the only character below 0x20 a line may hold; CR endings are chopped before this
    // check, so only a stray CR inside a line fails.
    for (QChar c : s)
        if (c.unicode() < 0x20 && c != '\t')
            return true;
    return s.contains(QChar::ReplacementCharacter);
}

// Whether a line of a settings file is a value its setting can hold; a line
// that is not is the sign of a damaged file or of some other file entirely.
bool FitsSetting(const SettingItem& item, const QString& line)
{
    if (HasControlCharacters(line))
        return false;
    // An empty line fits every kind, since a value never set is exported as an empty line.
    if (line.isEmpty())
        return true;
    // Words compare case-insensitively, so a CheckUpper "TRUE" or a MonthHide "fulldate" passes.
    const auto is = [&](const char* word) { return line.compare(QLatin1String(word), Qt::CaseInsensitive) == 0; };
    switch (item.kind) {
    case SettingKind::Check:
    case SettingKind::CheckUpper: return is("true") || is("false");
    case SettingKind::MonthHide: return is("true") || is("false") || is("FULLDATE");
    case SettingKind::UpDownText:
    case SettingKind::Colour:
    case SettingKind::Radio: return IsInteger(line);
    case SettingKind::Text:
    case SettingKind::DataFolder: return true;
    }
    return false;
}

QString Shown(const QString& fileName)
{
    return QDir::toNativeSeparators(fileName);
}

}  // namespace

std::span<const SettingItem> KankyoSettings()
{
    return kSettings;
}

QString CurrentDirWithSeparator()
{
    return WithTrailingSeparator(QDir::toNativeSeparators(QDir::currentPath()));
}

std::optional<QString> DefaultSettingValue(const SettingItem& item)
{
    // The data folder's default follows the current directory at each call, not the table.
    if (item.kind == SettingKind::DataFolder)
        return CurrentDirWithSeparator();
    if (!item.defaultValue)
        return std::nullopt;
    return QString::fromLatin1(item.defaultValue);
}

void EnsureDefaultSettings()
{
    // Written together: the first start writes the settings file once.
    QList<std::pair<QString, QString>> missing;
    for (const SettingItem& item : kSettings) {
        const QString name = QString::fromLatin1(item.name);
        // A setting stored as empty counts as missing and gets its default; one without a default
        // stays empty.
        if (!ReadRegString(name).isEmpty())
            continue;
        if (const std::optional<QString> value = DefaultSettingValue(item))
            missing.append({name, *value});
    }
    WriteRegStrings(missing);
}

// ---- the settings file ----

const QStringList& SettingsFileOrder()
{
    // Line n of the file is order[n]; the 27 names match kSettingsFileLines. RoundON,
    // KikakuPenWidth and MrsDataUpdateSelect are in the table but not here, so the file neither
    // saves nor restores them.
    static const QStringList order = {
        "value1",
        "value2",
        "HaigoDataPath",
        "OpeningScreenPath",
        "KagamiLogoPath",
        "KaisituKetaCheck",
        "Prn_SbyFGrphHide",
        "Prn_HaigoVKetaFloat1",
        "MrsLineIsRag",
        "MrsLineIsRag2",
        "KagamiMonthHide",
        "LicName",
        "LicJigyosyo",
        "LicAddr1",
        "LicAddr2",
        "LicTel",
        "LicFax",
        "GraphColor",
        "GraphColorMrs",
        "GraphColorMrsRange",
        "FormKotuSentakuShow",
        "PMA_SaiyoMitudo",
        "GozaiDefUpdateSelect",
        "VerSionVisible",
        "MrsKyotsuhaniKeta",
        "MrsKyotsuhaniHyouji",
        "HinkanDataMRyudoIsHaigoPlantMRyudo",
    };
    return order;
}

void ExportSettingsFile(const QString& fileName)
{
    QByteArray bytes;
    for (const QString& name : SettingsFileOrder())
        bytes += Cp932::Encode(ReadRegString(name)).bytes + "\r\n";
    SaveWholeFile(fileName, bytes);
}

std::optional<QString> ImportSettingsFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError(u"環境設定ファイル「%1」を開けません。"_s.arg(Shown(fileName)));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw EInOutError(u"環境設定ファイル「%1」を読み込めません。"_s.arg(Shown(fileName)));
    if (bytes.isEmpty())
        throw EInOutError(u"環境設定ファイル「%1」には設定がありません。"_s.arg(Shown(fileName)));
    const QString damaged =
        u"環境設定ファイル「%1」が壊れているか、環境設定ファイルではありません。"_s.arg(Shown(fileName));
    // A NUL byte marks the file as not a settings file, checked on the raw bytes.
    if (bytes.contains('\0'))
        throw EInOutError(damaged);

    // Example: bytes 1 CR LF x CR LF split into 1 CR, x CR and an empty last part; that part is
    // dropped and the CRs chopped, leaving 1 and x.
    QStringList lines = Cp932::Decode(bytes).split('\n');
    const bool endsWithBreak = lines.last().isEmpty();
    if (endsWithBreak)
        lines.removeLast();
    for (QString& line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    // Older versions wrote fewer lines, always ended by a line break; a shorter
    // file without one was cut off while being written.
    if (lines.size() < kSettingsFileLines && !endsWithBreak)
        throw EInOutError(damaged);
    // Lines past the 27th are ignored; a shorter file updates only the settings of its lines, the
    // rest keep their values.
    const int count = std::min<int>(int(lines.size()), kSettingsFileLines);
    const QStringList& order = SettingsFileOrder();
    // All lines are checked before any is written, so one bad line leaves every setting unchanged;
    // the lookup is never null because each order name has a table row.
    for (int i = 0; i < count; ++i)
        if (!FitsSetting(*FindSetting(order[i]), lines[i]))
            throw EInOutError(damaged);
    std::optional<QString> refusedFolder;
    for (int i = 0; i < count; ++i) {
        // A data folder line equal to the stored value is always written; any other is taken only
        // as an absolute, existing folder that accepts files. An empty or relative line is held
        // back while later lines are still written.
        if (order[i] == u"HaigoDataPath"_s && lines[i] != ReadRegString(order[i]) &&
            !(QDir::isAbsolutePath(lines[i]) && QFileInfo(lines[i]).isDir() && FolderAcceptsFiles(lines[i]))) {
            refusedFolder = lines[i];
            continue;
        }
        WriteRegString(order[i], lines[i]);
    }
    return refusedFolder;
}
