#pragma once
#include "data/MaterialFile.h"

// A material slot of the mixture record holds the chosen test record and the
// header of a material, byte for byte as its file stores them. The slot's
// types are the kind's own, so a material can only go into a slot of its
// own kind.
template <class Standards, class Values>
void PutInSlot(const TMaterialOf<Standards, Values>& material, MaterialTestRecord<Values>& test,
               MaterialMaster<Standards>& master)
{
    test = material.Test;
    master = material.Header;
}
