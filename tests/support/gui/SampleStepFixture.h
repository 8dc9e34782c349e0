/*
 * A step-window fixture over the sample mixture. After the base setup it writes value1 as false
 * and fills the mixture's data. Its saved-file helpers fix the file name to Name() + ".Goz" in the
 * data folder.
 */
#pragma once
#include <QFile>
#include <QString>

#include "foundation/Conv.h"
#include "tests/support/MixtureSamples.h"
#include "tests/support/gui/StepWindowFixture.h"

// A step window over the sample mixture "密粒13再生" (value1 off).
template <class Form>
class SampleStepFixture : public StepWindowFixture<Form> {
protected:
    void SetUp() override
    {
        StepWindowFixture<Form>::SetUp();
        WriteRegString("value1", "false");
        MixtureSamples::FillSampleMixture(this->mixture.Data);
    }
    static QString Name() { return QString::fromUtf8("密粒13再生"); }
    GozaiRecord SavedFile() { return StepWindowFixture<Form>::SavedFile(Name()); }
    bool Saved() const { return QFile::exists(this->DataFile(Name() + ".Goz")); }
};
