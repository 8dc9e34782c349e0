/*
 * Sample plants, ratio rows and mix definitions for the acceptance-value tests, plus a fixture
 * that points the globals GokakuGozaiDef and GokakuPlant at a definition and plant it owns for the
 * length of a test.
 */
#include "tests/support/GokakuSamples.h"

#include <gtest/gtest.h>

#include "data/GozaiDef.h"
#include "data/Plant.h"

// Clear() runs first, so fields not set here stay at their cleared values. Bins past the list get
// empty names up to kBins, and the plant is always marked standard.
PlantRecord SamplePlant(int order, const QStringList& bins, const QString& batch, const QString& name)
{
    TPlant p;
    p.Clear();
    p.Data.Name.Set(name);
    p.Data.BatchWeight.Set(batch);
    p.Data.InitialWeighing = order;
    for (int i = 0; i < PlantRecord::kBins; ++i)
        p.Data.BinName[i].Set(i < bins.size() ? bins[i] : QString());
    p.Data.StandardFlag = 1;
    return p.Data;
}

// The flag is forced to 1 whatever the input says; a failed save fails the test and returns.
void SaveStandardPlant(const PlantRecord& plant)
{
    TPlant p;
    p.Data = plant;
    p.Data.StandardFlag = 1;
    ASSERT_TRUE(p.Save(plant.Name.Str()));
}

// Fourteen entries adding to 100: 25+20+20+15+10+4.5+5.5.
std::array<double, 14> PlainRatios()
{
    return {25, 20, 20, 15, 10, 0, 0, 0, 4.5, 0, 0, 5.5, 0, 0};
}

std::array<double, 14> RecycledRatios()
{
    // Also 100: 15+15+10+10+5+40+1.5+3.3+0.2.
    return {15, 15, 10, 10, 5, 0, 40, 0, 1.5, 0, 0, 3.3, 0, 0.2};
}

void FillDefinition(TGozaiDef& def, const std::array<double, 14>& ratios, int kosyu, const QString& name, bool ruiseki)
{
    def.DataName = name;
    def.PrintName = name;
    def.Kosyu = kosyu;
    def.Ruiseki = ruiseki;
    def.Haigoritu[0]->D = ratios;
    def.Haigoritu[1]->D = ratios;
}

void GokakuTestEnv::SetUp()
{
    PrintTestEnv::SetUp();
    def = std::make_unique<TGozaiDef>(nullptr, TGozaiDef::NoTables);
    GokakuGozaiDef = def.get();
    GokakuPlant = &plant;
}

// The globals are cleared before def is released, so they never point at a destroyed definition.
void GokakuTestEnv::TearDown()
{
    GokakuGozaiDef = nullptr;
    GokakuPlant = nullptr;
    def.reset();
    PrintTestEnv::TearDown();
}
