#include "quality/KotuzaiSikenItiranhyo.h"

#include "platform/MessageDlg.h"

TKotuzaiSikenItiranhyo* KotuzaiSikenItiranhyoObj = nullptr;

TKotuzaiSikenItiranhyo::TKotuzaiSikenItiranhyo()
{
    Bikou.Clear();
}

QList<Database::FieldDef> TKotuzaiSikenItiranhyo::TableFields()
{
    using Database::FieldType;
    auto text = [](const QString& name, int size) { return Database::FieldDef{name, FieldType::String, size}; };
    QList<Database::FieldDef> fields = {
        {"id", FieldType::Integer},
        text("DataName", 64),
        text("PrintName", 64),
        {"SHiduke", FieldType::Date},
        {"FHiduke", FieldType::Date},
        {"MHiduke", FieldType::Date},
        text("Simei", 16),
        text("Santi", 64),
        text("Nounyusya", 64),
        text("KeijouSiken", 64),
        text("NendokairyoSiken", 64),
        {"Syurui", FieldType::Integer},
        {"KikakuHyoji", FieldType::Integer},
    };
    for (const char* prefix : {"Seijo", "SeijoKikaku"})
        for (int i = 1; i <= kProperties; ++i)
            fields << text(prefix + QString::number(i), 16);
    for (const char* prefix : {"Furui", "Kikaku"})
        for (int i = 1; i <= kSieves; ++i)
            fields << text(prefix + QString::number(i), 16);
    fields << text("bikou", 255);
    return fields;
}

bool TKotuzaiSikenItiranhyo::CreateTable()
{
    if (Database::TableExists(kTable))
        return true;
    if (MessageDlg(QString::fromUtf8("テーブルを作成しますか?"), MsgType::Confirmation, mbYesNo, kTable) == mrYes)
        Database::CreateTable(kTable, TableFields());
    return false;
}

void TKotuzaiSikenItiranhyo::Clear()
{
    DataName.clear();
    PrintName.clear();
    Santi.clear();
    Nounyusya.clear();
    KeijouSiken.clear();
    NendokairyoSiken.clear();
    Simei.Load(QString());
    FHiduke = MHiduke = SHiduke = 0;
    Syurui = 0;
    KikakuHyoji = 0;
    for (auto* texts : {&Seijo, &SeijoKikaku})
        texts->fill(QString());
    for (auto* texts : {&Furui, &Kikaku})
        texts->fill(QString());
    Bikou.Clear();
}
