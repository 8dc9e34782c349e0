#pragma once
#include <functional>

class QWidget;

// Runs `answer` once `window` has become the active modal window, however
// many other modal windows come before it; a test failure when it never does
// while the event loop runs on.
void AnswerWhenModal(QWidget* window, std::function<void()> answer);

// Runs `answer` on the next modal window of any kind once it is open.
void AnswerNextModal(std::function<void(QWidget*)> answer);
