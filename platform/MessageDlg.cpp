/*
 * Routes every message box and beep through process-wide state, so that each message is either
 * scripted for a test, answered by the installed handler, or logged with a safe default.
 * MessageDlg first asks PassOnce, which drops an OK-only notice already told while a WarnOnceScope
 * is open and no WarnOncePause is. PassOnce also decides whether a beep held back by MessageBeep
 * is sounded. In scripted mode every request is recorded and answered from the queue, front first,
 * and beeps are counted instead of sounded.
 */
#include "platform/MessageDlg.h"

#include <QDebug>
#include <QSet>
#include <deque>

namespace {

// The answer when nobody answers: Cancel when offered, else No, else OK, so an unanswered question
// never confirms. For example, mbYesNoCancel gives mrCancel.
int SafeDefault(MsgButtons buttons)
{
    if (buttons & mbCancel)
        return mrCancel;
    if (buttons & mbNo)
        return mrNo;
    return mrOk;
}

struct Script {
    bool enabled = false;
    bool passOn = false;
    std::deque<int> answers;
    QList<MessageRequest> shown;
    // unanswered counts messages that found the queue empty; beeps counts beeps made while
    // scripting is enabled.
    int unanswered = 0;
    int beeps = 0;
};

Script& S()
{
    static Script s;
    return s;
}

MessageHandler& Handler()
{
    static MessageHandler h;
    return h;
}

std::function<void()>& Beep()
{
    static std::function<void()> b;
    return b;
}

// The notices told while a WarnOnceScope lives, and a beep held back until
// the message it announces is known to be shown.
struct Once {
    int depth = 0;
    int paused = 0;
    QSet<QString> told;
    QString lastInPause;
    bool beepHeld = false;
    bool Active() const { return depth > 0 && paused == 0; }
};

Once& O()
{
    static Once o;
    return o;
}

void SoundBeep()
{
    if (S().enabled) {
        ++S().beeps;
        return;
    }
    if (Beep())
        Beep()();
}

// False when the notice was told already in this scope; a beep held for it
// sounds only with a notice that is shown.
bool PassOnce(const QString& text, MsgButtons buttons)
{
    Once& o = O();
    // While paused, only the latest OK-only text is kept, so the end of the pause marks just that
    // one as told.
    if (o.depth > 0 && o.paused > 0 && buttons == mbOK)
        o.lastInPause = text;
    if (!o.Active())
        return true;
    // Only OK-only notices are deduplicated; a question is always shown, since its answer matters.
    const bool repeated = buttons == mbOK && o.told.contains(text);
    if (buttons == mbOK)
        o.told.insert(text);
    // A held beep sounds only when the notice after it is shown; a repeated notice drops its beep
    // with it.
    if (o.beepHeld && !repeated)
        SoundBeep();
    o.beepHeld = false;
    return !repeated;
}

}  // namespace

WarnOnceScope::WarnOnceScope()
{
    ++O().depth;
}

WarnOnceScope::~WarnOnceScope()
{
    Once& o = O();
    if (--o.depth > 0)
        return;
    // A beep with no message after it is still heard.
    if (o.beepHeld)
        SoundBeep();
    // The outermost scope clears everything, so texts told in one command are shown again in the
    // next.
    o = Once{};
}

WarnOncePause::WarnOncePause()
{
    Once& o = O();
    // Once paused, PassOnce no longer releases held beeps, so a beep held from before the pause is
    // sounded here rather than left waiting.
    if (o.beepHeld)
        SoundBeep();
    o.beepHeld = false;
    ++o.paused;
}

WarnOncePause::~WarnOncePause()
{
    Once& o = O();
    // Only the outermost pause records its last notice; an inner pause ends here.
    if (--o.paused > 0 || o.lastInPause.isEmpty())
        return;
    o.told.insert(o.lastInPause);
    o.lastInPause.clear();
}

int DefaultAnswer(const MessageRequest& r)
{
    // A named default that is not among the box's buttons is ignored. For example, defaultButton
    // mbNo with buttons mbOK gives mbOK, hence mrOk.
    const MsgButtons named = r.defaultButton & r.buttons;
    const MsgButtons button = named               ? named
                              : r.buttons & mbYes ? mbYes
                              : r.buttons & mbOK  ? mbOK
                              : r.buttons & mbNo  ? mbNo
                                                  : mbCancel;
    if (button & mbYes)
        return mrYes;
    if (button & mbOK)
        return mrOk;
    if (button & mbNo)
        return mrNo;
    return mrCancel;
}

int MessageDlg(const QString& text, MsgType type, MsgButtons buttons, const QString& caption, MsgButtons defaultButton)
{
    // A suppressed repeat answers mrOk, the only button such a notice has.
    if (!PassOnce(text, buttons))
        return mrOk;
    MessageRequest r{text, caption, type, buttons, defaultButton};
    Script& s = S();
    if (s.enabled) {
        s.shown.append(r);
        // The request is recorded before the handler answers; without a handler the queue answers
        // instead.
        if (s.passOn && Handler())
            return Handler()(r);
        if (s.answers.empty()) {
            ++s.unanswered;
            return SafeDefault(buttons);
        }
        const int a = s.answers.front();
        s.answers.pop_front();
        return a;
    }
    if (Handler())
        return Handler()(r);
    qWarning().noquote() << "message:" << text;
    return SafeDefault(buttons);
}

void ShowWarning(const QString& text, const QString& caption)
{
    MessageDlg(text, MsgType::Warning, mbOK, caption);
}

bool AskYesNo(const QString& text, const QString& caption, MsgType type)
{
    return MessageDlg(text, type, mbYesNo, caption) == mrYes;
}

bool AskBeforeErasing(const QString& text, const QString& caption, MsgType type)
{
    return MessageDlg(text, type, mbYesNo, caption, mbNo) == mrYes;
}

void MessageBeep()
{
    if (O().Active()) {
        O().beepHeld = true;
        return;
    }
    SoundBeep();
}

void SetMessageHandler(MessageHandler handler)
{
    Handler() = std::move(handler);
}
void SetBeepHandler(std::function<void()> handler)
{
    Beep() = std::move(handler);
}

namespace MessageScript {
void Enable()
{
    S().enabled = true;
}
void PassOn()
{
    S().passOn = true;
}
void Queue(int answer)
{
    S().answers.push_back(answer);
}
void Reset()
{
    const bool enabled = S().enabled;
    // Clears the queue, the record, the counters and PassOn, but keeps scripting enabled.
    S() = Script{};
    S().enabled = enabled;
}
const QList<MessageRequest>& Shown()
{
    return S().shown;
}
QStringList ShownTexts()
{
    QStringList t;
    for (const auto& r : S().shown)
        t << r.text;
    return t;
}
int Unanswered()
{
    return S().unanswered;
}
int Beeps()
{
    return S().beeps;
}
}  // namespace MessageScript
