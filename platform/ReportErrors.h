#pragma once
#include <utility>

#include "platform/Errors.h"
#include "platform/MessageDlg.h"

// Runs one command of a window: an AppError ends the command with its message
// shown, as the platform would. Returns false when the command was ended so.
template <class F>
bool ReportErrors(F&& command)
{
    try {
        std::forward<F>(command)();
        return true;
    } catch (const AppError& e) {
        ShowWarning(e.Message());
        return false;
    }
}
