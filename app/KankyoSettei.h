#pragma once
#include <QString>
#include <QStringList>
#include <optional>
#include <span>

// The settings the settings dialog edits: one row per value, with the control
// that shows it and the default written when it reads empty. The dialog, the
// defaults and the tests all work from this one table.
enum class SettingKind {
    Text,        // an edit, stored as typed
    DataFolder,  // an edit, stored with a trailing separator
    Check,       // a check box, "true" / "false"
    CheckUpper,  // a check box, "TRUE" / "FALSE"
    UpDownText,  // the edit of an up-down control, "1" when empty
    Colour,      // a colour swatch, the colour as a decimal integer
    MonthHide,   // two check boxes: "true", "false" or "FULLDATE"
    Radio,       // a radio group, the item index as text
};

struct SettingItem {
    const char* name;     // value of the settings store
    const char* control;  // the dialog's control (the first of a pair)
    SettingKind kind;
    const char* defaultValue;  // null: no default; the data folder's is computed
};

std::span<const SettingItem> KankyoSettings();

// The current directory with a trailing separator.
QString CurrentDirWithSeparator();
// The default of one setting, when it has one.
std::optional<QString> DefaultSettingValue(const SettingItem& item);

// Writes the default of every setting that has one and reads empty: the
// data folder (the current directory with a trailing separator), the
// calculation switches, the chart colours, the cover's month switch and the
// selection window at start-up.
void EnsureDefaultSettings();

// ---- the settings file (*.vmz) ----
// One value per line in a fixed order, CP932, lines ended by CR LF.
inline constexpr int kSettingsFileLines = 27;
const QStringList& SettingsFileOrder();

// Writes the values in the file's order, replacing the file. Throws
// EInOutError when it cannot be written.
void ExportSettingsFile(const QString& fileName);
// Reads the file and writes line n into value n, for as many lines as the
// file has (at most 27). A file that is empty, cut off or does not look like a
// settings file throws EInOutError and changes no setting. A data folder this
// computer cannot keep files in (one of another computer, say) is not taken:
// the data stay where they are, and the folder is returned (nothing when the
// file's folder was taken or it has none).
std::optional<QString> ImportSettingsFile(const QString& fileName);
