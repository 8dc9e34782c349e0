#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

// Entries found by their names where one name may head several (both stone
// powders of one material, two recycled aggregates or two hot bins named
// alike): each entry serves one asker, so the askers of a name take its
// entries in turn, in the order they ask. Where every name heads one entry
// this is the plain look-up by name.
class NamesInTurn {
public:
    explicit NamesInTurn(QStringList names);
    // Over `entries`, entry i named `nameOf`(entries[i]).
    template <class Entries, class NameOf>
    static NamesInTurn Of(const Entries& entries, NameOf nameOf)
    {
        QStringList names;
        for (const auto& entry : entries)
            names << std::invoke(nameOf, entry);
        return NamesInTurn(std::move(names));
    }
    // The first entry named `name` that no one has taken yet, now taken; -1
    // when there is none. An empty name names none.
    int Take(const QString& name);

private:
    QStringList names_;
    QList<bool> taken_;
};
