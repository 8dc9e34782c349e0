// A new mixture starts from the master data; this is the one operation of the
// record that draws on the plants, the standards and every material kind.
#include <QDir>
#include <cstring>
#include <optional>

#include "data/Asfalt.h"
#include "data/Ganryo.h"
#include "data/Gozai.h"
#include "data/Isiko.h"
#include "data/Kaisituzai.h"
#include "data/KongouKikaku.h"
#include "data/MaterialSlot.h"
#include "data/Plant.h"
#include "data/SaiSeikotuzai.h"
#include "data/Sinkotuzai.h"
#include "data/TenkaZairyo.h"
#include "data/Tenkazai.h"
#include "data/uRyudoKikaku.h"
#include "foundation/Conv.h"

namespace {

const QString kStandardEntry = QString::fromUtf8("[0]標準");

// The working object of a kind, or a stand-in of our own while its window
// does not exist (a mixture made without the windows, as in a conversion).
template <class T>
class Working {
public:
    explicit Working(T* global) : object_(global ? *global : own_.emplace()) {}
    T* operator->() { return &object_; }
    T& operator*() { return object_; }

private:
    std::optional<T> own_;
    T& object_;
};

template <class Kind, class Test, class Master>
void PutCleared(Kind& kind, Test& test, Master& master)
{
    kind.Clear();
    PutInSlot(kind, test, master);
}

// Makes a folder current for a while; the previous one comes back whatever
// happens, so a failed new mixture leaves no other folder current.
class CurrentDirectory {
public:
    CurrentDirectory() : previous_(QDir::currentPath()) {}
    ~CurrentDirectory() { QDir::setCurrent(previous_); }

private:
    QString previous_;
};

}  // namespace

void TGozai::New()
{
    fileName_.clear();
    filePath_.clear();
    const CurrentDirectory restore;
    // When the setting names no usable folder, the current one stays.
    QDir::setCurrent(ReadRegString(QStringLiteral("HaigoDataPath")));

    Working<TPlant> plant(::Plant);
    plant->Clear();
    const PlantRecord standardPlant = plant->GetStandard();
    Data.PlantData = standardPlant;

    Working<TKongouKikaku> mixStandard(::KongouKikaku);
    mixStandard->InitFile();
    mixStandard->Load(kStandardEntry);
    Data.MixStandardData = mixStandard->Data;

    uRyudoKikaku::TRyudoKikaku::InitFile();
    Working<uRyudoKikaku::TRyudoKikaku> gradingStandard(::RyudoKikakuObj);
    gradingStandard->Load(kStandardEntry);
    Data.GradingStandardData = gradingStandard->Data;

    // Every slot holds the cleared state of its kind.
    PutCleared(*Working<TAsfalt>(::Asfalt), Data.AsphaltTest, Data.AsphaltMaster);
    PutCleared(*Working<TKaisituzai>(::Kaisituzai), Data.ModifierTest, Data.ModifierMaster);
    PutCleared(*Working<TTenkazai>(::Tenkazai), Data.RecyclingAdditiveTest, Data.RecyclingAdditiveMaster);
    Working<TIsiko> isiko(::Isiko);
    for (int i = 0; i < 2; ++i)
        PutCleared(*isiko, Data.StonePowderTest[i], Data.StonePowderMaster[i]);
    PutCleared(*Working<TGanryo>(::Ganryo), Data.PigmentTest, Data.PigmentMaster);
    PutCleared(*Working<TTenkaZairyo>(::TenkaZairyo), Data.AdditiveMaterialTest, Data.AdditiveMaterialMaster);
    Working<TSinkotuzai> sinkotu(::Sinkotuzai);
    for (int i = 0; i < 7; ++i)
        PutCleared(*sinkotu, Data.NewAggregateTest[i], Data.NewAggregateMaster[i]);
    Working<TSaiSeikotuzai> saikotu(::SaiSeikotuzai);
    for (int i = 0; i < 2; ++i)
        PutCleared(*saikotu, Data.RecycledTest[i], Data.RecycledMaster[i]);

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
}
