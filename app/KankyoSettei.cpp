#include "app/KankyoSettei.h"

#include <QDir>

#include "foundation/Conv.h"

void EnsureDefaultSettings()
{
    struct Default {
        const char* name;
        QString value;
    };
    const Default defaults[] = {
        {"HaigoDataPath", QDir::toNativeSeparators(QDir::currentPath() + QDir::separator())},
        {"value1", "false"},
        {"value2", "1"},
        {"KaisituKetaCheck", "false"},
        {"Prn_HaigoVKetaFloat1", "true"},
        {"MrsLineIsRag", "false"},
        {"MrsKyotsuhaniKeta", "true"},
        {"RoundON", "false"},
        {"GraphColor", "65535"},
        {"GraphColorMrs", "65535"},
        {"GraphColorMrsRange", QString::number(32768)},
        {"KagamiMonthHide", "false"},
        {"Prn_SbyFGrphHide", "false"},
        {"FormKotuSentakuShow", "true"},
    };
    for (const Default& d : defaults) {
        const QString name = QString::fromLatin1(d.name);
        if (ReadRegString(name).isEmpty())
            WriteRegString(name, d.value);
    }
}
