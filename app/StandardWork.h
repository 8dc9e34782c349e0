#pragma once

class TKongouKikaku;
namespace uRyudoKikaku {
class TRyudoKikaku;
}

// The working objects of the two standard editors, through which the main
// window and the selection window load standards; while an editor is not
// there, one of our own serves, so the boxes work on their own.
uRyudoKikaku::TRyudoKikaku& GradingWork();
TKongouKikaku& MixStandardWork();
