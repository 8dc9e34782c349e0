#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <memory>

#include "data/PlantRecord.h"
#include "data/UnitRyudoKikaku.h"

class TPlant;

// The quality-control mixture master: per mixture, what the plant's quality
// control needs from the mix design. Four tables of the master database,
// read by the quality-control side too, so their names and fields are fixed:
// GozaiDef (one row per definition) with its rows in HBHaigoritu (ratios),
// RyudoRange (grading ranges) and ZairyoIndex (an ordered list of names).
//
// Every operation opens the database for itself; a database failure throws
// EDatabaseError with the driver's message.

// One row of hot-bin ratios: bins 1 to 6, Ｒ１, Ｒ２, 石粉１, 石粉２, 顔料,
// アス, ゴム, 添加剤.
class THotbinHaigoritu {
public:
    static constexpr int kCount = 14;
    int32_t ID = 0;  // 0: not stored yet
    std::array<double, kCount> D{};

    // True when the table existed; otherwise asks before creating it.
    static bool CreateTable();
    // The row of that id; without one the object is cleared with ID = id.
    void LoadHotbinHaigoritu(int32_t id);
    // Over the row of the object's ID, else as a new row with the next id.
    void SaveHotbinHaigoritu();
    void DeleteHotbinHaigoritu();
    void ClearHotbinHaigoritu();
    static int32_t NextHotbinHaigorituId();
};

// The grading range of one column, one text per used sieve of the
// definition's grading standard.
class TRyudoRange {
public:
    static constexpr int kCount = 20;
    int32_t ID = 0;  // 0: not stored yet
    std::array<QString, kCount> R;

    static bool CreateTable();
    void LoadRyudoRange(int32_t id);
    void SaveRyudoRange();
    void DeleteRyudoRange();
    void ClearRyudoRange();
    static int32_t NextRyudoRangeId();
    bool IsRyudoRangeEmpty() const;
};

// One entry of an ordered list of names of one kind.
class TZairyoIndex {
public:
    static constexpr int32_t kAsphaltMixtures = 0;  // "アスファルト合材"
    int32_t ZKubun = kAsphaltMixtures;
    int32_t Lno = 0;  // position in the list, from 1
    QString ZName;

    // Creates the table without asking; true when it existed.
    static bool CreateTable();
    int32_t NextZairyoIndexLno() const;
    // Empties the list of the object's kind.
    void DeleteZairyoIndexKind() const;
    // Appends ZName to its kind's list unless it is listed already.
    void AddZairyoIndexName();
    // The names of a kind in list order.
    static QStringList ListKind(int32_t zkubun);
    // Replaces the list of a kind by names in their order (a repeated name
    // once), all or nothing, so a failure never leaves the list emptied.
    static void StoreKind(int32_t zkubun, const QStringList& names);
};

// One mixture definition with its sub-rows.
class TGozaiDef : public QObject {
    Q_OBJECT
public:
    static constexpr int kRatioRows = 2;  // 骨材配合率, 全配合率
    static constexpr int kDensities = 7;  // 容積補正率 … フロー値
    static constexpr int kColumns = 12;   // bins 1-6, Ｒ１, Ｒ２, 石粉１, 石粉２, 顔料, 目標粒度
    static constexpr const char* kStandardName = "[0]標準";

    // Makes sure table ZairyoIndex exists.
    explicit TGozaiDef(QObject* owner = nullptr);
    // Without touching the database (for a window that reports the failure
    // of that step itself).
    enum NoTablesTag { NoTables };
    TGozaiDef(QObject* owner, NoTablesTag);
    ~TGozaiDef() override;

    int32_t ID = 0;  // 0: not stored yet
    QString DataName;
    QString PrintName;
    UnitRyudoKikaku::TRyudoKikaku& Kikaku() { return *kikaku_; }
    int32_t Kosyu = 0;  // 0 安定処理, 1 歩道舗装, 2 表層基層（中間層）
    bool Ruiseki = false;
    std::array<std::unique_ptr<THotbinHaigoritu>, kRatioRows> Haigoritu;
    std::array<QString, kDensities> Mitudo;
    std::array<std::unique_ptr<TRyudoRange>, kColumns> Ryudo;
    std::array<QString, kColumns> Jyuryo;  // mass ranges lo_hi

    // Makes sure the grading standards exist, then asks once before creating
    // whichever of GozaiDef and its two row tables are missing (Yes creates
    // them all). True when GozaiDef existed.
    static bool CreateTables();
    // That question, in the user's words whichever of the tables are missing.
    static QString MissingTablesQuestion();
    static void ListNames(QStringList& list);
    static QStringList ListNames();
    // The definition of that name; false (cleared, both names = name) when
    // none is stored.
    bool Load(const QString& name);
    // Over the definition of that name, else as a new one with new rows.
    // All or nothing: a failure leaves the tables and the object's ids as
    // they were.
    void Save(const QString& name);
    // Removes the definition and its rows.
    void Delete();
    static int32_t NextId();
    void Clear();

    // The plant of a mixture: the plant named in its ".Goz" file in the data
    // folder, else the standard plant (always the standard one when the
    // setting PlantDataAlwaysDefaultUse is "TRUE"). Throws EInOutError for a
    // file of the old layout.
    static PlantRecord GetPlant(const QString& mixtureName);

private:
    std::unique_ptr<UnitRyudoKikaku::TRyudoKikaku> kikaku_;
};

// The inputs of the acceptance values; nothing in this program assigns them.
extern TGozaiDef* GokakuGozaiDef;
extern TPlant* GokakuPlant;

// The definition and plant objects of the mix-definition editor; the main
// window lists plants through GozaiDefHPlant.
extern TGozaiDef* GozaiDefH;
extern TPlant* GozaiDefHPlant;
