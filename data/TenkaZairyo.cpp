/*
 * Defines the working TTenkaZairyo pointer, which starts out null.
 */
#include "data/TenkaZairyo.h"

TTenkaZairyo* TenkaZairyo = nullptr;
