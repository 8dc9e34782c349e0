#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// Asking whether to create the database tables a command finds missing, in
// the user's words: what the tables keep, never their names in the database.

// A table and what it keeps, as the user knows it ("骨材試験一覧表").
struct OfferedTable {
    QString table;
    QString keeps;
};

// The one question for missing tables that keep these (each said once).
QString MissingTablesQuestion(const QStringList& keeps);

// Whether to create a table the caller found missing: true for はい. Within
// a TableOffer that offered it, that offer's answer stands and nothing more
// is asked.
bool AskToCreateTable(const OfferedTable& t);

// Offers in one question to create those of the tables that are missing;
// while it lives, AskToCreateTable of any of them takes that answer, so a
// command that meets them missing one after another asks once.
class TableOffer {
public:
    explicit TableOffer(const QList<OfferedTable>& tables);
    ~TableOffer();
    TableOffer(const TableOffer&) = delete;
    TableOffer& operator=(const TableOffer&) = delete;

private:
    QStringList offered_;
    bool accepted_ = false;
    TableOffer* outer_ = nullptr;
    friend bool AskToCreateTable(const OfferedTable& t);
};
