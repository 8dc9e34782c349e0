/*
 * Hands out each index at most once, scanning in list order, so askers of a shared name get its
 * entries in turn.
 */
#include "foundation/NamesInTurn.h"

#include <utility>

NamesInTurn::NamesInTurn(QStringList names) : names_(std::move(names)), taken_(names_.size(), false) {}

int NamesInTurn::Take(const QString& name)
{
    if (name.isEmpty())
        return -1;
    for (int i = 0; i < names_.size(); ++i) {
        if (!taken_[i] && names_[i] == name) {
            taken_[i] = true;
            return i;
        }
    }
    return -1;
}
