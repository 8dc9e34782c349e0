#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>

#include "platform/DateTime.h"
#include "platform/SaveFile.h"
#include "platform/ShortString.h"

// The material files: one file per material in the data folder, named after
// the material with the extension of its kind. A header (the material's
// names and standard values) is followed by dated test records; a test record
// is never removed, it is flagged deleted and its slot reused by a later date.
// Record k lies at header size + k x record size; the file has no count.
//
// A kind is its extension and the two value blocks of its header and test
// record; everything else is common:
//
//     struct IsikoStandards { ShortString<16> Property[8]; ShortString<8> Sieve[19]; };
//     struct IsikoValues    { ShortString<16> Property[8]; ShortString<8> Sieve[19]; };
//     class TIsiko : public TMaterialOf<IsikoStandards, IsikoValues> {
//     public:
//         TIsiko() : TMaterialOf(".Z04") {}
//     };
//     static_assert(sizeof(TIsiko::Master) == 439 && sizeof(TIsiko::TestRecord) == 319);
//
// Its registration window derives from TMaterialForm (data/gui) and gives
// the grid titles and the copying between grid and instance.

#pragma pack(push, 1)

// The header. The four texts are the same for every kind; the standard values
// of the kind follow (column "規格値" of the registration window).
template <class Standards = void>
struct MaterialMaster {
    ShortString<32> Name;
    ShortString<32> PrintName;  // "印刷名"
    ShortString<32> Origin;     // "産  地"
    ShortString<32> Supplier;   // "納入者"
    Standards Standard;
};

// A kind without standard values (the additive material).
template <>
struct MaterialMaster<void> {
    ShortString<32> Name;
    ShortString<32> PrintName;
    ShortString<32> Origin;
    ShortString<32> Supplier;
};

// The name a material, a test sample or a mixture is printed under: its
// print name, or its own name when it was given none, so that no sheet or
// table is left without it. Every printed name of them goes through here.
QString PrintedName(const QString& printName, const QString& name);
template <class Master>
QString PrintedName(const Master& master)
{
    return PrintedName(master.PrintName.Str(), master.Name.Str());
}

// A dated test record: the test date, 0 (live) or 1 (deleted), the values.
template <class Values>
struct MaterialTestRecord {
    TDateTime Date;
    int32_t Deleted;
    Values Value;
};

#pragma pack(pop)

inline constexpr int kMaterialCommonHeaderSize = 132;
inline constexpr int kMaterialRecordHeadSize = 12;
static_assert(sizeof(MaterialMaster<void>) == kMaterialCommonHeaderSize);
static_assert(offsetof(MaterialMaster<void>, Supplier) == 99);

// What the common operations need to know of a kind.
struct MaterialKind {
    QString extension;  // ".Z01"
    int headerSize;
    int recordSize;
};

// The number of live records of a file and whether one carries a given date.
struct LiveCount {
    int live = 0;
    bool hasDate = false;
};

// The messages of the material files.
namespace MaterialMessages {
QString BadName();
// A test date that is not a date, named with its field and the form it
// takes; an empty one is told as missing, with where to enter it.
QString BadDate(const QString& dateText);
QString DeleteQuestion(const QString& name);
}  // namespace MaterialMessages

// The operations every kind offers, over the kind's header and test record as
// raw bytes. One working instance per kind belongs to its registration window;
// other parts of the program Load into it and copy its header and test record
// byte for byte into the mixture.
//
// Failures: a name that cannot name a file of the data folder (or, to save,
// has a character the header cannot hold) shows the bad name message and
// changes nothing; a file that cannot be read or written, or is shorter than
// its header, throws EInOutError; a date text that is not a date throws
// EConvertError before anything is written. Nothing is changed in the
// instance or the file when an operation fails: a save writes the whole new
// file and replaces the old one only once all of it is written.
//
// A date names the records shown with that day ("yyyy/mm/dd"), whatever time
// of the day they carry, in saving, loading and counting alike.
class TMaterial {
public:
    virtual ~TMaterial() = default;
    TMaterial(const TMaterial&) = delete;
    TMaterial& operator=(const TMaterial&) = delete;

    const MaterialKind& Kind() const { return kind_; }
    // The file name of a material: the name followed by the kind's extension.
    QString FileName(const QString& name) const { return name + kind_.extension; }

    // Reads the header and the test record of `dateText` ("yyyy/mm/dd", also
    // when typed as "2004/4/5"); with an empty date the live record of the
    // latest date (the first of equal dates). When no live record has the
    // date, the file's last record is taken, whatever its date and flag (a
    // file without records leaves the test record as it was); when a file has
    // no live record at all, an empty date gives an empty test record.
    // Returns false (changing nothing) when the name is empty or has no file.
    virtual bool Load(const QString& name, const QString& dateText);

    // Mode 0 writes the header and the test record as the record of
    // `dateText`: over the live record of that day, else into the first
    // deleted slot, else at the end; the file is created when missing.
    // Mode 1 flags the live record of that date deleted; when it is the last
    // live record, the whole material is offered for deletion instead.
    // Returns true when the file was written.
    virtual bool Save(const QString& name, const QString& dateText, int mode);

    // Chooses files by their header (the aggregates list one class at a time).
    using HeaderFilter = std::function<bool(const char* header)>;

    // "name:yyyy/mm/dd" for every live record of every file of the kind.
    void ListNameDates(QStringList& list, const HeaderFilter& keep = {});
    // The names of all files of the kind, live records or not.
    void ListNames(QStringList& list, const HeaderFilter& keep = {});
    // The dates of the live records of `name`, in file order; an empty name
    // leaves the list as it is.
    void ListDates(const QString& name, QStringList& list);
    // Asks, then deletes the material's file. Returns true when it was deleted.
    virtual bool Delete(const QString& name);
    // Empties every text of the header and of the test record, date and flag 0.
    virtual void Clear();
    // The live records of `name` and whether one of them is dated `date`.
    LiveCount Count(const QString& name, TDateTime date);

    // The four texts at the start of every header, and the test date.
    MaterialMaster<void> Names() const;
    void SetNames(const MaterialMaster<void>& names);
    TDateTime TestDate() const;
    void SetTestDate(TDateTime date);

    // The raw header and test record, as the file and the mixture hold them.
    QByteArray HeaderBytes() const { return QByteArray(header_, kind_.headerSize); }
    QByteArray RecordBytes() const { return QByteArray(record_, kind_.recordSize); }

    // The file of the material `name` in the data folder, as the file system
    // finds it (any case); empty when it has none or the name is no
    // material's.
    QString FileOf(const QString& name) const;
    // A save of the instance as `name`'s record of its test date would
    // replace something the file holds: its header (names, class,
    // standards) differs from the instance's, or that day has a live test.
    // False for a material without a file.
    bool SaveReplaces(const QString& name) const;
    // The file of `name` holds a live test of the instance's test date.
    bool HasLiveTest(const QString& name) const;

protected:
    // `header` and `record` are the instance's own blocks of the kind's sizes.
    TMaterial(const MaterialKind& kind, void* header, void* record);

    // What Save would write: the material's file and its whole new content.
    // Nothing when the save writes nothing (a refused name, deleting a date
    // of a material with one live record, which offers the material for
    // deletion instead). startAfresh: an existing file counts as absent.
    std::optional<FileContent> PrepareSave(const QString& name, const QString& dateText, int mode, bool startAfresh);

    // After the header has been read from the file.
    virtual void HeaderLoaded() {}
    // The header as it goes to the file (a kind may add to it).
    virtual QByteArray HeaderToWrite() const { return HeaderBytes(); }

private:
    QString ExistingFile(const QString& name) const;
    // Reads the file of a material whole; false when it has none.
    bool ReadExisting(const QString& name, QString& path, QByteArray& file) const;
    // The files of the kind in the data folder, by name.
    QStringList KindFiles() const;

    MaterialKind kind_;
    char* header_;
    char* record_;
};

// The typed instance of a kind: its header and its test record.
template <class Standards, class Values>
class TMaterialOf : public TMaterial {
public:
    using Master = MaterialMaster<Standards>;
    using TestRecord = MaterialTestRecord<Values>;
    static_assert(offsetof(TestRecord, Value) == kMaterialRecordHeadSize);

    TestRecord Test{};
    Master Header{};

    explicit TMaterialOf(const QString& extension)
        : TMaterial({extension, int(sizeof(Master)), int(sizeof(TestRecord))}, &Header, &Test)
    {}
};
