#pragma once
#include <QString>
#include <QStringList>

// One contractor (請負者) of the table Ukeoisya, keyed by its name.
class TUkeoisya {
public:
    // Makes sure the table exists.
    TUkeoisya();

    QString Ukeoisyamei;  // UKEOISYAMEI, 請負者名
    QString Jusyo;        // JUSYO, 住所
    QString Kaisya;       // KAISYA, 会社名
    QString Daihyosya;    // DAIHYOSYA, 代表者
    bool JVFlag = false;  // JVFLAG, the lead company of a joint venture

    static inline constexpr int kTextSize = 48;  // every text column

    // Creates the table when it is missing; true when it existed.
    static bool CreateUkeoisyaTable();
    // Every name, ordered by name.
    static void ListUkeoisya(QStringList& list);

    // The contractor of that name; with none, cleared and given the name.
    void LoadUkeoisya(const QString& name);
    // Nothing when the trimmed name is empty; inserts the contractor or sets
    // every column of the stored one.
    void SaveUkeoisya();
    void DeleteUkeoisya();
    void ClearUkeoisya();
};
