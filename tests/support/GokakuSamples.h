#pragma once
#include <QString>
#include <QStringList>
#include <array>
#include <memory>

#include "data/Plant.h"
#include "data/PlantRecord.h"
#include "tests/support/PrintEnv.h"

class TGozaiDef;

// Sample plants and mix definitions of the acceptance-value tests.

// A plant of 2000 kg batches with the bins named (an empty name: no such bin),
// weighing fine aggregate first (order 0) or coarse first (order 1).
PlantRecord SamplePlant(int order = 0, const QStringList& bins = {"1", "2", "3", "4", "5"},
                        const QString& batch = "2000", const QString& name = "第一プラント");
// Saves the plant as the standard plant of the data folder.
void SaveStandardPlant(const PlantRecord& plant);

// Ratio rows (bins 1-6, Ｒ１, Ｒ２, 石粉１, 石粉２, 顔料, アス, ゴム, 添加剤) adding up to 100.
// Plain: 25 20 20 15 10 | - - | 4.5 | 5.5.
std::array<double, 14> PlainRatios();
// Recycled: 15 15 10 10 5 | 40 | 1.5 | 3.3 + additive 0.2.
std::array<double, 14> RecycledRatios();

// Both ratio rows of the definition set to the ratios, with names and kind.
void FillDefinition(TGozaiDef& def, const std::array<double, 14>& ratios, int kosyu, const QString& name = "密粒度13",
                    bool ruiseki = false);

// A print-test environment with a mix definition and a plant object in
// GokakuGozaiDef and GokakuPlant for the time of a test.
class GokakuTestEnv : public PrintTestEnv {
protected:
    void SetUp() override;
    void TearDown() override;
    std::unique_ptr<TGozaiDef> def;
    TPlant plant;
};
