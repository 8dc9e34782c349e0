#pragma once
#include <functional>

class QWidget;

// Runs `answer` on the next modal window once it is open (a test failure
// when none opens), so a test can drive a dialog its click brings up.
void WhenModal(std::function<void(QWidget*)> answer);
