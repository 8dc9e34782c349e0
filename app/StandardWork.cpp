/*
 * Each accessor returns the editor's global object when it is set, otherwise a function-local
 * static that persists between calls.
 */
#include "app/StandardWork.h"

#include "data/KongouKikaku.h"
#include "data/uRyudoKikaku.h"

uRyudoKikaku::TRyudoKikaku& GradingWork()
{
    static uRyudoKikaku::TRyudoKikaku own;
    return RyudoKikakuObj ? *RyudoKikakuObj : own;
}

TKongouKikaku& MixStandardWork()
{
    static TKongouKikaku own;
    return KongouKikaku ? *KongouKikaku : own;
}
