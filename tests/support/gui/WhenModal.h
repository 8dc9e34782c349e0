#pragma once
#include <functional>

class QWidget;

// Runs `answer` on the next modal window once it is open (a test failure
// when none opens), so a test can drive a dialog its click brings up.
void WhenModal(std::function<void(QWidget*)> answer);

// Runs `answer` once `window` has become the active modal window, however
// many other modal windows come before it (a test failure when it never does).
void WhenModalIs(QWidget* window, std::function<void()> answer);
