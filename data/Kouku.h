#pragma once
#include <QString>
#include <cstdint>

#include "data/Koji.h"

// One section (工区) of a project, a row of the table Kouku.
class TKouku {
public:
    int32_t ID = 0;
    QString Koukumei;  // 工区名
    TKoji Koji;        // the section's project

    // Creates Kouku when it is missing, then makes sure the project tables
    // exist; true when Kouku existed.
    static bool CreateKoukuTable();
};
