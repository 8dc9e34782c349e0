#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>

#include "data/Hacchusya.h"
#include "data/Simei.h"
#include "data/Ukeoisya.h"

// One construction project (工事) of the table Koji1, keyed by its code, with
// its client, contractor and site agent, which live in their own tables and
// are referred to by name.
class TKoji {
public:
    // Creates the client, contractor and site agent, each making sure its
    // table exists.
    TKoji();

    QString Code;          // CODE, 工事コード
    QString Kojimei;       // KOJIMEI, 工事名
    int32_t Yoshiki = 0;   // YOSHIKI, 印刷様式: 0 開発局, 1 土木現業所, 2 支庁
    THacchusya Hacchusya;  // client
    TUkeoisya Ukeoisya;    // contractor
    TSimei Dairinin;       // site agent, 現場代理人

    static inline constexpr int kCodeSize = 8;
    static inline constexpr int kKojimeiSize = 128;

    // Creates Koji1 when it is missing, then makes sure the client,
    // contractor and person tables exist; true when Koji1 existed.
    static bool CreateKojiTables();
    // code + ":" + name of every project with a code, by code descending.
    static void ListCodeNames(QStringList& list);

    // The project of the trimmed code with its client, contractor and site
    // agent; with none, cleared and given the code.
    void Load(const QString& code);
    // Code and name emptied; client, contractor and site agent loaded with an
    // empty name.
    void Clear();
    // Nothing when the trimmed code is empty. Saves the client, the
    // contractor and the site agent, then inserts the project or sets every
    // column of the stored one.
    void SaveKoji();
    void DeleteKoji();
};
