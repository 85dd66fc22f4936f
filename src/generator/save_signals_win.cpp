/*
 * Windows builds hold back no termination; both the installer and the guard are empty.
 */
#include "generator/save_signals.h"

namespace belmira {

void HoldTerminationDuringSaves() {}

SaveUnderWay::SaveUnderWay() = default;
SaveUnderWay::~SaveUnderWay() = default;

} // namespace belmira
