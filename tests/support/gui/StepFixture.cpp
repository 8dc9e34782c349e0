/*
 * Points the live record at a sample mixture for each test and clears the pointer afterwards. Run
 * queues `act` for when the window has become modal, then blocks in exec() and returns its result.
 * Saved and SavedFile look at the mixture's file in the data folder.
 */
#include "tests/support/gui/StepFixture.h"

#include <QDialog>
#include <QFile>
#include <cstring>

#include "foundation/Conv.h"
#include "tests/support/GozaiBuilder.h"
#include "tests/support/MixtureSamples.h"

namespace {
QString MixtureFile() { return QString::fromUtf8("密粒13再生.Goz"); }
}  // namespace

void StepFixture::SetUp()
{
    TestEnv::SetUp();
    WriteRegString("value1", "false");
    MixtureSamples::FillSampleMixture(mixture.Data);
    Gozai = &mixture;
}

void StepFixture::TearDown()
{
    Gozai = nullptr;
    TestEnv::TearDown();
}

int StepFixture::Run(QWidget* window, std::function<void()> act)
{
    WhenModalIs(window, std::move(act));
    return static_cast<QDialog*>(window)->exec();
}

bool StepFixture::Saved() const { return QFile::exists(DataFile(MixtureFile())); }

GozaiRecord StepFixture::SavedFile()
{
    GozaiRecord r;
    // Zeroed first so that a short file leaves the rest of the record zero; the size check below
    // only flags the mismatch, and the copy still goes ahead.
    std::memset(&r, 0, sizeof r);
    const QByteArray bytes = GozaiBuilder::ReadFile(DataFile(MixtureFile()));
    EXPECT_EQ(bytes.size(), qsizetype(sizeof r));
    std::memcpy(&r, bytes.constData(), qMin(bytes.size(), qsizetype(sizeof r)));
    return r;
}
