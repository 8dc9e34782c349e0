#pragma once
#include <functional>

class QWidget;

// Runs `answer` on the next modal window once it is open (a test failure
// when none opens).
void WhenModal(std::function<void(QWidget*)> answer);
