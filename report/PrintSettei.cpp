/*
 * Keeps the print window's settings as a fixed 144-byte record, copied byte for byte between the
 * struct and the file. Loading and saving both find the file through the same path lookup. Loading
 * reads the whole record into a buffer before changing anything, brings the offsets within the
 * bound and selects the saved printer. Saving overlays the record on the first 144 bytes of
 * whatever the file already holds. Typed offsets are checked separately, and a bad entry throws
 * before it reaches the record.
 */
#include "report/PrintSettei.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "foundation/Conv.h"
#include "foundation/EntryForm.h"
#include "platform/Errors.h"
#include "platform/FileLookup.h"
#include "platform/Printer.h"
#include "platform/SaveFile.h"

namespace {

QString SetteiPath()
{
    // Both load and save call this, so they always address the same file.
    return FileLookup::Resolve(QDir::currentPath(), QString::fromLatin1(kPrintSetteiFileName));
}

QString ReadFailure()
{
    return QString::fromUtf8("%1 を読み込めませんでした").arg(QString::fromLatin1(kPrintSetteiFileName));
}

}  // namespace

TPrintSettei::TPrintSettei(QObject* owner) : QObject(owner) {}

double BoundedPrintOffset(double mm)
{
    // std::clamp returns NaN unchanged, so NaN has to be caught first; otherwise 450 becomes 300
    // and -450 becomes -300.
    if (std::isnan(mm))
        return 0;
    return std::clamp(mm, -kMaxPrintOffsetMm, kMaxPrintOffsetMm);
}

double TypedPrintOffset(const QString& text, const QString& boxName)
{
    // A box that is empty or holds only spaces counts as no offset, not as an error.
    if (text.trimmed().isEmpty())
        return 0;
    double mm = 0;
    // The negated range test also rejects NaN. "12.5" gives 12.5, while "-1" or "301" throws with
    // the box's name.
    if (!EntryAccepted(EntryForm::PlainNumber, text) || !TryStrToFloat(text, mm) ||
        !(mm >= 0 && mm <= kMaxPrintOffsetMm))
        throw AppError(QString::fromUtf8("オフセット「%1」は 0 から %2 mm の範囲で入力してください")
                           .arg(boxName)
                           .arg(kMaxPrintOffsetMm));
    return mm;
}

void ClearPrintSettei(TPrintSettei& settei)
{
    // Printer and font names are left as they are.
    settei.Data.OffsetRight = kDefaultOffsetRightMm;
    settei.Data.OffsetDown = kDefaultOffsetDownMm;
}

void LoadPrintSettei(TPrintSettei& settei)
{
    const QString path = SetteiPath();
    if (!QFile::exists(path))
        return;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw EInOutError(ReadFailure());
    // Nothing is copied until the full 144 bytes are present, so a short file leaves Data and the
    // printer untouched.
    const QByteArray bytes = f.read(kPrintSetteiSize);
    if (bytes.size() < kPrintSetteiSize)
        throw EInOutError(ReadFailure());
    std::memcpy(&settei.Data, bytes.constData(), kPrintSetteiSize);
    // The raw bytes can hold any double, NaN included, so each offset is bounded after the copy.
    settei.Data.OffsetRight = BoundedPrintOffset(settei.Data.OffsetRight);
    settei.Data.OffsetDown = BoundedPrintOffset(settei.Data.OffsetDown);
    TPrinter& printer = Printer();
    const int index = printer.IndexOf(settei.Data.PrinterName.Str());
    // A saved printer that is no longer listed gives a negative index, and the default printer is
    // chosen instead.
    printer.SetPrinterIndex(index >= 0 ? index : printer.DefaultIndex());
}

void SavePrintSettei(const TPrintSettei& settei)
{
    const QString path = SetteiPath();
    // A longer file keeps what follows the record.
    QByteArray bytes;
    // The existing content is read first so that bytes after the record survive the overwrite.
    if (QFile::exists(path)) {
        QFile old(path);
        if (!old.open(QIODevice::ReadOnly))
            throw EInOutError(ReadFailure());
        bytes = old.readAll();
    }
    // A missing or shorter file is grown to the record's size; the memcpy below then fills all 144
    // bytes.
    if (bytes.size() < kPrintSetteiSize)
        bytes.resize(kPrintSetteiSize);
    std::memcpy(bytes.data(), &settei.Data, kPrintSetteiSize);
    SaveWholeFile(path, bytes);
}
