#pragma once
#include <QString>
#include <cstdint>

#include "data/Koji.h"
#include "data/Kosyu.h"
#include "data/Kouku.h"
#include "data/TableOffer.h"

// The classification of one test (table KojiInfo): the project, the kind of
// work and the section it belongs to.
class TKojiInfo {
public:
    TKoji Koji;
    TKosyu Kosyu;
    TKouku Kouku;
    int32_t KubunID = 0;  // kind of test: 1 sieve analysis, 2 density and water absorption
    int32_t SikenID = 0;  // the test's id
    QString Tekiyou;      // remarks

    // When KojiInfo is missing, asks whether to create it (AskToCreateTable)
    // and creates it on Yes; then, whatever the answer, makes sure the
    // project, work-type, section and work-type order tables exist. True when
    // KojiInfo existed.
    static bool CreateTables();
    // KojiInfo as the question about it names it.
    static OfferedTable Offered();

    void Clear();
    // Adds the classification row unless an equal one is stored (only with a
    // test id and a project code), saving the kind of work on the way, and
    // lists a new work-type name in the work-type order.
    void AddIfMissing();
};
