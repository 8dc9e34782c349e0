/*
 * Checks that sample notes refuse any name that matches a file the program writes. For each such
 * name, a file holding "program data" is written first. WriteSampleNotes must throw EInOutError
 * with a message naming it, leave that file's bytes unchanged, and ReadSampleNotes must return
 * nothing. An ordinary name must then write and read back.
 */
#include <gtest/gtest.h>

#include "data/Asfalt.h"
#include "data/Ganryo.h"
#include "data/Gozai.h"
#include "data/Isiko.h"
#include "data/KaishitsuSeijo.h"
#include "data/Kaisituzai.h"
#include "data/KongouKikaku.h"
#include "data/Plant.h"
#include "data/SaiSeikotuzai.h"
#include "data/Sinkotuzai.h"
#include "data/TenkaZairyo.h"
#include "data/Tenkazai.h"
#include "data/uRyudoKikaku.h"
#include "platform/Database.h"
#include "platform/Errors.h"
#include "quality/HinkanPrint.h"
#include "report/PrintSettei.h"
#include "tests/support/GozaiBuilder.h"
#include "tests/support/TestEnv.h"

using GozaiBuilder::ReadFile;
using GozaiBuilder::WriteFile;

namespace {

class SampleNotesTest : public TestEnv {};

// Every kind of file the program writes, named as a sample might be.
QStringList ProgramFileNames()
{
    // The names mix lower and upper case, so the refusal must hold however these names are cased.
    QStringList names = {"x.goz",
                         "x" + TSinkotuzai::kExtension.toLower(),
                         TKaishitsuSeijo::FileName("set"),
                         uRyudoKikaku::kFileName.toLower(),
                         TKongouKikaku::kFileName,
                         TPlant::kFileName,
                         kPrintSetteiFileName,
                         Database::kDatabaseFileName};
    for (const QString& ext : kCompanionExtensions)
        names << "x" + ext;
    TAsfalt asfalt;
    TKaisituzai kaisituzai;
    TTenkazai tenkazai;
    TIsiko isiko;
    TGanryo ganryo;
    TSinkotuzai sinkotuzai;
    TSaiSeikotuzai saiseikotuzai;
    TTenkaZairyo tenkaZairyo;
    // Each material kind adds a name with its own extension.
    for (const TMaterial* m : std::initializer_list<const TMaterial*>{&asfalt, &kaisituzai, &tenkazai, &isiko, &ganryo,
                                                                      &sinkotuzai, &saiseikotuzai, &tenkaZairyo})
        names << "x" + m->Kind().extension.toUpper();
    return names;
}

TEST_F(SampleNotesTest, NotesNeverReplaceOrReadTheProgramsOwnFiles)
{
    for (const QString& name : ProgramFileNames()) {
        SCOPED_TRACE(name.toStdString());
        // Writing the file first lets the test confirm that a refused write leaves its contents
        // untouched.
        WriteFile(DataFile(name), "program data");
        try {
            WriteSampleNotes(name, {"notes"});
            ADD_FAILURE() << "written";
        } catch (const EInOutError& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8("試料名 %1 はこのプログラムのデータファイルと同じ名前のため、"
                                                     "記事を保存できません。試料名を変えて下さい。")
                                       .arg(name));
        }
        EXPECT_EQ(ReadFile(DataFile(name)), "program data");
        EXPECT_TRUE(ReadSampleNotes(name).isEmpty());
    }
    // A name that is not one of the program's files round-trips.
    WriteSampleNotes("plant", {"notes"});
    EXPECT_EQ(ReadSampleNotes("plant"), QStringList{"notes"});
}

}  // namespace
