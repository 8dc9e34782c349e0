#pragma once
#include <QObject>
#include <QString>

#include "platform/ShortString.h"

// The print window's printer, report font and offsets, kept in
// "PrintSettei.Dat" in the data folder. The file is the record below written
// whole: no header, no version.

#pragma pack(push, 1)
struct PrintSetteiRecord {
    double OffsetRight;  // mm, "右へ"
    double OffsetDown;   // mm, "下へ"
    ShortString<63> PrinterName;
    ShortString<63> ReportFontName;
};
#pragma pack(pop)

inline constexpr int kPrintSetteiSize = 144;
static_assert(sizeof(PrintSetteiRecord) == kPrintSetteiSize);
static_assert(offsetof(PrintSetteiRecord, OffsetDown) == 8);
static_assert(offsetof(PrintSetteiRecord, PrinterName) == 16);
static_assert(offsetof(PrintSetteiRecord, ReportFontName) == 80);

inline constexpr const char* kPrintSetteiFileName = "PrintSettei.Dat";

// Offsets of a print without saved settings: the page frame's corner
// (2.5, 2.0) cm lands where the page model puts it, so the whole sheet,
// title included, is on the paper.
inline constexpr double kDefaultOffsetRightMm = 25;
inline constexpr double kDefaultOffsetDownMm = 20;

// Owned by the print window.
class TPrintSettei : public QObject {
    Q_OBJECT
public:
    explicit TPrintSettei(QObject* owner = nullptr);
    PrintSetteiRecord Data{};
};

// An offset moves the whole A4 page on the sheet: beyond the sheet's long
// side nothing of the page is left on the paper, and far beyond it the pixel
// arithmetic of the drawing overflows. Offsets read from the file or typed
// are kept within this many millimetres either way.
inline constexpr double kMaxPrintOffsetMm = 300;
// The offset within the bound; a value that is not a number is 0.
double BoundedPrintOffset(double mm);
// The offset typed into the box named boxName, in mm; a blank box is 0. A
// text that is no plain number ("1,5" would be read as 0), a negative one
// (the page's corner would leave the paper) or one beyond the bound throws
// AppError with a message naming the box and the range, so the command does
// not run.
double TypedPrintOffset(const QString& text, const QString& boxName);

// Offsets back to their defaults; the names stay.
void ClearPrintSettei(TPrintSettei& settei);
// Reads "PrintSettei.Dat" of the current directory when it exists and makes
// the saved printer current (the system's default when it is not listed).
// Offsets beyond the bound, or not numbers, are brought within it.
// The whole record is read before anything changes: a short or unreadable
// file throws EInOutError and leaves the settings and the printer as they
// were. No file: nothing changes.
void LoadPrintSettei(TPrintSettei& settei);
// Writes the record over the first 144 bytes of the file (created when
// missing); whatever a longer file holds after them stays. Throws
// EInOutError when the file cannot be written.
void SavePrintSettei(const TPrintSettei& settei);
