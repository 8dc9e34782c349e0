// A plain new mixture until the full fill from the master data is in place:
// the standard plant, the "[0]標準" standards and empty material slots.
#include <QDir>
#include <cstring>

#include "data/Gozai.h"
#include "data/KongouKikaku.h"
#include "data/Plant.h"
#include "data/uRyudoKikaku.h"
#include "foundation/Conv.h"

void TGozai::New()
{
    // The folder current on entry, made current again as the last step so the caller's folder is
    // unchanged after a normal return.
    const QString previous = QDir::currentPath();
    // QDir::setCurrent leaves the current folder as it was when the setting names no usable
    // folder, so loading then goes on in the caller's folder.
    QDir::setCurrent(ReadRegString(QStringLiteral("HaigoDataPath")));
    TPlant plant;
    const PlantRecord standardPlant = plant.GetStandard();
    // The plant, mix standard and grading standard are copied into Data as raw bytes, each sized
    // by its destination field so a copy fills exactly that field.
    std::memcpy(Data.PlantData, &standardPlant, sizeof Data.PlantData);
    TKongouKikaku mix;
    mix.InitFile();
    mix.Load(QString::fromUtf8("[0]標準"));
    std::memcpy(Data.MixStandardData, &mix.Data, sizeof Data.MixStandardData);
    uRyudoKikaku::TRyudoKikaku grading;
    // As with the mix standard, InitFile runs before the "[0]標準" entry is loaded.
    uRyudoKikaku::TRyudoKikaku::InitFile();
    grading.Load(QString::fromUtf8("[0]標準"));
    std::memcpy(Data.GradingStandardData, &grading.Data, sizeof Data.GradingStandardData);
    auto* bytes = reinterpret_cast<char*>(&Data);
    std::memset(bytes + 1029, 0, 10192 - 1029);
    for (auto& s : Data.RecycledStandardRow)
        s.Clear();
    Data.MixtureName.Clear();
    Data.PrintName.Clear();
    Data.DateText.Clear();
    Data.SimSettingsName.Clear();
    Data.TargetAirVoids.Clear();
    Data.DynamicStability.Clear();
    Data.DynamicStabilityStandard.Clear();
    Data.AbrasionLoss.Clear();
    Data.AbrasionLossStandard.Clear();
    Data.ModifiedPropertySet.Clear();
    Data.AddQualityResults = 0;
    Data.PrintWheelTracking = 0;
    Data.PrintRaveling = 0;
    Data.AddModifiedProperties = 0;
    Data.DynamicStabilityWording = 0;
    ClearData();
    QDir::setCurrent(previous);
}
