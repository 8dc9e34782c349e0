#pragma once
#include <QAbstractButton>
#include <QString>
#include <functional>
#include <gtest/gtest.h>

#include "data/Gozai.h"
#include "tests/support/TestEnv.h"
#include "tests/support/gui/Child.h"
#include "tests/support/gui/WhenModal.h"

class QWidget;

// A step window of the data-entry sequence under test: the live record is a
// sample mixture, the window is shown modally as the sequence shows it, and
// the saved ".Goz" file can be read back.
class StepFixture : public TestEnv {
protected:
    void SetUp() override;
    void TearDown() override;
    // Shows `window` modally, runs `act` in it and returns its answer.
    int Run(QWidget* window, std::function<void()> act);
    void Click(QWidget* window, const char* name) { Child<QAbstractButton>(window, name)->click(); }
    bool Saved() const;
    // The saved file as a record.
    GozaiRecord SavedFile();

    TGozai mixture;
};
