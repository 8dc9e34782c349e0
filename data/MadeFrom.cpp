/*
 * Serializes a MadeFromRecord as an indented JSON object. The object is tagged with a kind and a
 * version and holds the steps keyed by their number as text, plus an optional list of unmade
 * steps. Reading checks every part and returns an empty record on the first mismatch, so a file is
 * taken whole or not at all.
 */
#include "data/MadeFrom.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

using namespace Qt::StringLiterals;

namespace {

const QString kKind = u"mixture-made-from"_s;
constexpr int kVersion = 1;

QJsonArray BasisJson(const MadeFromBasis& basis)
{
    QJsonArray items;
    // Each item becomes a two-element array [label, value], which ReadBasis requires both to be
    // strings.
    for (const MadeFromItem& item : basis)
        items.append(QJsonArray{item.label, item.value});
    return items;
}

// False when the value is no basis.
bool ReadBasis(const QJsonValue& value, MadeFromBasis& basis)
{
    if (!value.isArray())
        return false;
    // Items are appended to basis without clearing it; each entry read starts with an empty one.
    for (const QJsonValue& v : value.toArray()) {
        const QJsonArray pair = v.toArray();
        if (!v.isArray() || pair.size() != 2 || !pair[0].isString() || !pair[1].isString())
            return false;
        basis.append({pair[0].toString(), pair[1].toString()});
    }
    return true;
}

}  // namespace

const MadeFromEntry* MadeFromRecord::Find(int step) const
{
    const auto it = steps.find(step);
    // The pointer points into steps and stays valid until that entry is removed or the record is
    // destroyed.
    return it == steps.end() ? nullptr : &it->second;
}

QByteArray WriteMadeFrom(const MadeFromRecord& record)
{
    QJsonObject steps;
    for (const auto& [step, entry] : record.steps) {
        QJsonObject e{{u"made"_s, BasisJson(entry.made)}, {u"results"_s, entry.results}};
        // keptAgainst is written only when it is not empty; an entry read without it keeps it
        // empty, so Kept() is false.
        if (entry.Kept())
            e.insert(u"keptAgainst"_s, BasisJson(entry.keptAgainst));
        steps.insert(QString::number(step), e);
    }
    QJsonObject root{{u"kind"_s, kKind}, {u"version"_s, kVersion}, {u"steps"_s, steps}};
    // The key is left out when no step is unmade, and reading treats its absence as an empty set.
    if (!record.unmade.empty()) {
        QJsonArray unmade;
        for (int step : record.unmade)
            unmade.append(step);
        root.insert(u"unmade"_s, unmade);
    }
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

MadeFromRecord ReadMadeFrom(const QByteArray& bytes)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return {};
    const QJsonObject root = doc.object();
    // Another kind or version is rejected rather than read in part.
    if (root.value(u"kind"_s).toString() != kKind || root.value(u"version"_s).toInt() != kVersion ||
        !root.value(u"steps"_s).isObject())
        return {};
    MadeFromRecord record;
    const QJsonObject steps = root.value(u"steps"_s).toObject();
    for (auto it = steps.begin(); it != steps.end(); ++it) {
        bool number = false;
        // A key that is not an integer rejects the whole file.
        const int step = it.key().toInt(&number);
        const QJsonObject e = it.value().toObject();
        MadeFromEntry entry;
        if (!number || !it.value().isObject() || !ReadBasis(e.value(u"made"_s), entry.made) ||
            !e.value(u"results"_s).isString())
            return {};
        entry.results = e.value(u"results"_s).toString();
        if (e.contains(u"keptAgainst"_s) && !ReadBasis(e.value(u"keptAgainst"_s), entry.keptAgainst))
            return {};
        record.steps[step] = entry;
    }
    if (root.contains(u"unmade"_s)) {
        if (!root.value(u"unmade"_s).isArray())
            return {};
        for (const QJsonValue& v : root.value(u"unmade"_s).toArray()) {
            // Unmade step numbers must be JSON numbers; anything else rejects the file.
            if (!v.isDouble())
                return {};
            record.unmade.insert(v.toInt());
        }
    }
    return record;
}
