#include "platform/MessageDlg.h"

#include <QDebug>
#include <deque>

namespace {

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
    std::deque<int> answers;
    QList<MessageRequest> shown;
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

}  // namespace

int MessageDlg(const QString& text, MsgType type, MsgButtons buttons, const QString& caption)
{
    MessageRequest r{text, caption, type, buttons};
    Script& s = S();
    if (s.enabled) {
        s.shown.append(r);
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

void MessageBeep()
{
    if (S().enabled) {
        ++S().beeps;
        return;
    }
    if (Beep())
        Beep()();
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
void Queue(int answer)
{
    S().answers.push_back(answer);
}
void Reset()
{
    const bool enabled = S().enabled;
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
