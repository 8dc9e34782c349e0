#pragma once
#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "data/MaterialFile.h"

// A material slot of the mixture record holds the chosen test record and the
// header of a material, byte for byte as its file stores them. The slot's
// sizes are checked against the kind's at compile time, so a material can
// only go into a slot of its own kind.
template <class Standards, class Values, size_t TestSize, size_t MasterSize>
void PutInSlot(const TMaterialOf<Standards, Values>& material, uint8_t (&test)[TestSize],
               uint8_t (&master)[MasterSize])
{
    static_assert(sizeof(typename TMaterialOf<Standards, Values>::TestRecord) == TestSize);
    static_assert(sizeof(typename TMaterialOf<Standards, Values>::Master) == MasterSize);
    const QByteArray record = material.RecordBytes();
    const QByteArray header = material.HeaderBytes();
    std::memcpy(test, record.constData(), TestSize);
    std::memcpy(master, header.constData(), MasterSize);
}

// The typed view of a slot's bytes (a test record or a header).
template <class Block, size_t Size>
Block FromSlot(const uint8_t (&slot)[Size])
{
    static_assert(sizeof(Block) == Size);
    Block b;
    std::memcpy(&b, slot, Size);
    return b;
}

// The four texts every header of a slot begins with (name, print name,
// origin, supplier), whatever the kind.
template <size_t Size>
MaterialMaster<void> SlotNames(const uint8_t (&master)[Size])
{
    static_assert(Size >= sizeof(MaterialMaster<void>));
    MaterialMaster<void> names;
    std::memcpy(&names, master, sizeof names);
    return names;
}

// Replaces those four texts of a slot's header, the rest of it unchanged.
template <size_t Size>
void SetSlotNames(uint8_t (&master)[Size], const MaterialMaster<void>& names)
{
    static_assert(Size >= sizeof(MaterialMaster<void>));
    std::memcpy(master, &names, sizeof names);
}
