#pragma once
#include <gtest/gtest.h>
#include <QByteArray>
#include <QPushButton>
#include <QString>
#include <cstring>
#include <functional>

#include "data/Gozai.h"
#include "tests/support/GozaiBuilder.h"
#include "tests/support/TestEnv.h"
#include "tests/support/gui/Child.h"
#include "tests/support/gui/WhenModal.h"

// A step window of the data-entry sequence under test: the live record is
// `mixture`, `f` the window (freed after the test).
template <class Form>
class StepWindowFixture : public TestEnv {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        Gozai = &mixture;
    }
    void TearDown() override
    {
        delete f;
        Gozai = nullptr;
        TestEnv::TearDown();
    }
    // Shows the window modally, runs `act` in it and returns its answer.
    int Run(std::function<void()> act)
    {
        WhenModalIs(f, std::move(act));
        return f->exec();
    }
    void Click(const char* name) { Child<QPushButton>(f, name)->click(); }
    // The mixture file `name` + ".Goz" of the data folder as a record.
    GozaiRecord SavedFile(const QString& name)
    {
        GozaiRecord r;
        const QByteArray bytes = GozaiBuilder::ReadFile(DataFile(name + ".Goz"));
        EXPECT_EQ(bytes.size(), int(sizeof r));
        std::memcpy(&r, bytes.constData(), qMin(bytes.size(), qsizetype(sizeof r)));
        return r;
    }
    TGozai mixture;
    Form* f = nullptr;
};
