#pragma once
#include <QString>
#include <QStringList>
#include <functional>

// The program's message boxes. Core code asks through MessageDlg; the window
// library installs the real dialog at start-up, and tests answer in advance so
// that no test ever waits on a dialog.

enum class MsgType { Warning, Error, Information, Confirmation, Custom };

enum MsgButton : unsigned {
    mbYes = 1u << 0,
    mbNo = 1u << 1,
    mbOK = 1u << 2,
    mbCancel = 1u << 3,
};
using MsgButtons = unsigned;
inline constexpr MsgButtons mbOKOnly = mbOK;
inline constexpr MsgButtons mbYesNo = mbYes | mbNo;
inline constexpr MsgButtons mbYesNoCancel = mbYes | mbNo | mbCancel;
inline constexpr MsgButtons mbOKCancel = mbOK | mbCancel;

// Modal results with the values the program compares against.
enum ModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
};

struct MessageRequest {
    QString text;
    QString caption;
    MsgType type = MsgType::Warning;
    MsgButtons buttons = mbOK;
    // The button Enter presses; 0 leaves the box's usual one (はい, else OK).
    MsgButtons defaultButton = 0;
};

// The modal result of the button Enter presses in the box of `r`.
int DefaultAnswer(const MessageRequest& r);

using MessageHandler = std::function<int(const MessageRequest&)>;

int MessageDlg(const QString& text, MsgType type, MsgButtons buttons, const QString& caption = {},
               MsgButtons defaultButton = 0);
// Shorthands: a warning with OK, and a Yes/No question answering true for Yes.
void ShowWarning(const QString& text, const QString& caption = {});
bool AskYesNo(const QString& text, const QString& caption = {}, MsgType type = MsgType::Confirmation);
// A Yes/No question whose Yes erases or replaces what the user made (a
// deletion, an overwrite, values cleared or put back): No is the default
// button, so Enter keeps the work. True for Yes.
bool AskBeforeErasing(const QString& text, const QString& caption = {}, MsgType type = MsgType::Confirmation);
void MessageBeep();

// While one lives (scopes nest), a notice with OK only whose text has
// already been told in that time is not shown again, nor the beep before it:
// one command tells the user one thing once, however many of its steps meet
// the same fault.
class WarnOnceScope {
public:
    WarnOnceScope();
    ~WarnOnceScope();
    WarnOnceScope(const WarnOnceScope&) = delete;
    WarnOnceScope& operator=(const WarnOnceScope&) = delete;
};

// Within a WarnOnceScope, while the user works in a window of the command's
// own: every notice is shown, since the user acts between them, and only
// the last one counts as told once the pause ends.
class WarnOncePause {
public:
    WarnOncePause();
    ~WarnOncePause();
    WarnOncePause(const WarnOncePause&) = delete;
    WarnOncePause& operator=(const WarnOncePause&) = delete;
};

void SetMessageHandler(MessageHandler handler);
void SetBeepHandler(std::function<void()> handler);

// Scripted answers for tests: each message takes the next queued answer; a
// message with no answer queued is recorded and answered with its safe default
// (OK for a notice, No or Cancel for a question). Shown() keeps every request
// as asked, its default button too (DefaultAnswer).
namespace MessageScript {
void Enable();
// Until the next Reset, each message is recorded and then shown by the
// installed handler (a test that answers the real box).
void PassOn();
void Queue(int answer);
void Reset();
const QList<MessageRequest>& Shown();
QStringList ShownTexts();
int Unanswered();
int Beeps();
}  // namespace MessageScript
