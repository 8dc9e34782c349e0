/*
 * Saves a grading standard ranged on sieve rows from firstRanged up to 17, then a sieve test under
 * it whose passing percentages fall by 5 per row.
 */
#include "tests/support/SieveTestSample.h"

#include "data/UnitRyudoKikaku.h"
#include "quality/FuruiwakeSiken.h"

void StoreSampleSieveTest(const QString& name, TDateTime date, const QString& printName, int firstRanged)
{
    UnitRyudoKikaku::TRyudoKikaku standard;
    // With firstRanged 5, row 5 gets "25_100" and row 17 "85_100".
    for (int k = firstRanged; k < 18; ++k)
        standard.SetRange(k, QString("%1_100").arg(5 * k));
    standard.SetName(QString::fromUtf8("試験用規格"));
    standard.Save(standard.Name());
    TFuruiwakeSiken test;
    test.DataName = name;
    test.PrintName = printName;
    test.Hiduke = date;
    // The test refers to the standard by the ID read after its save.
    test.RyudoID = standard.ID;
    test.Tenkou = QString::fromUtf8("青梅");
    test.Simei.Name = QString::fromUtf8("佐藤");
    for (int k = 3; k < 18; ++k)
        test.Tuka_per[k] = QString::number(100 - 5 * k);
    test.Save(test.DataName, test.Hiduke);
}
