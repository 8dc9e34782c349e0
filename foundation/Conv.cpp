#include "foundation/Conv.h"

#include "platform/Registry.h"

void WriteRegString(const QString& name, const QString& value)
{
    Registry::Write(Registry::kVelmontKey, name, value);
}

QString ReadRegString(const QString& name)
{
    return Registry::Read(Registry::kVelmontKey, name);
}
